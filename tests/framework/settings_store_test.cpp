// The settings file: defaults, damaged files, escapes and whole-file replacement.
// SPDX-License-Identifier: MIT
#include "framework/app/app_settings.h"
#include "framework/app/settings_store.h"
#include "quiet_app.h"
#include "temp_folder_test.h"

#include "common/game_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Lumo::AppSettings;
using Lumo::SettingsLoadResult;
using Lumo::SettingsStore;

class SettingsFileTest : public FrameworkTest::TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Each test gets settings.txt inside its own fresh folder.
        path = (folder / "settings.txt").string();
    }

    // Binary mode writes the bytes unchanged, including NUL and the damaged bytes used by the
    // cases.
    void WriteFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string ReadFile()
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string path;
};

// The values an AppSettings holds when nothing valid was read.
void ExpectDefaults(const AppSettings& settings)
{
    EXPECT_DOUBLE_EQ(settings.musicVolume, 0.85);
    EXPECT_DOUBLE_EQ(settings.sfxVolume, 0.85);
    EXPECT_FALSE(settings.muted);
    EXPECT_FALSE(settings.fullScreen);
    EXPECT_EQ(settings.preferredX, -1);
    EXPECT_EQ(settings.preferredY, -1);
    EXPECT_FALSE(settings.customCursors);
    EXPECT_FALSE(settings.waitForVSync);
    EXPECT_FALSE(settings.inProgress);
}

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault)
{
    SettingsStore store(path);
    // A missing file is reported apart from a damaged one, and it still leaves every default in
    // place.
    EXPECT_EQ(store.Load(), SettingsLoadResult::Missing);
    AppSettings settings;
    settings.ReadFrom(store);
    ExpectDefaults(settings);
}

TEST_F(SettingsFileTest, DamagedFilesGiveDefaultsAndAreReplacedWholeOnSave)
{
    // The header is the program's name, a space and the format version; another version counts as
    // damage.
    const std::string header = "SaltmereZadiSettings 1\n";
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary rubbish", std::string("\x00\xff\x13\x37", 4)},
        {"another header", "SaltmereZadiSettings 2\ni\tMusicVolume\t10\n"},
        {"last line cut short", header + "i\tMusicVolume\t10\ni\tSfxVol"},
        {"unknown type", header + "x\tMusicVolume\t10\n"},
        {"number with rubbish", header + "i\tMusicVolume\t10abc\n"},
        {"number too big", header + "i\tMusicVolume\t4294967296\n"},
        {"empty number", header + "i\tMusicVolume\t\n"},
        {"missing value", header + "i\tMusicVolume\n"},
        {"empty name", header + "i\t\t5\n"},
        {"bad escape", header + "s\tName\tab\\q\n"},
        {"escape at end", header + "s\tName\tab\\\n"},
        {"good line after damage", header + "i\tMuted\tyes\ni\tMusicVolume\t10\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(c.text);
        SettingsStore store(path);
        // Any damage makes the whole load Corrupt, so not even earlier good lines reach the
        // settings.
        EXPECT_EQ(store.Load(), SettingsLoadResult::Corrupt);
        AppSettings settings;
        settings.ReadFrom(store);
        ExpectDefaults(settings);

        store.SetInteger("SfxVolume", 40);
        ASSERT_TRUE(store.Save());
        // Saving rewrites the whole file, leaving only the header and the one new value: a type
        // letter, a tab, the name, a tab and the value. Nothing of the damaged text is kept.
        EXPECT_EQ(ReadFile(), header + "i\tSfxVolume\t40\n");
    }
}

TEST_F(SettingsFileTest, ValuesSurviveARoundTripWithTheirTypes)
{
    SettingsStore store(path);
    store.SetInteger("PreferredX", -17);
    // 2147483647 is the largest 32-bit int, while 4294967296 in the damaged cases is 2^32 and is
    // refused.
    store.SetInteger("Big", 2147483647);
    // A tab, a newline, a backslash and a carriage return must all be escaped, or the line-based
    // file would split the value.
    store.SetString("Name", "tab\there\nnew line \\ backslash\r");
    store.SetString("Empty", "");
    ASSERT_TRUE(store.Save());

    SettingsStore again(path);
    ASSERT_EQ(again.Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(again.GetInteger("PreferredX"), -17);
    EXPECT_EQ(again.GetInteger("Big"), 2147483647);
    EXPECT_EQ(again.GetString("Name"), "tab\there\nnew line \\ backslash\r");
    // An empty string comes back as an empty value, not as a missing one.
    EXPECT_EQ(again.GetString("Empty"), "");
    // A value read as the other type is absent.
    EXPECT_FALSE(again.GetString("PreferredX").has_value());
    EXPECT_FALSE(again.GetInteger("Name").has_value());
}

TEST_F(SettingsFileTest, SavingLeavesNoTemporaryFileBehind)
{
    SettingsStore store(path);
    store.SetInteger("Muted", 1);
    ASSERT_TRUE(store.Save());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        (void)entry;
        ++files;
    }
    // Only settings.txt may remain, so any temporary file used while saving must be gone.
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFile)
{
    WriteFile("SaltmereZadiSettings 1\ni\tMuted\t1\n");
    // This store points below a folder that does not exist, so Save fails; the settings file
    // already written beside it must keep its bytes.
    SettingsStore store((folder / "missing-folder" / "settings.txt").string());
    store.SetInteger("Muted", 0);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadFile(), "SaltmereZadiSettings 1\ni\tMuted\t1\n");
}

TEST_F(SettingsFileTest, SavesFromTwoThreadsAtOnceEachReplaceTheWholeFile)
{
    constexpr int kSaves = 60;
    SettingsStore shared(path);
    std::atomic<int> failures{0};
    // Two threads share one store and the third uses its own on the same file. Every one of the 60
    // saves from each thread must succeed.
    const auto saver = [&](const char* name, bool ownStore)
    {
        SettingsStore own(path);
        SettingsStore& store = ownStore ? own : shared;
        for (int i = 1; i <= kSaves; ++i)
        {
            store.SetInteger(name, i);
            if (!store.Save())
            {
                ++failures;
            }
        }
    };
    std::thread first(saver, "First", false);
    std::thread second(saver, "Second", false);
    std::thread third(saver, "Third", true); // another store on the same file
    first.join();
    second.join();
    third.join();

    EXPECT_EQ(failures.load(), 0);
    SettingsStore again(path);
    // Loaded, not Corrupt, shows that no save left a file half written.
    ASSERT_EQ(again.Load(), SettingsLoadResult::Loaded);
    // Third's store may have overwritten the shared one's last save (or the
    // other way round), but never with a torn file or a leftover.
    const bool sharedLast =
        again.GetInteger("First") == kSaves && again.GetInteger("Second") == kSaves;
    // The shared store holds only First and Second and the own store holds only Third, so
    // whichever store saved last decides which of the two checks holds.
    const bool ownLast = again.GetInteger("Third") == kSaves;
    EXPECT_TRUE(sharedLast || ownLast);
    // No temporary file from any of the 180 saves is left.
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SettingsFileTest, RegistryWritesStayInMemoryUntilAFlushOutsideTheGameLock)
{
    FrameworkTest::QuietApp app;
    app.SetRegistryKey("Jollyvane\\Test");
    app.SetSettingsFilePath(path);
    ASSERT_TRUE(app.RegistryWriteInteger("Level", 3));
    ASSERT_TRUE(app.RegistryWriteString("Player", "Ada"));
    // Values written through the registry calls stay in memory; each write does not touch the
    // disk.
    EXPECT_FALSE(fs::exists(path)); // nothing on the disk per value

    {
        // Asked under the game lock, the flush waits for the loop.
        CommonLibrary::GameLockGuard lock;
        // Under the game lock the flush reports success but only queues the write for the loop.
        EXPECT_TRUE(app.FlushSettings());
        EXPECT_FALSE(fs::exists(path));
    }
    // Posted work runs at the start of a step, so this step writes the file.
    app.StepOnce();
    SettingsStore stored(path);
    ASSERT_EQ(stored.Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(stored.GetInteger("Level"), 3);
    EXPECT_EQ(stored.GetString("Player"), "Ada");

    // Asked from another thread, likewise.
    ASSERT_TRUE(app.RegistryWriteInteger("Level", 4));
    std::thread([&] { EXPECT_TRUE(app.FlushSettings()); }).join();
    ASSERT_EQ(stored.Load(), SettingsLoadResult::Loaded);
    // A flush asked from another thread is also queued: the file still holds the earlier value
    // until the next step.
    EXPECT_EQ(stored.GetInteger("Level"), 3);
    app.StepOnce();
    ASSERT_EQ(stored.Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(stored.GetInteger("Level"), 4);

    // On the main thread outside the lock it writes at once.
    ASSERT_TRUE(app.RegistryWriteInteger("Level", 5));
    // On the main thread with no game lock held, the flush writes at once.
    EXPECT_TRUE(app.FlushSettings());
    ASSERT_EQ(stored.Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(stored.GetInteger("Level"), 5);
}

TEST_F(SettingsFileTest, AFlushThatFailsKeepsTheValuesForTheNextTry)
{
    FrameworkTest::QuietApp app;
    app.SetRegistryKey("Jollyvane\\Test");
    const std::string later = (folder / "later" / "settings.txt").string();
    app.SetSettingsFilePath(later);
    ASSERT_TRUE(app.RegistryWriteInteger("Level", 7));
    // The flush fails because the folder does not exist yet, but the value stays in memory.
    EXPECT_FALSE(app.FlushSettings()); // the folder is not there yet
    fs::create_directories(folder / "later");
    // The retry writes the value kept from the failed flush, with no new write needed.
    EXPECT_TRUE(app.FlushSettings());
    SettingsStore stored(later);
    ASSERT_EQ(stored.Load(), SettingsLoadResult::Loaded);
    EXPECT_EQ(stored.GetInteger("Level"), 7);
}

TEST(AppSettingsTest, ValuesAreReadAndWrittenUnderTheirNames)
{
    SettingsStore store;
    AppSettings written;
    written.musicVolume = 0.4;
    written.sfxVolume = 0.07;
    written.muted = true;
    written.fullScreen = true;
    written.preferredX = 12;
    written.preferredY = 34;
    written.customCursors = true;
    written.waitForVSync = true;
    written.is3D = true;
    // The second argument set to true makes InProgress 1 even though the inProgress field was
    // never set.
    written.WriteTo(store, true);

    const struct
    {
        const char* name;
        int value;
    } expected[] = {
        {"MusicVolume", 40}, {"SfxVolume", 7},   {"Muted", 1},         {"ScreenMode", 1},
        {"PreferredX", 12},  {"PreferredY", 34}, {"CustomCursors", 1}, {"WaitForVSync", 1},
        {"InProgress", 1},   {"Is3D", 1},
    };
    for (const auto& value : expected)
    {
        EXPECT_EQ(store.GetInteger(value.name), value.value) << value.name;
    }

    AppSettings read;
    read.ReadFrom(store);
    // Reading divides the percent by 100 again, so 7 comes back as 0.07.
    EXPECT_DOUBLE_EQ(read.musicVolume, 0.4);
    EXPECT_DOUBLE_EQ(read.sfxVolume, 0.07);
    EXPECT_TRUE(read.muted && read.fullScreen && read.customCursors && read.waitForVSync);
    EXPECT_TRUE(read.inProgress && read.is3D);
    EXPECT_EQ(read.preferredX, 12);
    EXPECT_EQ(read.preferredY, 34);
}

TEST(AppSettingsTest, AValueOfTheWrongTypeKeepsItsDefault)
{
    SettingsStore store;
    store.SetString("MusicVolume", "50");
    store.SetInteger("SfxVolume", 20);
    AppSettings settings;
    settings.ReadFrom(store);
    // A volume stored as a string is ignored and the default stays; the integer 20 next to it is
    // read as 0.2.
    EXPECT_DOUBLE_EQ(settings.musicVolume, 0.85);
    EXPECT_DOUBLE_EQ(settings.sfxVolume, 0.2);
}

} // namespace
