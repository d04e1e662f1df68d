// Tests of the Graphics state: defaults, the state stack, copies, translation and clipping.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "graphics_test_support.h"

#include <algorithm>
#include <limits>

namespace Lumo
{
namespace
{

// A zero alpha byte becomes 255 while any other alpha is kept. ToInt writes the alpha back, so a
// packed value survives Color(packed).ToInt() only when its alpha byte is non-zero.
TEST(GraphicsColorTest, UnpacksPackedValues)
{
    struct Case
    {
        std::uint32_t packed;
        Color expected;
    };
    const Case cases[] = {
        {0x00FF0000u, Color(255, 0, 0, 255)}, // no alpha byte: opaque
        {0x80FF0000u, Color(255, 0, 0, 128)},        {0x01000000u, Color(0, 0, 0, 1)},
        {0x00123456u, Color(0x12, 0x34, 0x56, 255)}, {0xFFFFFFFFu, Color::White()},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Color(c.packed), c.expected) << std::hex << c.packed;
    }
    EXPECT_EQ(Color(), Color(0, 0, 0, 255));
    EXPECT_EQ(Color(1, 2, 3).alpha, 255);
    EXPECT_EQ(Color(0x12, 0x34, 0x56, 0x78).ToInt(), 0x78123456u);
}

// Rects are x, y, width, height. Clipping (5, 6, 10, 10) to (0, 0, 10, 10) ends at 10 on both
// axes, which gives width 5 and height 4. Rects that only touch along an edge give an empty
// overlap.
TEST(GraphicsRectTest, IntersectionIsTheOverlap)
{
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersection(Rect(5, 6, 10, 10)), Rect(5, 6, 5, 4));
    EXPECT_TRUE(Rect(0, 0, 10, 10).Intersection(Rect(10, 0, 5, 5)).IsEmpty());
    EXPECT_TRUE(Rect(0, 0, 0, 10).IsEmpty());
}

// An empty result keeps the negative size it works out to. In the third case, kMin plus kMax ends
// at -1, which gives (0, 0, -1, -1). In the fourth case, the overlap runs from kMax to 64, so its
// width is 64 - kMax.
TEST(GraphicsRectTest, FarAwayRectsMeetWithoutOverflow)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case
    {
        Rect a;
        Rect b;
        Rect expected;
    };
    const Case cases[] = {
        // x + width passes the largest int: the overlap is still exact.
        {Rect(kMax - 600, 0, 2000, 10), Rect(kMax - 600, 0, 100, 10), Rect(kMax - 600, 0, 100, 10)},
        {Rect(0, kMax - 5, 10, 1000), Rect(0, 0, 10, kMax), Rect(0, kMax - 5, 10, 5)},
        {Rect(kMin, kMin, kMax, kMax), Rect(0, 0, 64, 48), Rect(0, 0, -1, -1)},
        {Rect(kMax, 0, kMax, 10), Rect(0, 0, 64, 48), Rect(kMax, 0, 64 - kMax, 10)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.Intersection(c.b), c.expected);
    }
    // The first rect contains a point even though its right edge would pass the largest int. The
    // second rect does not contain kMax, which a wrapped edge would have let in.
    EXPECT_TRUE(Rect(kMax - 1, 0, 100, 10).Contains(kMax - 1, 5));
    EXPECT_FALSE(Rect(kMin, 0, 10, 10).Contains(kMax, 5));
}

// ToPixel truncates toward zero (12.9 becomes 12 and -12.9 becomes -12). Anything too large,
// infinite or NaN becomes plus or minus kFarAwayPixels, and NaN takes the positive side.
TEST(GraphicsRectTest, FloatCoordinatesBecomePixelsHeldFarAway)
{
    const struct
    {
        double coordinate;
        int expected;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {3e9, kFarAwayPixels},
        {-3e9, -kFarAwayPixels},
        {1e300, kFarAwayPixels},
        {-std::numeric_limits<double>::infinity(), -kFarAwayPixels},
        {std::numeric_limits<double>::quiet_NaN(), kFarAwayPixels},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToPixel(c.coordinate), c.expected) << c.coordinate;
    }
}

// A picture thrown far off screen (or to no number at all) draws nothing
// through any translated call, instead of converting out of the int range.
TEST(GraphicsStateTest, DrawingTranslatedFarAwayLeavesTheImageAlone)
{
    // Every offset lies far outside the 64 by 48 image or is not a number at all, so every call
    // below must leave the black fill untouched.
    const float offsets[] = {3e9f,
                             -3e9f,
                             1e30f,
                             -1e30f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    MemoryImage picture = GraphicsTest::Filled(8, 8, 0xFFFF0000u);
    for (const float offset : offsets)
    {
        SCOPED_TRACE(offset);
        MemoryImage image = GraphicsTest::Filled(64, 48, 0xFF000000u);
        Graphics g(&image);
        g.SetColor(Color(0, 255, 0));
        g.TranslateF(offset, offset);
        g.FillRect(0, 0, 2000, 2000);
        g.DrawImage(&picture, 0, 0);
        g.DrawImageF(&picture, 1.5f, 1.5f);
        g.DrawImageMirror(&picture, 0, 0);
        g.DrawImageStretched(&picture, Rect(0, 0, 64, 48), Rect(0, 0, 8, 8));
        g.DrawImageRotatedF(&picture, 0.0f, 0.0f, 0.5, 4.0f, 4.0f);
        g.DrawLine(0, 0, 10, 10);
        const Point triangle[] = {{0, 0}, {40, 0}, {0, 40}};
        (void)g.PolyFill(triangle, 3);
        // Scaling after the far translation must not bring the picture back into view.
        g.SetScale(2.0f, 2.0f, 0.0f, 0.0f);
        g.DrawImage(&picture, 0, 0);
        // A clip given after the far translation lands outside the image, so intersecting it with
        // the clip leaves it empty.
        g.ClipRect(0, 0, 10, 10);
        EXPECT_TRUE(g.GetClipRect().IsEmpty());

        const std::uint32_t* bits = image.GetBits();
        EXPECT_TRUE(
            std::all_of(bits, bits + 64 * 48, [](std::uint32_t p) { return p == 0xFF000000u; }));
    }
}

// The defaults are a clip of the whole destination, opaque black, normal mode, colour codes on, no
// font and no translation.
TEST(GraphicsStateTest, DefaultsFollowTheDestination)
{
    MemoryImage image(40, 30);
    Graphics g(&image);
    EXPECT_EQ(g.GetDestImage(), &image);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 40, 30));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), DrawMode::Normal);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_FALSE(g.GetFastStretch());
    EXPECT_TRUE(g.GetColorCodes());
    EXPECT_EQ(g.GetFont(), nullptr);
    EXPECT_EQ(g.GetTransX(), 0.0f);

    // A Graphics without a destination has an empty clip, so drawing with it does nothing.
    Graphics nowhere;
    EXPECT_TRUE(nowhere.GetClipRect().IsEmpty());
    nowhere.FillRect(0, 0, 10, 10); // draws nothing, must not crash
}

TEST(GraphicsStateTest, PopRestoresTheWholePushedState)
{
    MemoryImage image(40, 30);
    Graphics g(&image);
    g.PopState(); // empty stack: nothing changes
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 40, 30));

    // The pushed state covers translation, clip, colour, draw mode, colorizing and fast stretch.
    // Pops undo the pushes in reverse order.
    g.PushState();
    g.Translate(5, 6);
    g.ClipRect(0, 0, 10, 10);
    g.SetColor(Color(1, 2, 3, 4));
    g.SetDrawMode(DrawMode::Additive);
    g.SetColorizeImages(true);
    g.SetFastStretch(true);
    g.PushState();
    g.Translate(1, 1);
    g.PopState();
    EXPECT_EQ(g.GetTransX(), 5.0f);
    // The clip is kept in destination coordinates: ClipRect(0, 0, 10, 10) after Translate(5, 6) is
    // stored as (5, 6, 10, 10).
    EXPECT_EQ(g.GetClipRect(), Rect(5, 6, 10, 10));
    g.PopState();
    EXPECT_EQ(g.GetTransX(), 0.0f);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 40, 30));
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), DrawMode::Normal);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_FALSE(g.GetFastStretch());
    g.PopState(); // stack empty again
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 40, 30));
}

// The copy takes the current translation and clip, but its state stack starts empty, so its
// PopState changes nothing.
TEST(GraphicsStateTest, CopyTakesTheStateButNotTheStack)
{
    MemoryImage image(40, 30);
    Graphics g(&image);
    g.Translate(3, 4);
    g.PushState();
    g.ClipRect(0, 0, 5, 5);
    Graphics copy(g);
    EXPECT_EQ(copy.GetClipRect(), Rect(3, 4, 5, 5));
    copy.PopState(); // the copy's stack is empty
    EXPECT_EQ(copy.GetClipRect(), Rect(3, 4, 5, 5));
    // Create returns a new Graphics on the heap that carries the current translation.
    std::unique_ptr<Graphics> created = g.Create();
    EXPECT_EQ(created->GetTransX(), 3.0f);
}

// ClipRect offsets its arguments by the translation and then intersects them with the current
// clip: (-5, -5, 100, 100) plus 10 becomes (5, 5, 100, 100), which meets the image at (5, 5, 35,
// 25).
TEST(GraphicsStateTest, ClipRectIsTranslatedAndOnlyNarrows)
{
    MemoryImage image(40, 30);
    Graphics g(&image);
    g.Translate(10, 10);
    g.ClipRect(-5, -5, 100, 100);
    EXPECT_EQ(g.GetClipRect(), Rect(5, 5, 35, 25));
    g.ClipRect(0, 0, 4, 4);
    EXPECT_EQ(g.GetClipRect(), Rect(10, 10, 4, 4));
    g.ClipRect(100, 100, 4, 4);
    EXPECT_TRUE(g.GetClipRect().IsEmpty());
    // SetClipRect replaces the clip, even an empty one, instead of narrowing it; translated by 10,
    // the call gives (0, 0, 15, 15).
    g.SetClipRect(-10, -10, 15, 15);
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 15, 15));
    // ClearClipRect goes back to the whole destination image.
    g.ClearClipRect();
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 40, 30));
}

} // namespace
} // namespace Lumo
