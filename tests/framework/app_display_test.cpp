// The display on SDL's dummy driver (a 1024 x 768 desktop): start-up mode,
// switching at run time, and the mouse mapping that goes with each mode.
// SPDX-License-Identifier: MIT
#include "framework/app/internal/dd_interface.h"
#include "framework/app/lumo_app_base.h"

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
        onlyOneInstance = false; // and no registry key: nothing is stored
    }

    Lumo::Point MapWindowPoint(int x, int y) { return GetWidgetManager()->MapMouse(x, y); }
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
        return display().GetWindow().ReadShownPixels(shown) &&
               CountShown(shown, 64, {0, 0, 0, 0}, argb).outside == 64 * 48;
    }

    Lumo::DDInterface& display() { return *app.GetDisplay(); }

    DisplayApp app{64, 48};
    std::vector<std::uint32_t> shown;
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
    ASSERT_TRUE(display.GetWindow().ReadShownPixels(shown));
    const Counts sea = CountShown(shown, 64, {8, 4, 16, 10}, kSea);
    EXPECT_EQ(sea.inside, 16 * 10);
    EXPECT_EQ(sea.outside, 4 * 8);

    // Full screen goes through the renderer and back. A new renderer or
    // window surface holds nothing yet, so its first present is whole even
    // when only a rect is named.
    ASSERT_TRUE(app.SwitchScreenMode(true));
    EXPECT_FALSE(display.GetWindow().ReadShownPixels(shown));
    EXPECT_TRUE(display.Present({{0, 0, 4, 4}}));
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
