// The display on SDL's dummy driver (a 1024 x 768 desktop): start-up mode,
// switching at run time, and the mouse mapping that goes with each mode.
// SPDX-License-Identifier: MIT
#include "framework/app/internal/dd_interface.h"
#include "framework/app/lumo_app_base.h"
#include "framework/platform/internal/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{

class DisplayApp : public Lumo::LumoAppBase
{
  public:
    DisplayApp(int appWidth, int appHeight)
    {
        width = appWidth;
        height = appHeight;
        title = "Display Test";
        onlyOneInstance = false;         // and no registry key: nothing is stored
        fitFirstWindowToDesktop = false; // the window opens at 1x
    }

    Lumo::Point MapWindowPoint(int x, int y) { return GetWidgetManager()->MapMouse(x, y); }

  protected:
    // Shown, as the game shows it: a hidden window's switch to full screen
    // waits until it shows.
    void InitHook() override { GetDisplay()->GetWindow().Show(); }
};

void ExpectSource(const Lumo::LumoAppBase& app, Lumo::PixelRect expected)
{
    const Lumo::PixelRect source = app.GetPictureRect();
    EXPECT_EQ(source.x, expected.x);
    EXPECT_EQ(source.y, expected.y);
    EXPECT_EQ(source.width, expected.width);
    EXPECT_EQ(source.height, expected.height);
}

TEST(AppDisplayTest, SmallWindowSwitchesToFullScreenAndBack)
{
    DisplayApp app(640, 480);
    app.Init();
    ASSERT_FALSE(app.IsShuttingDown());
    EXPECT_FALSE(app.IsFullScreen());
    ExpectSource(app, {0, 0, 640, 480});

    ASSERT_TRUE(app.SwitchScreenMode(true));
    EXPECT_TRUE(app.IsFullScreen());
    ExpectSource(app, {0, 0, 1024, 768});
    const Lumo::Point corner = app.MapWindowPoint(1023, 767);
    EXPECT_EQ(corner.x, 639);
    EXPECT_EQ(corner.y, 479);

    ASSERT_TRUE(app.SwitchScreenMode(false));
    EXPECT_FALSE(app.IsFullScreen());
    ExpectSource(app, {0, 0, 640, 480});
    ASSERT_NE(app.GetDisplay(), nullptr);
    EXPECT_TRUE(app.GetDisplay()->Present());
}

TEST(AppDisplayTest, WindowAsLargeAsTheDesktopStartsFullScreenWithBars)
{
    DisplayApp app(1280, 800);
    app.Init();
    ASSERT_FALSE(app.IsShuttingDown());
    EXPECT_TRUE(app.IsFullScreen());
    // 1280 x 800 fitted into 1024 x 768: bars above and below.
    ExpectSource(app, {0, 64, 1024, 640});
    ASSERT_NE(app.GetDisplay(), nullptr);
    EXPECT_EQ(app.GetDisplay()->GetScreenImage()->GetWidth(), 1280);
    EXPECT_TRUE(app.GetDisplay()->Present());
}

TEST(AppDisplayTest, AccelerationIsSwitchedOnTheLiveWindowAndFallsBackToSoftware)
{
    DisplayApp app(640, 480);
    app.Init();
    ASSERT_FALSE(app.IsShuttingDown());
    EXPECT_FALSE(app.Is3DAccelerated());

    // The dummy driver has no accelerated renderer: the window keeps working
    // in software and the setting records what the player asked for.
    ASSERT_TRUE(app.Set3DAcceleration(true));
    EXPECT_TRUE(app.Is3DAccelerated());
    EXPECT_FALSE(app.GetDisplay()->IsAccelerated());
    EXPECT_TRUE(app.GetDisplay()->Present());

    ASSERT_TRUE(app.Set3DAcceleration(false));
    EXPECT_FALSE(app.Is3DAccelerated());
    EXPECT_TRUE(app.GetDisplay()->Present());
}

// Fills the screen image with one colour.
void FillScreen(Lumo::DDInterface& display, std::uint32_t argb)
{
    std::uint32_t* bits = display.GetScreenImage()->GetBits();
    std::fill(bits, bits + static_cast<std::size_t>(display.GetWidth()) * display.GetHeight(),
              argb);
}

// How many shown pixels inside and outside `inside` have the colour argb.
struct Counts
{
    int inside = 0;
    int outside = 0;
};

Counts CountShown(const std::vector<std::uint32_t>& shown, int width, Lumo::PixelRect inside,
                  std::uint32_t argb)
{
    Counts counts;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        const bool in = x >= inside.x && y >= inside.y && x < inside.x + inside.width &&
                        y < inside.y + inside.height;
        if ((shown[i] | 0xFF000000u) == argb)
        {
            ++(in ? counts.inside : counts.outside);
        }
    }
    return counts;
}

// A 64 x 48 application in a window drawn in software, and what it shows.
class SoftwareWindowTest : public ::testing::Test
{
  protected:
    static constexpr std::uint32_t kSand = 0xFFC2B280u;
    static constexpr std::uint32_t kSea = 0xFF1060A0u;

    void SetUp() override
    {
        app.Init();
        ASSERT_FALSE(app.IsShuttingDown());
    }

    // True when every shown pixel has the colour argb.
    bool ShowsOnly(std::uint32_t argb)
    {
        return display().GetWindow().ReadShownPixels(shown, shownWidth, shownHeight) &&
               CountShown(shown, shownWidth, {0, 0, 0, 0}, argb).outside ==
                   shownWidth * shownHeight;
    }

    Lumo::DDInterface& display() { return *app.GetDisplay(); }

    DisplayApp app{64, 48};
    std::vector<std::uint32_t> shown;
    int shownWidth = 0;
    int shownHeight = 0;
};

TEST_F(SoftwareWindowTest, ShowsOnlyTheNamedRects)
{
    Lumo::DDInterface& display = this->display();
    FillScreen(display, kSand);
    ASSERT_TRUE(display.Present());
    EXPECT_TRUE(ShowsOnly(kSand));

    // The whole image changes, but only one rect (and one that is partly off
    // the frame) is named: the rest of the window keeps the old frame.
    FillScreen(display, kSea);
    ASSERT_TRUE(display.Present({{8, 4, 16, 10}, {60, 40, 20, 20}, {-9, -9, 3, 3}}));
    ASSERT_TRUE(display.GetWindow().ReadShownPixels(shown, shownWidth, shownHeight));
    const Counts sea = CountShown(shown, 64, {8, 4, 16, 10}, kSea);
    EXPECT_EQ(sea.inside, 16 * 10);
    EXPECT_EQ(sea.outside, 4 * 8);

    // Full screen goes through the window's surface too, at the desktop's
    // size: 16 whole pixels a picture pixel here. A new window surface holds
    // nothing yet, so its first present is whole even when only a rect is
    // named.
    ASSERT_TRUE(app.SwitchScreenMode(true));
    EXPECT_TRUE(display.Present({{0, 0, 4, 4}}));
    ASSERT_TRUE(display.GetWindow().ReadShownPixels(shown, shownWidth, shownHeight));
    EXPECT_EQ(shownWidth, 1024);
    EXPECT_EQ(shownHeight, 768);
    EXPECT_TRUE(ShowsOnly(kSea));
    ASSERT_TRUE(app.SwitchScreenMode(false));
    ASSERT_TRUE(display.Present({{0, 0, 4, 4}}));
    EXPECT_TRUE(ShowsOnly(kSea));
}

// A window drawn in software lends its own frame memory: the screen image is
// drawn there and a present copies nothing. When the window takes the memory
// back (here: the renderer of full screen), the picture is reported lost,
// and the way back into a window keeps whatever was drawn in between.
TEST_F(SoftwareWindowTest, DrawsInTheWindowsOwnFrameWhileItLendsOne)
{
    Lumo::DDInterface& display = this->display();
    ASSERT_TRUE(display.FollowWindowFrame());
    ASSERT_NE(display.GetScreenImage()->GetLentPixels(), nullptr);
    EXPECT_TRUE(display.FollowWindowFrame()); // the same memory: nothing moves
    FillScreen(display, kSand);
    ASSERT_TRUE(display.Present({{0, 0, 64, 48}}));
    EXPECT_TRUE(ShowsOnly(kSand));

    ASSERT_TRUE(app.SwitchScreenMode(true));
    EXPECT_FALSE(display.FollowWindowFrame());
    EXPECT_EQ(display.GetScreenImage()->GetLentPixels(), nullptr);
    FillScreen(display, kSea);
    EXPECT_TRUE(display.Present());

    ASSERT_TRUE(app.SwitchScreenMode(false));
    EXPECT_TRUE(display.FollowWindowFrame());
    ASSERT_NE(display.GetScreenImage()->GetLentPixels(), nullptr);
    ASSERT_TRUE(display.Present());
    EXPECT_TRUE(ShowsOnly(kSea));
}

} // namespace

// A resized window shows the picture scaled and centred between bars of the
// bar colour; a changed rect reaches the window scaled, the rest stays.
TEST_F(SoftwareWindowTest, ResizedWindowScalesThePictureBetweenBars)
{
    constexpr std::uint32_t kBar = 0xFF102030u;
    Lumo::DDInterface& display = this->display();
    app.SetBarColor(kBar & 0xFFFFFFu);
    FillScreen(display, kSand);
    ASSERT_TRUE(display.Present());

    // Twice the picture's height and a little wider: whole pixels, bars left and right.
    display.GetWindow().SetWindowSize(148, 96);
    ASSERT_TRUE(display.Present({{0, 0, 1, 1}}));
    ASSERT_TRUE(display.GetWindow().ReadShownPixels(shown, shownWidth, shownHeight));
    ASSERT_EQ(shownWidth, 148);
    ASSERT_EQ(shownHeight, 96);
    const Lumo::PixelRect picture{10, 0, 128, 96};
    EXPECT_EQ(CountShown(shown, shownWidth, picture, kSand).inside, 128 * 96);
    EXPECT_EQ(CountShown(shown, shownWidth, picture, kBar).outside, 20 * 96);

    // One changed rect: its pixels, twice as large, and nothing else.
    std::uint32_t* bits = display.GetScreenImage()->GetBits();
    for (int y = 4; y < 14; ++y)
    {
        std::fill(bits + y * 64 + 8, bits + y * 64 + 24, kSea);
    }
    ASSERT_TRUE(display.Present({{8, 4, 16, 10}}));
    ASSERT_TRUE(display.GetWindow().ReadShownPixels(shown, shownWidth, shownHeight));
    const Counts sea = CountShown(shown, shownWidth, {10 + 16, 8, 32, 20}, kSea);
    EXPECT_EQ(sea.inside, 32 * 20);
    EXPECT_EQ(sea.outside, 0);

    // A size no whole-number scale fits: smooth, and a plain picture stays plain.
    display.GetWindow().SetWindowSize(100, 75);
    FillScreen(display, kSea);
    ASSERT_TRUE(display.Present());
    ASSERT_TRUE(display.GetWindow().ReadShownPixels(shown, shownWidth, shownHeight));
    const Lumo::PictureFit fit = Lumo::FitPicture(64, 48, 100, 75);
    EXPECT_EQ(fit.wholeScale, 0);
    EXPECT_EQ(CountShown(shown, shownWidth, fit.rect, kSea).inside,
              fit.rect.width * fit.rect.height);

    // Back at the picture's own size: the fast path, the frame lent again.
    display.GetWindow().SetWindowSize(64, 48);
    EXPECT_TRUE(display.FollowWindowFrame()); // nothing was lent while scaled
    ASSERT_NE(display.GetScreenImage()->GetLentPixels(), nullptr);
    FillScreen(display, kSand);
    ASSERT_TRUE(display.Present());
    EXPECT_TRUE(ShowsOnly(kSand));
}

// A smooth scale blends neighbours without shifting the picture: a left half
// of one colour and a right half of another meet in the middle.
TEST(PictureScalerTest, SmoothScaleBlendsOnlyAtTheEdgeBetweenColours)
{
    constexpr int kWidth = 8;
    constexpr int kHeight = 2;
    std::vector<std::uint32_t> picture(kWidth * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i)
    {
        picture[static_cast<std::size_t>(i)] =
            (i % kWidth) < kWidth / 2 ? 0xFF000000u : 0xFFFFFFFFu;
    }
    const Lumo::PictureFit fit = Lumo::FitPicture(kWidth, kHeight, 13, 4);
    ASSERT_EQ(fit.wholeScale, 0);
    std::vector<std::uint32_t> frame(13 * 4, 0x12345678u);
    Lumo::PictureScaler scaler;
    scaler.ScaleRect(picture.data(), kWidth, kHeight, frame.data(), 13, fit, fit.rect);
    const std::uint32_t* row = frame.data() + static_cast<std::size_t>(fit.rect.y) * 13;
    EXPECT_EQ(row[fit.rect.x], 0xFF000000u);
    EXPECT_EQ(row[fit.rect.x + fit.rect.width - 1], 0xFFFFFFFFu);
    for (int x = fit.rect.x + 1; x < fit.rect.x + fit.rect.width; ++x)
    {
        EXPECT_GE(row[x] & 0xFFu, row[x - 1] & 0xFFu) << "column " << x; // never darker rightwards
    }
    // Only the picture rect was written: the row below it is untouched.
    ASSERT_EQ(fit.rect.y + fit.rect.height, 3);
    EXPECT_EQ(frame[3 * 13], 0x12345678u);
}
