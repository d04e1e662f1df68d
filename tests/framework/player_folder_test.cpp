// Where the game's data and the player's files live: portable, installed, read-only, earlier saves.
// SPDX-License-Identifier: MIT
#include "framework/app/player_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// A scratch tree: <root>/bin (the program), <root>/share/game (installed
// data), <root>/user (the per-user folder, not yet made).
class PlayerFolderTest : public testing::Test
{
  protected:
    // Naming the scratch root after the process id and the test name keeps parallel runs and
    // separate tests from sharing a tree. The old tree is removed first so files left by a crashed
    // run cannot change a result.
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               ("zadi_player_folder_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "share" / "game");
        // SetPlayerFolder keeps a choice that later calls read, such as CanSaveProgress,
        // PlayerFilePath and the notice. Setting an empty choice here and in TearDown stops one
        // test's choice from reaching the next; ThePlayerIsToldOnce relies on this.
        Lumo::SetPlayerFolder({});
    }
    void TearDown() override
    {
        // One test takes write permission off bin, and remove_all cannot delete entries inside a
        // folder without it, so the permission is given back before the tree is removed.
        fs::permissions(root / "bin", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
        Lumo::SetPlayerFolder({});
    }

    static void Write(const fs::path& path, const std::string& bytes)
    {
        fs::create_directories(path.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are on disk before any later read.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes; a missing file leaves the stream failed and gives an
        // empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Stands in for a disk where only the named folders may be written.
    std::function<bool(const std::string&)> WritableOnly(std::set<fs::path> folders) const
    {
        // The lambda captures its own copy of the set, so it outlives the argument. A folder
        // counts as writable only if it is equal to a set member as an fs::path.
        return [folders](const std::string& folder) { return folders.count(fs::path(folder)) > 0; };
    }

    fs::path root;
};

TEST_F(PlayerFolderTest, GameDataIsFoundBesideTheProgramOrAtTheInstalledPlace)
{
    struct Case
    {
        const char* what;
        bool besideProgram;
        bool installed;
        fs::path expected; // relative to root
        bool portable;
    };
    // Each row says which copies of data.pak exist, which folder under root is expected and
    // whether that folder counts as portable; with no copy at all the program folder is still
    // chosen.
    const Case cases[] = {
        {"a development build or unpacked archive", true, false, "bin", true},
        {"both: the copy beside the program wins", true, true, "bin", true},
        {"an installed game, wherever its prefix is", false, true, "share/game", false},
        {"nothing yet: the program folder", false, false, "bin", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both copies are removed at the start of every pass, so each case sees only the files it
        // names; removing a missing file just returns false.
        fs::remove(root / "bin" / "data.pak");
        fs::remove(root / "share" / "game" / "data.pak");
        if (c.besideProgram)
        {
            Write(root / "bin" / "data.pak", "pak");
        }
        if (c.installed)
        {
            Write(root / "share" / "game" / "data.pak", "pak");
        }
        const Lumo::GameFolder found =
            Lumo::FindGameFolder((root / "bin").string(), "../share/game");
        // fs::path equality is lexical, so a result spelled root/bin/../share/game would fail
        // here; the found path must come back already resolved.
        EXPECT_EQ(fs::path(found.path), root / c.expected);
        EXPECT_EQ(found.portable, c.portable);
    }
}

TEST_F(PlayerFolderTest, FolderFollowsWhereTheGameMayWrite)
{
    const fs::path bin = root / "bin";
    const fs::path share = root / "share" / "game";
    const fs::path user = root / "user";
    struct Case
    {
        const char* what;
        Lumo::GameFolder game;
        std::set<fs::path> writable;
        fs::path expected;
        bool portable;
        bool canSave;
        bool told;
    };
    // A portable game keeps its player files beside the program only when that folder is writable.
    // An installed game always uses the per-user folder, even where its own folder is writable.
    // When nothing is writable, saving is off and a notice is expected.
    const Case cases[] = {
        {"portable and writable: beside the program",
         {bin.string(), true},
         {bin, user},
         bin,
         true,
         true,
         false},
        {"portable but read-only: per-user",
         {bin.string(), true},
         {user},
         user,
         false,
         true,
         false},
        {"installed, even where writable: per-user",
         {share.string(), false},
         {share, user},
         user,
         false,
         true,
         false},
        {"portable, nothing writable: reads beside the program",
         {bin.string(), true},
         {},
         bin,
         true,
         false,
         true},
        {"installed, nothing writable: reads the per-user folder",
         {share.string(), false},
         {},
         user,
         false,
         false,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Lumo::PlayerFolderChoice choice =
            Lumo::ChoosePlayerFolder(c.game, user.string() + "/", WritableOnly(c.writable));
        EXPECT_EQ(fs::path(choice.folder), c.expected);
        EXPECT_EQ(choice.portable, c.portable);
        EXPECT_EQ(choice.canSave, c.canSave);
        // A non-empty notice counts as telling the player; its text is streamed so that a failing
        // case shows what was said.
        EXPECT_EQ(!choice.notice.empty(), c.told) << choice.notice;
    }
}

TEST_F(PlayerFolderTest, EarlierPortableProgressIsCopiedAndNeverOverwritesThePlayersOwnCopy)
{
    const fs::path bin = root / "bin";
    const fs::path user = root / "user";
    // Three files in the portable folder, plus one save that also exists in the per-user folder
    // and must be kept.
    Write(bin / "save" / "Mia.usr", "mia-portable");
    Write(bin / "save" / "Tom.usr", "tom-portable");
    Write(bin / "options.opt", "opts-portable");
    Write(user / "save" / "Tom.usr", "tom-per-user"); // saved since: it wins

    // Only the per-user folder is writable, so the choice moves there and takes over the progress
    // left beside the program.
    const Lumo::PlayerFolderChoice choice =
        Lumo::ChoosePlayerFolder({bin.string(), true}, user.string(), WritableOnly({user}));

    EXPECT_EQ(fs::path(choice.folder), user);
    EXPECT_TRUE(choice.canSave);
    // adopted holds the relative paths of the files copied over, compared as sets so order does
    // not matter. The save that already had a per-user copy is missing from it because it was
    // skipped.
    EXPECT_EQ(std::set<std::string>(choice.adopted.begin(), choice.adopted.end()),
              (std::set<std::string>{"save/Mia.usr", "options.opt"}));
    EXPECT_EQ(Read(user / "save" / "Mia.usr"), "mia-portable");
    EXPECT_EQ(Read(user / "save" / "Tom.usr"), "tom-per-user");
    EXPECT_EQ(Read(user / "options.opt"), "opts-portable");
    // The files are copied, not moved: the portable copy stays as it was.
    EXPECT_EQ(Read(bin / "save" / "Tom.usr"), "tom-portable") << "the portable copy stays";
    EXPECT_TRUE(choice.notice.empty()) << choice.notice;
    // Every file left in the per-user save folder must end in .usr, so a temporary file used
    // during the copy and left behind would fail here.
    for (const auto& entry : fs::directory_iterator(user / "save"))
    {
        EXPECT_EQ(entry.path().extension(), ".usr") << "no temporary file left: " << entry.path();
    }
}

TEST_F(PlayerFolderTest, AReadOnlyFolderIsSeenAsSuch)
{
    // The probe must write nothing that stays: the folder is still empty afterwards.
    EXPECT_TRUE(Lumo::IsWritableFolder((root / "bin").string()));
    EXPECT_TRUE(fs::is_empty(root / "bin")) << "the probe leaves nothing behind";
    Write(root / "file", "x");
    // A path below a regular file can never be a folder, so it reads as not writable.
    EXPECT_FALSE(Lumo::IsWritableFolder((root / "file" / "below").string()));
    // A missing folder reads as not writable, so the probe does not create it.
    EXPECT_FALSE(Lumo::IsWritableFolder((root / "missing").string()));
    if (::geteuid() != 0) // permission bits do not stop root
    {
        // Only the owner's write bit is taken off; TearDown gives it back.
        fs::permissions(root / "bin", fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(Lumo::IsWritableFolder((root / "bin").string()));
    }
}

TEST_F(PlayerFolderTest, ThePlayerIsToldOnce)
{
    // A failed save after a good start: the first reason is told, once.
    Lumo::ReportPlayerFilesNotSaved("the disk is full");
    // Only the first reason is kept; the second report neither replaces it nor adds to it.
    Lumo::ReportPlayerFilesNotSaved("the disk is still full");
    // TakePlayerFolderNotice hands the notice over once and then returns empty.
    const std::string notice = Lumo::TakePlayerFolderNotice();
    EXPECT_NE(notice.find("the disk is full"), std::string::npos) << notice;
    EXPECT_EQ(Lumo::TakePlayerFolderNotice(), "");
    // Once the player has been told, a later failure makes no new notice either.
    Lumo::ReportPlayerFilesNotSaved("again");
    EXPECT_EQ(Lumo::TakePlayerFolderNotice(), "");

    // A read-only start: its notice is the one, and a later failed save adds nothing.
    Lumo::PlayerFolderChoice readOnly;
    readOnly.folder = (root / "bin").string();
    readOnly.canSave = false;
    readOnly.notice = "cannot be saved";
    // A read-only choice is set directly, with its own notice, as a start without write access
    // would leave it.
    Lumo::SetPlayerFolder(readOnly);
    EXPECT_FALSE(Lumo::CanSaveProgress());
    // Even when progress cannot be saved, player file paths still resolve inside the chosen
    // folder, so existing files can still be read.
    EXPECT_EQ(Lumo::PlayerFilePath("options.opt"), (root / "bin" / "options.opt").string());
    Lumo::ReportPlayerFilesNotSaved("write failed");
    // The choice's own notice is the one handed over; the later "write failed" report adds
    // nothing.
    EXPECT_EQ(Lumo::TakePlayerFolderNotice(), "cannot be saved");
    EXPECT_EQ(Lumo::TakePlayerFolderNotice(), "");
}

} // namespace
