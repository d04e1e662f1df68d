// The drawn cursor and the tooltip: activation, the system cursor, drawing at the pointer, repaint
// when they move. SPDX-License-Identifier: MIT
#include "controls/cursor.h"
#include "controls/tool_tip.h"
#include "controls_test_support.h"

namespace ControlsTest
{

namespace
{

// Opaque colours compared with raw screen pixels, which hold ARGB words as Pixel reads them.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kTipBack = 0xFFF8D057; // 248, 208, 87

} // namespace

class CursorToolTipTest : public FactoryFixture
{
  protected:
    // Every test here can set a cursor to "cursor": a solid green 8 x 8 picture the fake services
    // hand out on request.
    void SetUp() override
    {
        FactoryFixture::SetUp();
        services->AddImage("cursor", 8, 8, kGreen);
    }

    // The caller holds a reference to the made cursor and must give it back with ReleaseCursor;
    // the expectation fails if "cursor" is not registered.
    ICursor* MakeCursor()
    {
        ICursor* cursor = factory->CreateCursor();
        EXPECT_TRUE(cursor->SetImage("cursor"));
        return cursor;
    }

    // Sets the position the fake services report and tells the factory of the move, so code that
    // asks for the pointer and code that is told of it see the same point.
    void MovePointer(int x, int y)
    {
        services->pointer = VOPoint(x, y);
        factory->PointerMove(x, y);
    }
};

TEST_F(CursorToolTipTest, AnObjectsCursorReplacesTheSystemCursorWhileOverIt)
{
    ICursor* cursor = MakeCursor();
    IRectVO* box = MakeBox(10, 10, 20, 20, 0, VOColor(0, 0, 0));
    box->SetCursor(cursor);
    factory->ReleaseCursor(cursor); // the object keeps its own reference

    MovePointer(15, 15);
    EXPECT_EQ(factory->GetActiveCursor(), cursor);
    DrawFrame();
    // The 8 x 8 cursor is drawn with its top left at the pointer: at (15, 15) it covers 15 to 22,
    // so (22, 22) is green and (23, 23) is the black box beneath.
    EXPECT_EQ(Pixel(15, 15), kGreen);
    EXPECT_EQ(Pixel(22, 22), kGreen);
    EXPECT_EQ(Pixel(23, 23), kBlack);
    MovePointer(17, 15); // within the object: the cursor follows
    DrawFrame();
    EXPECT_EQ(Pixel(15, 15), kBlack) << "the old cursor area is repainted";
    EXPECT_EQ(Pixel(17, 15), kGreen);

    MovePointer(100, 100);
    // No default cursor is set, so outside every object no drawn cursor is active.
    EXPECT_EQ(factory->GetActiveCursor(), nullptr);
    // Hidden once on entering, shown once on leaving: never repeated.
    EXPECT_EQ(services->cursorCalls, (std::vector<bool>{false, true}));
    factory->ReleaseVO(box);
}

TEST_F(CursorToolTipTest, TheDefaultCursorAppliesWhereNoObjectHasOne)
{
    ICursor* cursor = MakeCursor();
    // A default cursor becomes active at once, before any pointer move.
    factory->SetDefaultCursor(cursor);
    EXPECT_EQ(factory->GetActiveCursor(), cursor);
    IRectVO* box = MakeBox(10, 10, 20, 20);
    MovePointer(15, 15);
    MovePointer(100, 100);
    EXPECT_EQ(factory->GetActiveCursor(), cursor);
    // With the default drawing a cursor everywhere, the system cursor is hidden once and never
    // shown again while passing over the box.
    EXPECT_EQ(services->cursorCalls, (std::vector<bool>{false}));
    factory->SetDefaultCursor(nullptr);
    EXPECT_EQ(factory->GetActiveCursor(), nullptr);
    factory->ReleaseCursor(cursor);
    factory->ReleaseVO(box);
}

TEST_F(CursorToolTipTest, TooltipFollowsThePointerBesideTheCursorAndGoesOnLeave)
{
    IToolTip* tip = factory->CreateToolTip();
    // A 30 x 10 tooltip, so its drawn area is easy to bound in pixels below.
    tip->SetSize(30, 10);
    IRectVO* box = MakeBox(10, 10, 100, 100, 0, VOColor(0, 0, 0));
    box->SetToolTip(tip);
    factory->ReleaseToolTip(tip);

    MovePointer(20, 20);
    DrawFrame();
    // Without a drawn cursor the box sits 16, 16 beyond the pointer; an empty
    // text draws only the background.
    EXPECT_EQ(Pixel(36, 36), kTipBack);
    // Pointer (20, 20) plus 16 puts the tip at (36, 36); 30 x 10 pixels reach (65, 45).
    EXPECT_EQ(Pixel(65, 45), kTipBack);
    EXPECT_EQ(Pixel(35, 35), kBlack);
    MovePointer(30, 20);
    DrawFrame();
    EXPECT_EQ(Pixel(36, 36), kBlack) << "the old tooltip area is repainted";
    // Pointer at (30, 20) moves the tip to (46, 36).
    EXPECT_EQ(Pixel(46, 36), kTipBack);

    MovePointer(200, 200);
    // (200, 200) lies outside the box's 10 to 109 range, so the tooltip is no longer shown.
    EXPECT_EQ(factory->GetShownToolTip(), nullptr);
    DrawFrame();
    EXPECT_EQ(Pixel(46, 36), kBlack);
    factory->ReleaseVO(box);
}

TEST_F(CursorToolTipTest, ReleasingTheHoveredObjectTakesItsTooltipAndCursorAway)
{
    IToolTip* tip = factory->CreateToolTip();
    ICursor* cursor = MakeCursor();
    IRectVO* box = MakeBox(10, 10, 100, 100);
    box->SetToolTip(tip);
    box->SetCursor(cursor);
    factory->ReleaseToolTip(tip);
    factory->ReleaseCursor(cursor);
    MovePointer(20, 20);
    // The checks after the release mean something only if the tooltip was shown first.
    ASSERT_EQ(factory->GetShownToolTip(), tip);
    factory->ReleaseVO(box);
    EXPECT_EQ(factory->GetShownToolTip(), nullptr);
    EXPECT_EQ(factory->GetActiveCursor(), nullptr);
    DrawFrame(); // nothing dangles
    // The release gives the system cursor back, once, as leaving the object would.
    EXPECT_EQ(services->cursorCalls, (std::vector<bool>{false, true}));
}

} // namespace ControlsTest
