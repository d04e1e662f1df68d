// Platform services without a window: picture placement, refresh rates,
// display result names, the hand cursors, the single-instance lock and the
// termination request.
// SPDX-License-Identifier: MIT
#include "framework/app/internal/dd_interface.h"
#include "framework/platform/internal/hand_cursors.h"
#include "framework/platform/single_instance.h"
#include "framework/platform/termination_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Both pictures in windows and screens from 640 x 480 to 7680 x 4320: fitted
// whole, centred between bars, whole pixels wherever a whole-number scale
// comes within 2 % of the fit.
TEST(AppPlatformTest, PictureIsScaledToTheWindowCentredBetweenBars)
{
    const struct
    {
        int appWidth, appHeight, outWidth, outHeight;
        Lumo::PixelRect expected;
        int wholeScale;
    } cases[] = {
        {1024, 768, 640, 480, {0, 0, 640, 480}, 0},
        {1024, 768, 1024, 768, {0, 0, 1024, 768}, 1},
        {1024, 768, 1280, 1024, {0, 32, 1280, 960}, 0},
        {1024, 768, 1792, 1344, {0, 0, 1792, 1344}, 0},
        {1024, 768, 1920, 1080, {240, 0, 1440, 1080}, 0},
        {1024, 768, 2048, 1536, {0, 0, 2048, 1536}, 2},
        // A few pixels off a whole multiple: whole pixels, slightly wider bars.
        {1024, 768, 2060, 1550, {6, 7, 2048, 1536}, 2},
        {1024, 768, 2560, 1600, {213, 0, 2133, 1600}, 0},
        {1024, 768, 3840, 2160, {480, 0, 2880, 2160}, 0},
        {1024, 768, 7680, 4320, {960, 0, 5760, 4320}, 0},
        {1280, 800, 640, 480, {0, 40, 640, 400}, 0},
        {1280, 800, 1280, 800, {0, 0, 1280, 800}, 1},
        {1280, 800, 1280, 1024, {0, 112, 1280, 800}, 1},
        {1280, 800, 1920, 1080, {96, 0, 1728, 1080}, 0},
        {1280, 800, 2560, 1600, {0, 0, 2560, 1600}, 2},
        {1280, 800, 3840, 2160, {192, 0, 3456, 2160}, 0},
        {1280, 800, 7680, 4320, {384, 0, 6912, 4320}, 0},
    };
    // The fit scale is the smaller of the two ratios. 1024 x 768 in 1920 x 1080 is 1080 / 768 =
    // 1.40625, a 1440-wide picture with (1920 - 1440) / 2 = 240 each side. In 2560 x 1600 it is
    // 1600 / 768, about 2.083, giving 2133 wide after truncation and 213 on the left.
    for (const auto& c : cases)
    {
        const Lumo::PictureFit fit =
            Lumo::FitPicture(c.appWidth, c.appHeight, c.outWidth, c.outHeight);
        const std::string where = std::to_string(c.appWidth) + " in " + std::to_string(c.outWidth) +
                                  "x" + std::to_string(c.outHeight);
        EXPECT_EQ(fit.rect.x, c.expected.x) << where;
        EXPECT_EQ(fit.rect.y, c.expected.y) << where;
        EXPECT_EQ(fit.rect.width, c.expected.width) << where;
        EXPECT_EQ(fit.rect.height, c.expected.height) << where;
        // wholeScale is 0 when no whole number is close enough: 1280 x 1024 fits at 1.25 and stays
        // 0. 2060 x 1550 fits at about 2.012, within 2 % of 2, so it snaps to 2048 x 1536 with
        // bars of 6 and 7.
        EXPECT_EQ(fit.wholeScale, c.wholeScale) << where;
    }
}

TEST(AppPlatformTest, FirstWindowIsTheLargestQuarterStepWithinMostOfTheDesktopHeight)
{
    const struct
    {
        int appWidth, appHeight, usableWidth, usableHeight;
        int quarters;
    } cases[] = {
        {1024, 768, 1024, 768, 4},                               // a small screen: 1x
        {1024, 768, 1280, 1024, 4},                              // 960 of 1024 is more than 85 %
        {1024, 768, 1920, 1050, 4},                              // a 1080 screen with a panel
        {1024, 768, 1920, 1200, 5},  {1024, 768, 2560, 1600, 7}, // 1792 x 1344
        {1024, 768, 3840, 2160, 9},                              // 2304 x 1728
        {1024, 768, 7680, 4320, 19}, {1280, 800, 2560, 1600, 6}, {1280, 800, 3840, 2160, 9},
        {1024, 768, 1400, 4000, 5}, // a portrait screen: the width decides
    };
    for (const auto& c : cases)
    {
        // In the 2560 x 1600 row, 7 quarters gives 1344 high, 84 % of the height, while 8 would
        // give 1536, 96 %. The portrait row stops at 5 because 6 quarters is 1536 wide, more than
        // 1400.
        EXPECT_EQ(
            Lumo::FirstWindowScaleQuarters(c.appWidth, c.appHeight, c.usableWidth, c.usableHeight),
            c.quarters)
            << c.appWidth << " on " << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(AppPlatformTest, RememberedSizeAndPlaceAreRestoredOnlyWhereADisplayShowsThem)
{
    const Lumo::DisplayArea large{{0, 0, 2560, 1600}, {0, 0, 2560, 1600}};
    const Lumo::DisplayArea small{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}};
    const Lumo::DisplayArea right{{2560, 0, 1920, 1080}, {2560, 0, 1920, 1080}};
    constexpr int kCentred = Lumo::kCentred;
    const struct
    {
        const char* what;
        Lumo::PixelRect remembered;
        std::vector<Lumo::DisplayArea> displays;
        Lumo::PixelRect expected;
    } cases[] = {
        {"first start", {-1, -1, 0, 0}, {large}, {kCentred, kCentred, 1792, 1344}},
        {"first start, small", {-1, -1, 0, 0}, {small}, {kCentred, kCentred, 1024, 768}},
        {"kept", {100, 50, 1500, 1100}, {large}, {100, 50, 1500, 1100}},
        {"larger than the display now", {100, 50, 1792, 1344}, {small}, {100, 50, 1024, 768}},
        {"its display is gone", {2700, 40, 1500, 1000}, {large}, {kCentred, kCentred, 1500, 1000}},
        {"on the second display", {2700, 40, 1500, 1000}, {large, right}, {2700, 40, 1500, 1000}},
        {"too large for the second", {2700, 40, 2000, 1400}, {large, right}, {2700, 40, 1024, 768}},
    };
    for (const auto& c : cases)
    {
        // A remembered place is kept when it lies on one of the displays and centred otherwise. A
        // size too large for its display falls back to 1024 x 768, the app size, and {-1, -1, 0,
        // 0} takes the first-window size, centred.
        const Lumo::PixelRect place = Lumo::ChooseWindowPlace(1024, 768, c.remembered, c.displays);
        EXPECT_EQ(place.x, c.expected.x) << c.what;
        EXPECT_EQ(place.y, c.expected.y) << c.what;
        EXPECT_EQ(place.width, c.expected.width) << c.what;
        EXPECT_EQ(place.height, c.expected.height) << c.what;
    }
}

TEST(AppPlatformTest, RefreshRateIsClampedAndFlaggedWhenUnusable)
{
    const struct
    {
        int reported;
        int effective;
        bool usable;
    } cases[] = {
        {0, 60, false}, {30, 60, false},  {59, 60, false},   {60, 60, true},
        {75, 75, true}, {100, 100, true}, {144, 100, false},
    };
    for (const auto& c : cases)
    {
        // Starting the flag at the opposite value shows that the call writes it on every path.
        bool usable = !c.usable;
        // Rates below 60 become 60 and rates above 100 become 100, both flagged unusable; 60 to
        // 100 pass unchanged.
        EXPECT_EQ(Lumo::EffectiveRefreshRate(c.reported, usable), c.effective) << c.reported;
        EXPECT_EQ(usable, c.usable) << c.reported;
    }
}

TEST(AppPlatformTest, DisplayResultsHaveTheirNames)
{
    EXPECT_STREQ(Lumo::DisplayResultName(0), "RESULT_OK");
    EXPECT_STREQ(Lumo::DisplayResultName(3), "RESULT_SURFACE_FAIL");
    EXPECT_STREQ(Lumo::DisplayResultName(6), "RESULT_INVALID_COLORDEPTH");
    EXPECT_STREQ(Lumo::DisplayResultName(7), "RESULT_UNKNOWN");
    // Codes with no name, negative ones included, give RESULT_UNKNOWN.
    EXPECT_STREQ(Lumo::DisplayResultName(-1), "RESULT_UNKNOWN");
}

TEST(AppPlatformTest, HandCursorsAreOpaqueAtTheirHotSpotsAndClearInTheCorners)
{
    const struct
    {
        const Lumo::CursorPicture* picture;
        int hotX, hotY;
    } cases[] = {
        {&Lumo::PointingHandCursor(), 11, 4},
        {&Lumo::DraggingHandCursor(), 15, 10},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.picture->hotX, c.hotX);
        EXPECT_EQ(c.picture->hotY, c.hotY);
        // The picture is row-major with kHandCursorSize pixels a row, and alpha is the top byte.
        const auto pixel = [&c](int x, int y)
        { return c.picture->argb[y * Lumo::kHandCursorSize + x]; };
        EXPECT_EQ(pixel(c.hotX, c.hotY) >> 24, 0xFFu);
        EXPECT_EQ(pixel(0, 0), 0u);
        // Reading corner (31, 31) needs a cursor at least 32 pixels on a side.
        EXPECT_EQ(pixel(31, 31), 0u);
    }
}

class SingleInstanceTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is named after this process id, so test runs in separate processes stay
        // apart, and TearDown removes it.
        folder =
            std::filesystem::temp_directory_path() / ("zadi_instance_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedAndKnocksOnTheFirst)
{
    Lumo::SingleInstance first;
    ASSERT_TRUE(first.Acquire("Saltmere Zadi", folder.string()));
    // No knock yet: the notice is raised by a refused Acquire under the same name.
    EXPECT_FALSE(first.TakeNotify());

    Lumo::SingleInstance second;
    EXPECT_FALSE(second.Acquire("Saltmere Zadi", folder.string()));
    // TakeNotify consumes the notice, so it is true once and then false.
    EXPECT_TRUE(first.TakeNotify());
    EXPECT_FALSE(first.TakeNotify());

    // Another application has a lock of its own.
    Lumo::SingleInstance other;
    EXPECT_TRUE(other.Acquire("Another Game", folder.string()));

    first.Release();
    // Release frees the name for the second holder.
    EXPECT_TRUE(second.Acquire("Saltmere Zadi", folder.string()));
}

TEST_F(SingleInstanceTest, AFolderWithoutRoomForALockDoesNotStopTheGame)
{
    Lumo::SingleInstance instance;
    // Acquire reports success even when the folder does not exist, so a missing place for the lock
    // does not keep the game from starting.
    EXPECT_TRUE(instance.Acquire("Saltmere Zadi", (folder / "no" / "such" / "folder").string()));
}

TEST(AppPlatformTest, TerminationSignalIsRecordedForTheLoopOnce)
{
    // Cleared first so that a flag left over from an earlier test cannot pass the first check.
    Lumo::ResetTerminationRequest();
    Lumo::InstallTerminationHandlers();
    EXPECT_FALSE(Lumo::IsTerminationRequested());
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_TRUE(Lumo::IsTerminationRequested());
    // Taking the request clears it: a second take and the later check both see none.
    EXPECT_TRUE(Lumo::TakeTerminationRequest());
    EXPECT_FALSE(Lumo::TakeTerminationRequest());
    EXPECT_FALSE(Lumo::IsTerminationRequested());
    // Default handlers are restored and the flag is cleared so later tests start without a pending
    // request.
    Lumo::RestoreDefaultTerminationHandlers();
    Lumo::ResetTerminationRequest();
}

} // namespace
