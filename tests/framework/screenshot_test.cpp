// Screenshot files: their names by date and time, their folder, and a write that fails.
// SPDX-License-Identifier: MIT
#include "framework/app/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

// std::tm counts years from 1900 and months from zero, so month 1 becomes tm_mon 0 and a year of
// 1900 + n becomes n. Every other field, such as tm_isdst, is value-initialised to zero.
std::tm At(int year, int month, int day, int hour, int minute, int second)
{
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return when;
}

// Attempt 1 gives the bare timestamp name. Higher attempts insert " (n)" before the extension, and
// every field is padded to two digits.
TEST(ScreenshotTest, FilesAreNamedByDateAndTimeAndNeverReplaced)
{
    const struct
    {
        std::tm when;
        int attempt;
        const char* name;
    } cases[] = {
        {At(2026, 12, 13, 1, 52, 7), 1, "2026-12-13 01-52-07.png"},
        {At(2027, 1, 2, 23, 5, 59), 1, "2027-01-02 23-05-59.png"},
        {At(2027, 1, 2, 23, 5, 59), 2, "2027-01-02 23-05-59 (2).png"},
        {At(2030, 10, 31, 0, 0, 0), 12, "2030-10-31 00-00-00 (12).png"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Lumo::ScreenshotFileName(c.when, c.attempt), c.name);
    }
    // The program's name and a trailing slash are added whether or not the base ends in a slash.
    EXPECT_EQ(Lumo::ScreenshotFolder("/home/ann/Bilder", "Saltmere Zadi"),
              "/home/ann/Bilder/Saltmere Zadi/");
    EXPECT_EQ(Lumo::ScreenshotFolder("/home/ann/Pictures/", "Saltmere Zadi"),
              "/home/ann/Pictures/Saltmere Zadi/");
    // An empty base gives an empty folder, not a relative one.
    EXPECT_EQ(Lumo::ScreenshotFolder("", "Saltmere Zadi"), "");
}

class ScreenshotFiles : public ::testing::Test
{
  protected:
    void SetUp() override { std::filesystem::create_directories(root); }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The process id in the name keeps runs of this test in parallel processes apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zadi-screenshot-" + std::to_string(getpid()));
    // These six 32-bit pixels are the whole image handed to every SaveScreenshot call below.
    const std::uint32_t picture[6] = {0xFF000000u, 0xFFFFFFFFu, 0x00FF0000u,
                                      0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
};

TEST_F(ScreenshotFiles, ASecondShotInTheSameSecondGetsANumber)
{
    const std::tm when = At(2026, 12, 13, 1, 52, 7);
    const std::string folder = (root / "Saltmere Zadi").string() + "/";
    // The folder under root does not exist yet, so a successful first save shows that
    // SaveScreenshot creates it.
    const Lumo::ScreenshotResult first = Lumo::SaveScreenshot(picture, 3, 2, 3, folder, when);
    // Same second, same folder: the first name is taken, so this save must move to attempt 2
    // rather than replace the file.
    const Lumo::ScreenshotResult second = Lumo::SaveScreenshot(picture, 3, 2, 3, folder, when);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(first.path, folder + "2026-12-13 01-52-07.png");
    EXPECT_EQ(second.path, folder + "2026-12-13 01-52-07 (2).png");
    EXPECT_TRUE(std::filesystem::exists(first.path));
    EXPECT_TRUE(std::filesystem::exists(second.path));
}

// A folder that cannot be made (a file stands in its way) or written: the
// result says why, and nothing is left behind.
TEST_F(ScreenshotFiles, AFailedWriteSaysWhyAndLeavesNothing)
{
    // A regular file takes the folder's name, so the folder cannot be created.
    std::ofstream(root / "Saltmere Zadi") << "a file, not a folder";
    const std::tm when = At(2026, 12, 13, 1, 52, 7);
    const Lumo::ScreenshotResult blocked =
        Lumo::SaveScreenshot(picture, 3, 2, 3, (root / "Saltmere Zadi").string() + "/", when);
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.error.empty());

    const std::filesystem::path locked = root / "locked";
    std::filesystem::create_directories(locked);
    // Read and search only, with no write bit, so no file can be created inside.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    const Lumo::ScreenshotResult refused =
        Lumo::SaveScreenshot(picture, 3, 2, 3, locked.string() + "/", when);
    if (geteuid() != 0) // the superuser writes anywhere
    {
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(refused.error.empty());
        // A refused save must leave no partial file behind.
        EXPECT_TRUE(std::filesystem::is_empty(locked));
    }
    // Write permission comes back so that TearDown's remove_all can empty the folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

} // namespace
