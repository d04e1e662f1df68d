// Tests of the 42-byte save file: its layout, short and long files, safe file names and safe
// writes. SPDX-License-Identifier: MIT
#include "game/player_list.h"
#include "tests/game/game_data_fixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace Gamespace
{
namespace
{

using GameDataTest::Bytes;
using GameDataTest::ListFolder;
using GameDataTest::ReadBytes;
using GameDataTest::SampleRecord;
using GameDataTest::ScratchFolder;
using GameDataTest::WriteBytes;

// SampleRecord as it lies on disk.
const Bytes kSampleBytes = {
    0x01,                                                          // isCurrent
    'M',  'i',  'r',  'a',  0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, // name, zero padded
    0x00, 0x02,                                                    // area
    0x00, 0x07,                                                    // stage
    0x00, 0x19,                                                    // basketHealth
    0x00, 0x01,                                                    // basket
    0xFF, 0xFF, 0xFF, 0xFF,                                        // zeve -1
    0x01, 0x2C,                                                    // jewels 300
    0x00, 0x03, 0x00, 0x04, 0x00, 0x05,                            // gold, silver, bronze vazes
    0x01, 0x00, 0x01,                                              // the three hints
    0x12, 0x34,                                                    // finalScore
    0x01,                                                          // gameFinished
};

// Checks field by field rather than with one equality so that a failing test names the field that
// differs, and it needs no comparison operator on PlayerInfo.
void ExpectSameRecord(const PlayerInfo& expected, const PlayerInfo& actual)
{
    EXPECT_EQ(expected.isCurrent, actual.isCurrent);
    EXPECT_EQ(expected.name, actual.name);
    EXPECT_EQ(expected.area, actual.area);
    EXPECT_EQ(expected.stage, actual.stage);
    EXPECT_EQ(expected.zeve, actual.zeve);
    EXPECT_EQ(expected.jewels, actual.jewels);
    EXPECT_EQ(expected.basket, actual.basket);
    EXPECT_EQ(expected.basketHealth, actual.basketHealth);
    EXPECT_EQ(expected.zeveVazes, actual.zeveVazes);
    EXPECT_EQ(expected.silverVazes, actual.silverVazes);
    EXPECT_EQ(expected.bronzeVazes, actual.bronzeVazes);
    EXPECT_EQ(expected.keysHintShown, actual.keysHintShown);
    EXPECT_EQ(expected.timerHintShown, actual.timerHintShown);
    EXPECT_EQ(expected.bonusLineHintShown, actual.bonusLineHintShown);
    EXPECT_EQ(expected.finalScore, actual.finalScore);
    EXPECT_EQ(expected.gameFinished, actual.gameFinished);
}

// The whole 42-byte image must match kSampleBytes, so any change to field order, width or byte
// order breaks this test. For example, jewels 300 is 0x012C, written high byte first as 0x01,
// 0x2C.
TEST(SaveFormat, EncodesEveryFieldBigEndianInFileOrder)
{
    const SaveRecord encoded = EncodePlayerRecord(SampleRecord());
    EXPECT_EQ(kSampleBytes, Bytes(encoded.begin(), encoded.end()));
}

// The reverse of the encoding test. zeve and jewels are checked by value as well, because 0xFF
// 0xFF 0xFF 0xFF must read back as the signed -1 and 0x01 0x2C as 300.
TEST(SaveFormat, DecodesWhatItEncodes)
{
    PlayerInfo decoded;
    DecodePlayerRecord(kSampleBytes, decoded);
    ExpectSameRecord(SampleRecord(), decoded);
    EXPECT_EQ(-1, decoded.zeve);
    EXPECT_EQ(300, decoded.jewels);
}

// Offsets in the 42-byte layout: 0 isCurrent, 1-15 name, 16-17 area, 18-19 stage, 20-21
// basketHealth, 22-23 basket, 24-27 zeve, 28-29 jewels, 30-35 vazes, 36-38 hints, 39-40
// finalScore, 41 gameFinished. Byte 37 starts as 0x00 in the sample, so 0xFF there shows that a
// false hint turns true.
TEST(SaveFormat, AnyNonZeroByteReadsAsTrue)
{
    Bytes bytes = kSampleBytes;
    bytes[0] = 0x80;
    bytes[36] = 0x02;
    bytes[37] = 0xFF;
    bytes[41] = 0x07;
    PlayerInfo decoded;
    DecodePlayerRecord(bytes, decoded);
    EXPECT_TRUE(decoded.isCurrent);
    EXPECT_TRUE(decoded.keysHintShown);
    EXPECT_TRUE(decoded.timerHintShown);
    EXPECT_TRUE(decoded.gameFinished);
}

// A 15-byte name fills bytes 1-15 with no zero after it. Byte 16 is the high byte of area 0x0102,
// which is 0x01. That shows the name did not run into area, and that decoding stops after 15 bytes
// even with no terminator.
TEST(SaveFormat, FifteenByteNameFillsItsFieldWithoutTerminator)
{
    PlayerInfo record;
    record.name = "ABCDEFGHIJKLMNO";
    record.area = 0x0102;
    const SaveRecord encoded = EncodePlayerRecord(record);
    EXPECT_EQ(record.name, std::string(encoded.begin() + 1, encoded.begin() + 16));
    EXPECT_EQ(0x01, encoded[16]);

    PlayerInfo decoded;
    DecodePlayerRecord(encoded, decoded);
    EXPECT_EQ("ABCDEFGHIJKLMNO", decoded.name);
    EXPECT_EQ(0x0102, decoded.area);
}

// A 19-byte name keeps only its first 15 bytes when encoded. StoredPlayerName must cut it the same
// way, so that a name kept in memory matches the name read back from disk.
TEST(SaveFormat, LongerNameIsCutToFifteenBytes)
{
    PlayerInfo record;
    record.name = "ABCDEFGHIJKLMNOPQRS";
    PlayerInfo decoded;
    DecodePlayerRecord(EncodePlayerRecord(record), decoded);
    EXPECT_EQ("ABCDEFGHIJKLMNO", decoded.name);
    EXPECT_EQ("ABCDEFGHIJKLMNO", StoredPlayerName(record.name));
}

// A short file fills the fields it covers completely; the others keep the
// values of a new record, except the name, which takes what there is.
TEST(SaveFormat, ShortFileKeepsTheFieldsItDoesNotCover)
{
    // The values expected after decoding only the first `size` bytes of kSampleBytes.
    struct Case
    {
        std::size_t size;
        bool isCurrent;
        const char* name;
        std::uint16_t area;
        std::uint16_t basketHealth;
        std::uint16_t basket;
        std::int32_t zeve;
        std::uint16_t finalScore;
        bool gameFinished;
    };
    // Traced against the layout: 3 bytes give isCurrent and "Mi". 17 bytes hold only the high byte
    // of area, so area keeps 0. 21 bytes complete area 2 but only half of basketHealth, which
    // keeps 1. 27 bytes complete basket 1 but only three bytes of zeve, which keeps 0. 41 bytes
    // complete finalScore but not gameFinished.
    const Case cases[] = {
        {0, false, "", 0, 1, 0, 0, 0, false},
        {3, true, "Mi", 0, 1, 0, 0, 0, false},
        {17, true, "Mira", 0, 1, 0, 0, 0, false},  // area half there
        {21, true, "Mira", 2, 1, 0, 0, 0, false},  // health half there
        {27, true, "Mira", 2, 25, 1, 0, 0, false}, // zeve three quarters there
        {41, true, "Mira", 2, 25, 1, -1, 0x1234, false},
        {42, true, "Mira", 2, 25, 1, -1, 0x1234, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        PlayerInfo decoded;
        // Passes a prefix of the sample, so each case exercises decoding of input shorter than the
        // full record.
        DecodePlayerRecord(std::span(kSampleBytes).first(c.size), decoded);
        EXPECT_EQ(c.isCurrent, decoded.isCurrent);
        EXPECT_EQ(c.name, decoded.name);
        EXPECT_EQ(c.area, decoded.area);
        EXPECT_EQ(c.basketHealth, decoded.basketHealth);
        EXPECT_EQ(c.basket, decoded.basket);
        EXPECT_EQ(c.zeve, decoded.zeve);
        EXPECT_EQ(c.finalScore, decoded.finalScore);
        EXPECT_EQ(c.gameFinished, decoded.gameFinished);
    }
}

// Only an unreadable path fails: a missing file, or a folder. A 100-byte file succeeds, its name
// is taken from bytes 1-15 as 15 'A's, and the extra bytes are ignored rather than rejected.
TEST(SaveFile, ReadPlayerFailsOnlyWhenTheFileCannotBeRead)
{
    ScratchFolder folder;
    PlayerInfo record;
    EXPECT_FALSE(ReadPlayer(record, folder.Path("missing.usr")));
    EXPECT_FALSE(ReadPlayer(record, folder.Path()));
    WriteBytes(folder.Path("long.usr"), Bytes(100, 0x41));
    EXPECT_TRUE(ReadPlayer(record, folder.Path("long.usr")));
    EXPECT_EQ(std::string(15, 'A'), record.name);
}

// The "save" folder does not exist beforehand. The file is named after the player plus ".usr", and
// the listing shows that no temporary file is left beside it.
TEST(SaveFile, SaveCreatesTheMissingFolderAndWritesFortyTwoBytes)
{
    ScratchFolder folder;
    PlayerList list(folder.Path("save"));
    PlayerInfo record = SampleRecord();
    ASSERT_TRUE(list.SavePlayer(record)) << list.GetLastError();
    EXPECT_EQ(kSampleBytes, ReadBytes(folder.Path("save/Mira.usr")));
    EXPECT_EQ(std::vector<std::string>{"Mira.usr"}, ListFolder(folder.Path("save")));
}

// The old file is 42 record bytes followed by a 6-byte tail. The save rewrites only the first 42
// bytes, so the file must come back as kSampleBytes plus the same tail, 48 bytes in all.
TEST(SaveFile, SaveKeepsTheBytesAfterTheRecord)
{
    ScratchFolder folder;
    Bytes old(42, 0);
    old[1] = 'M';
    const Bytes tail = {'T', 'A', 'I', 'L', 0, 0xFF};
    old.insert(old.end(), tail.begin(), tail.end());
    WriteBytes(folder.Path("save/Mira.usr"), old);

    PlayerList list(folder.Path("save"));
    PlayerInfo record = SampleRecord();
    ASSERT_TRUE(list.SavePlayer(record)) << list.GetLastError();

    Bytes expected = kSampleBytes;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(expected, ReadBytes(folder.Path("save/Mira.usr")));
}

// Whatever else lies in save/ never blocks the start nor eats the memory: a
// pipe, a link to an endless device and a folder are skipped, temporaries of a
// save that was killed go, and a save that grew huge keeps only its first 4 KB.
TEST(SaveFile, OddFilesInTheSaveFolderAreSkippedAndStaleTemporariesRemoved)
{
    ScratchFolder folder;
    const std::string save = folder.Path("save");
    WriteBytes(save + "/Mira.usr", kSampleBytes);
    // Reading a named pipe with no writer blocks, so loading must not open it as a save.
    ASSERT_EQ(::mkfifo((save + "/Pipe.usr").c_str(), 0600), 0);
    // /dev/zero never reaches end of file, so reading this link whole would never finish.
    std::filesystem::create_symlink("/dev/zero", save + "/Endless.usr");
    std::filesystem::create_directory(save + "/Folder.usr");
    // Process 999999999 cannot exist; this test's own process still runs.
    const std::string stale = ".Mira.usr.999999999.3.tmp";
    // Carries this process's own pid, so the load must treat it as a save still in progress and
    // leave it in place.
    const std::string live = ".Mira.usr." + std::to_string(::getpid()) + ".4.tmp";
    WriteBytes(save + "/" + stale, Bytes{1, 2});
    WriteBytes(save + "/" + live, Bytes{3});

    // Only the regular file Mira.usr loads. The listing shows that the stale temporary is gone and
    // that the live one and the odd entries are left untouched.
    PlayerList list(save);
    list.LoadPlayers();
    ASSERT_EQ(1u, list.GetPlayerCount());
    EXPECT_EQ("Mira", list.GetPlayer(0)->name);
    EXPECT_EQ((std::vector<std::string>{live, "Endless.usr", "Folder.usr", "Mira.usr", "Pipe.usr"}),
              ListFolder(save));

    // A save written over the pipe replaces it with a file.
    PlayerInfo pipe = SampleRecord();
    // Writing "Pipe" must put a regular 42-byte file in the pipe's place. Reading the entry back
    // would block if it were still a pipe.
    pipe.name = "Pipe";
    ASSERT_TRUE(list.SavePlayer(pipe)) << list.GetLastError();
    EXPECT_EQ(kSaveRecordSize, ReadBytes(save + "/Pipe.usr").size());

    // A save file that grew huge keeps its first 4 KB when written again.
    Bytes huge(kSampleBytes);
    // Grown to 100000 bytes. After the save the file holds 4096 bytes: the new 42-byte record,
    // then bytes 42-4095 of the old file.
    huge.resize(100000, 0x5A);
    WriteBytes(save + "/Huge.usr", huge);
    PlayerInfo large = SampleRecord();
    large.name = "Huge";
    ASSERT_TRUE(list.SavePlayer(large)) << list.GetLastError();
    EXPECT_EQ(4096u, ReadBytes(save + "/Huge.usr").size());
}

TEST(SaveFile, SaveOverAShortFileWritesTheWholeRecord)
{
    ScratchFolder folder;
    // Only 3 bytes exist, so there is no tail to keep, and the save must still write all 42 record
    // bytes.
    WriteBytes(folder.Path("save/Mira.usr"), Bytes{1, 'M', 'i'});
    PlayerList list(folder.Path("save"));
    PlayerInfo record = SampleRecord();
    ASSERT_TRUE(list.SavePlayer(record));
    EXPECT_EQ(kSampleBytes, ReadBytes(folder.Path("save/Mira.usr")));
}

// Each '/', '\\', '%', control byte and listed reserved character becomes '%' plus two uppercase
// hex digits, so "50%" becomes "50%25". A leading '.' is escaped, so the file is never hidden, "."
// or "..". Inner dots, spaces and UTF-8 bytes are kept. ".." becomes "%2E." and then gets ".usr".
TEST(SaveFileName, EscapesWhatCouldLeaveHideOrBreakTheFile)
{
    const struct
    {
        std::string name;
        const char* fileName;
    } cases[] = {
        {"Bob", "Bob.usr"},
        {"a.b c", "a.b c.usr"},
        {"a/b", "a%2Fb.usr"},
        {"x\\y", "x%5Cy.usr"},
        {"50%", "50%25.usr"},
        {".hidden", "%2Ehidden.usr"},
        {"..", "%2E..usr"},
        {"../up", "%2E.%2Fup.usr"},
        {std::string("a\0b", 3), "a%00b.usr"},
        {"tab\tnew\n", "tab%09new%0A.usr"},
        {"Q?*:<>|\"", "Q%3F%2A%3A%3C%3E%7C%22.usr"},
        {"Zo\xC3\xAB", "Zo\xC3\xAB.usr"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.fileName, PlayerFileName(c.name));
    }
}

// The name "../up/%" must neither leave the save folder nor create "up". It is escaped in the file
// name but stored raw in bytes 1-7 of the record, and a reload takes the name from the record, not
// from the file name.
TEST(SaveFileName, UnsafeNameStaysInsideTheSaveFolderAndLoadsAsTyped)
{
    ScratchFolder folder;
    PlayerList list(folder.Path("save"));
    auto record = PlayerList::NewPlayerInfo();
    record->name = "../up/%";
    record->zeve = 77;
    PlayerInfo* added = record.get();
    ASSERT_TRUE(list.AddPlayer(std::move(record)));
    ASSERT_TRUE(list.SavePlayer(*added)) << list.GetLastError();

    EXPECT_EQ(std::vector<std::string>{"save"}, ListFolder(folder.Path()));
    EXPECT_EQ(std::vector<std::string>{"%2E.%2Fup%2F%25.usr"}, ListFolder(folder.Path("save")));
    const Bytes onDisk = ReadBytes(folder.Path("save/%2E.%2Fup%2F%25.usr"));
    ASSERT_EQ(42u, onDisk.size());
    EXPECT_EQ("../up/%", std::string(onDisk.begin() + 1, onDisk.begin() + 8));

    PlayerList reloaded(folder.Path("save"));
    reloaded.LoadPlayers();
    ASSERT_EQ(1u, reloaded.GetPlayerCount());
    EXPECT_EQ("../up/%", reloaded.GetPlayer(0)->name);
    EXPECT_EQ(77, reloaded.GetPlayer(0)->zeve);
}

// A file written under the old, unescaped name moves to the safe name on the
// next save, tail included, and leaves no stale twin that could win a later
// load.
TEST(SaveFileName, OldUnsafeFileMovesToTheSafeName)
{
    // The record is 42 bytes plus 0xAB, written under the raw name "50%.usr", which LoadPlayers
    // must still read.
    ScratchFolder folder;
    PlayerInfo old;
    old.name = "50%";
    old.zeve = 10;
    const SaveRecord oldRecord = EncodePlayerRecord(old);
    Bytes oldBytes(oldRecord.begin(), oldRecord.end());
    oldBytes.push_back(0xAB);
    WriteBytes(folder.Path("save/50%.usr"), oldBytes);

    PlayerList list(folder.Path("save"));
    list.LoadPlayers();
    ASSERT_EQ(1u, list.GetPlayerCount());
    list.GetPlayer(0)->zeve = 99;
    // Writes to "50%25.usr", keeps the tail byte at offset 42 and removes the old name, so a
    // single file remains.
    ASSERT_TRUE(list.SavePlayers()) << list.GetLastError();

    EXPECT_EQ(std::vector<std::string>{"50%25.usr"}, ListFolder(folder.Path("save")));
    const Bytes moved = ReadBytes(folder.Path("save/50%25.usr"));
    ASSERT_EQ(43u, moved.size());
    EXPECT_EQ(0xAB, moved[42]);

    PlayerList reloaded(folder.Path("save"));
    reloaded.LoadPlayers();
    ASSERT_EQ(1u, reloaded.GetPlayerCount());
    EXPECT_EQ(99, reloaded.GetPlayer(0)->zeve);
}

// Runs body in a child process whose files may not grow past maxFileBytes,
// as on a full disk; returns the child's exit code.
template <typename Body> int RunWithFileSizeLimit(rlim_t maxFileBytes, Body body)
{
    // Only the child lowers its file size limit, so the test process and the files it writes later
    // are not affected.
    const pid_t child = ::fork();
    if (child == 0)
    {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so the save code sees the failure.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both maxFileBytes, in bytes.
        const rlimit limit{maxFileBytes, maxFileBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which no test treats as success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The old file is 43 bytes and the limit is 20, so the new 42-byte record cannot be written. The
// old file must stay byte for byte, and no temporary may be left behind.
TEST(SaveFile, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    ScratchFolder folder;
    Bytes old = kSampleBytes;
    old[1] = 'M';
    old.push_back('T');
    WriteBytes(folder.Path("save/Mira.usr"), old);

    const int exitCode = RunWithFileSizeLimit(20,
                                              [&]
                                              {
                                                  PlayerList list(folder.Path("save"));
                                                  PlayerInfo record = SampleRecord();
                                                  record.zeve = 5;
                                                  // Succeeding here is the failure.
                                                  return !list.SavePlayer(record);
                                              });
    EXPECT_EQ(0, exitCode) << "the save reported success on a full disk";
    EXPECT_EQ(old, ReadBytes(folder.Path("save/Mira.usr")));
    EXPECT_EQ(std::vector<std::string>{"Mira.usr"}, ListFolder(folder.Path("save")));
}

// "save" is a regular file, so the folder cannot be made. SavePlayer must fail with an error text
// and leave the file's three bytes as they were.
TEST(SaveFile, FolderNameTakenByAFileFailsCleanly)
{
    ScratchFolder folder;
    WriteBytes(folder.Path("save"), Bytes{1, 2, 3});
    PlayerList list(folder.Path("save"));
    PlayerInfo record = SampleRecord();
    EXPECT_FALSE(list.SavePlayer(record));
    EXPECT_FALSE(list.GetLastError().empty());
    EXPECT_EQ((Bytes{1, 2, 3}), ReadBytes(folder.Path("save")));
}

} // namespace
} // namespace Gamespace
