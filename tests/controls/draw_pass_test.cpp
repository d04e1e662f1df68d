// The draw pass on pixels: dirty rectangles, repaint of what moved or hid, full redraw, the redraw
// request. SPDX-License-Identifier: MIT
#include "controls/image_vo.h"
#include "controls_test_support.h"

namespace ControlsTest
{

namespace
{

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kMarker = 0xFF123456;

} // namespace

class DrawPassTest : public FactoryFixture
{
  protected:
    // Paints the whole screen with a marker colour: pixels the pass leaves
    // alone keep it.
    void MarkScreen()
    {
        std::uint32_t* bits = screen->GetBits();
        std::fill(bits, bits + screen->GetWidth() * screen->GetHeight(), kMarker);
        screen->BitsChanged();
    }
};

TEST_F(DrawPassTest, MovingAnObjectRepaintsOnlyItsOldAndNewPlaces)
{
    IRectVO* backdrop = MakeBox(0, 0, 320, 240, 0, VOColor(0, 0, 255));
    IRectVO* mover = MakeBox(10, 10, 20, 20, 5, VOColor(255, 0, 0));
    DrawFrame();
    EXPECT_EQ(Pixel(15, 15), kRed);
    EXPECT_EQ(Pixel(100, 100), kBlue);

    MarkScreen();
    mover->SetPosition(50, 10);
    DrawFrame();
    EXPECT_EQ(Pixel(15, 15), kBlue) << "old place repainted with what lies under it";
    EXPECT_EQ(Pixel(55, 15), kRed);
    EXPECT_EQ(Pixel(100, 100), kMarker) << "nothing else repainted";
    EXPECT_EQ(Pixel(35, 15), kMarker) << "the gap between old and new place left alone";
    // The backdrop was not dirty: it drew only its parts under the two places.
    EXPECT_EQ(ImplOf(backdrop).draws, 1 + 2);
    const std::vector<VORect>& painted = factory->GetPaintedRects();
    EXPECT_EQ(painted.size(), 2u);
}

TEST_F(DrawPassTest, HidingAndReleasingRepaintTheAreaWithWhatLiesUnder)
{
    MakeBox(0, 0, 320, 240, 0, VOColor(0, 0, 255));
    IRectVO* hidden = MakeBox(10, 10, 20, 20, 5, VOColor(255, 0, 0));
    IRectVO* released = MakeBox(100, 10, 20, 20, 5, VOColor(255, 0, 0));
    IRectVO* alone = MakeBox(200, 200, 20, 20, 5, VOColor(255, 0, 0));
    DrawFrame();
    (void)factory->TakeRedrawRequest();

    hidden->SetVisible(false);
    EXPECT_TRUE(factory->TakeRedrawRequest());
    factory->ReleaseVO(released);
    EXPECT_TRUE(factory->TakeRedrawRequest());
    DrawFrame();
    EXPECT_EQ(Pixel(15, 15), kBlue);
    EXPECT_EQ(Pixel(105, 15), kBlue);
    EXPECT_EQ(Pixel(205, 205), kRed);
    // With nothing under it, a hidden object's place turns black.
    MakeHiddenBox(); // an id in between changes nothing
    alone->SetLayer(0);
    alone->SetVisible(false);
    DrawFrame();
    EXPECT_EQ(Pixel(205, 205), kBlue);
}

TEST_F(DrawPassTest, OverlappingRepaintsBlendEveryPixelOnce)
{
    // A half-transparent picture over moving boxes: dirty rects that meet on
    // it must not blend it twice where they overlap.
    services->AddImage("glass", 40, 40, 0x80FFFFFF);
    MakeBox(0, 0, 320, 240, 0, VOColor(0, 0, 0));
    IImageVO* glass = factory->CreateImageVO();
    ASSERT_NE(glass, nullptr);
    ASSERT_TRUE(glass->SetImage("glass", true));
    glass->SetPosition(50, 50);
    glass->SetLayer(10);
    glass->SetVisible(true);
    DrawFrame();
    const std::uint32_t once = Pixel(70, 70);
    EXPECT_NE(once, kBlack);

    IRectVO* a = MakeBox(60, 60, 10, 10, 1, VOColor(0, 0, 0));
    IRectVO* b = MakeBox(65, 65, 10, 10, 1, VOColor(0, 0, 0));
    DrawFrame();
    a->SetPosition(61, 61);
    b->SetPosition(66, 66);
    DrawFrame();
    for (const VOPoint& at : {VOPoint(62, 62), VOPoint(68, 68), VOPoint(70, 70), VOPoint(74, 74)})
    {
        EXPECT_EQ(Pixel(at.x, at.y), once) << at.x << "," << at.y;
    }
    factory->ReleaseVO(glass);
}

TEST_F(DrawPassTest, OnlyAWholeOpaquePictureSparesTheBlackGround)
{
    // A box leaves its place over a picture: the place must come back as the
    // picture alone looks there, never keep the old frame's marker, nor
    // blend a see-through picture over it.
    struct Case
    {
        const char* what;
        std::uint32_t argb;
        VORect source; // 0 size: the whole picture
        double angle;
    };
    const Case cases[] = {
        {"opaque picture", 0xFF00FF00, VORect(), 0.0},
        {"half-transparent picture", 0x8000FF00, VORect(), 0.0},
        {"transparent picture", 0x0000FF00, VORect(), 0.0},
        {"source past the picture's edge", 0xFF00FF00, VORect(50, 50, 100, 100), 0.0},
        {"turned picture", 0xFF00FF00, VORect(), 0.3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("ground ") + c.what;
        services->AddImage(name, 100, 100, c.argb);
        IImageVO* ground = factory->CreateImageVO();
        ASSERT_NE(ground, nullptr);
        ASSERT_TRUE(ground->SetImage(name, true));
        ground->SetImageRect(c.source);
        ground->SetRotation(c.angle, VOPoint(50, 50));
        ground->SetPosition(100, 100);
        ground->SetVisible(true);
        DrawFrame();
        // A corner a turned picture leaves bare, and a point it covers.
        const VOPoint corner(101, 101);
        const VOPoint inside(142, 142);
        const std::uint32_t bareCorner = Pixel(corner.x, corner.y);
        const std::uint32_t bareInside = Pixel(inside.x, inside.y);

        IRectVO* box = MakeBox(100, 100, 45, 45, 5, VOColor(255, 0, 0));
        DrawFrame();
        MarkScreen();
        box->SetPosition(250, 100);
        DrawFrame();
        EXPECT_EQ(Pixel(corner.x, corner.y), bareCorner);
        EXPECT_EQ(Pixel(inside.x, inside.y), bareInside);
        factory->ReleaseVO(box);
        factory->ReleaseVO(ground);
        DrawFrame();
    }
}

TEST_F(DrawPassTest, FullRedrawModeClearsTheScreenAndDrawsEverything)
{
    IRectVO* box = MakeBox(10, 10, 20, 20, 0, VOColor(255, 0, 0));
    DrawFrame();
    factory->SetRedrawEverything();
    EXPECT_TRUE(factory->TakeRedrawRequest());
    MarkScreen();
    DrawFrame();
    EXPECT_EQ(Pixel(15, 15), kRed);
    EXPECT_EQ(Pixel(100, 100), kBlack);
    ASSERT_EQ(factory->GetPaintedRects().size(), 1u);
    EXPECT_EQ(factory->GetPaintedRects()[0], VORect(0, 0, 320, 240));
    // Moved in full-redraw mode, nothing of the old place survives either.
    box->SetPosition(40, 10);
    DrawFrame();
    EXPECT_EQ(Pixel(15, 15), kBlack);
    EXPECT_EQ(Pixel(45, 15), kRed);
}

TEST_F(DrawPassTest, HousekeepingTickRequestsAFrameOnlyForChanges)
{
    IRectVO* box = MakeBox(10, 10, 20, 20);
    DrawFrame();
    (void)factory->TakeRedrawRequest();
    timeSystem->TickAll();
    EXPECT_FALSE(factory->TakeRedrawRequest()) << "an unchanged scene asks for nothing";
    // A change that bypassed MarkDirty's request still shows up at the next scan.
    ImplOf(box).SetAlwaysRedraw(true);
    timeSystem->TickAll();
    EXPECT_TRUE(factory->TakeRedrawRequest());
    ImplOf(box).SetAlwaysRedraw(false);
    // Disabling shows (a disabled look differs) and asks for a frame.
    DrawFrame();
    (void)factory->TakeRedrawRequest();
    box->SetEnabled(false);
    EXPECT_TRUE(factory->TakeRedrawRequest());
}

TEST_F(DrawPassTest, ObjectsAtTheLeftAndTopEdgesRepaintOnlyOnScreen)
{
    MakeBox(0, 0, 320, 240, 0, VOColor(0, 0, 255));
    IRectVO* box = MakeBox(-10, -10, 20, 20, 1, VOColor(255, 0, 0));
    DrawFrame();
    EXPECT_EQ(Pixel(5, 5), kRed);
    box->SetPosition(-30, -30);
    DrawFrame();
    EXPECT_EQ(Pixel(5, 5), kBlue);
    for (const VORect& rect : factory->GetPaintedRects())
    {
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
    }
}

} // namespace ControlsTest
