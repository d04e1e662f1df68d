// Tests of image data: creation, flags, run-length data, native data, palettizing and the screen image.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/dd_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "tests/framework/graphics_test_support.h"

namespace Lumo
{
namespace
{

using GraphicsTest::Filled;
using GraphicsTest::FromPixels;
using GraphicsTest::PixelsOf;

// A valid size starts with all-zero pixels. A negative width, a zero height, and a width of 1 <<
// 20 are all refused and leave an empty image with no bits.
TEST(GraphicsImageTest, CreateGivesTransparentPixelsOrNothing)
{
    MemoryImage image(3, 2);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(PixelsOf(image), std::vector<std::uint32_t>(6, 0u));
    for (const auto& [width, height] : {std::pair{-1, 5}, std::pair{5, 0}, std::pair{1 << 20, 2}})
    {
        MemoryImage refused(width, height);
        EXPECT_EQ(refused.GetWidth(), 0);
        EXPECT_EQ(refused.GetBits(), nullptr);
        EXPECT_TRUE(refused.HasTransparency()) << "an image without pixels counts as transparent";
        // Drawing through Graphics into a refused image must do nothing, even though the fill
        // rectangle is larger than any of the requested sizes.
        Graphics g(&refused);
        g.FillRect(0, 0, 10, 10);
    }
}

// HasTransparency follows any alpha of 0, and HasPartialAlpha follows any alpha strictly between 0
// and 255. For example, 0xFE gives partial only, and 0x01 together with 0x00 gives both.
TEST(GraphicsImageTest, FlagsFollowTheAlphaValues)
{
    struct Case
    {
        std::vector<std::uint32_t> pixels;
        bool transparency;
        bool partial;
    };
    const Case cases[] = {
        {{0xFF000000u, 0xFFFFFFFFu}, false, false},
        {{0xFF000000u, 0x00FFFFFFu}, true, false},
        {{0xFE000000u, 0xFFFFFFFFu}, false, true},
        {{0x01000000u, 0x00000000u}, true, true},
    };
    for (const Case& c : cases)
    {
        MemoryImage image = FromPixels(2, 1, c.pixels);
        EXPECT_EQ(image.HasTransparency(), c.transparency);
        EXPECT_EQ(image.HasPartialAlpha(), c.partial);
        // Once the image is palettized, the flags are worked out from the colour table and must
        // give the same answer as the bits.
        ASSERT_TRUE(image.Palettize());
        EXPECT_EQ(image.HasTransparency(), c.transparency) << "from the colour table";
    }
}

// BitsChanged raises the change count and recomputes the flags from the pixels, so one pixel at
// alpha 0x80 turns partial alpha on.
TEST(GraphicsImageTest, ChangedBitsRefreshFlagsUnlessForced)
{
    MemoryImage image = Filled(2, 2, 0xFFFFFFFFu);
    EXPECT_FALSE(image.HasTransparency());
    const int before = image.GetBitsChangedCount();
    image.GetBits()[3] = 0x80000000u;
    image.BitsChanged();
    EXPECT_GT(image.GetBitsChangedCount(), before);
    EXPECT_TRUE(image.HasPartialAlpha());

    // After SetImageMode forces both flags off, BitsChanged no longer recomputes them, so even a
    // fully transparent pixel leaves them false.
    image.SetImageMode(false, false);
    image.GetBits()[0] = 0;
    image.BitsChanged();
    EXPECT_FALSE(image.HasTransparency());
    EXPECT_FALSE(image.HasPartialAlpha());
}

// Each entry of the alpha table counts the pixels from that one to the end of its row that fall in
// the same class: alpha 0, alpha 255, or anything else. Row two's 0x80, 0x40, 0x01 and 0xFE are
// all partial, which gives 4, 3, 2, 1.
TEST(GraphicsImageTest, RunLengthsCountDownWithinEachRow)
{
    const std::vector<std::uint32_t> pixels = {
        0x00000000u, 0x00FFFFFFu, 0xFF000000u, 0xFF123456u, 0xFFFFFFFFu, 0x80FFFFFFu, 0x00000000u,
        0x80000000u, 0x40000000u, 0x01000000u, 0xFE000000u, 0x00000000u, 0xFF000000u, 0xFF000000u,
    };
    MemoryImage image = FromPixels(7, 2, pixels);
    const std::uint8_t* alpha = image.GetRLAlphaData();
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(std::vector<int>(alpha, alpha + 14),
              (std::vector<int>{2, 1, 3, 2, 1, 1, 1, /**/ 4, 3, 2, 1, 1, 2, 1}));
    // The additive table groups pixels by whether their colour bytes are all zero, whatever the
    // alpha. Row two is all zero colour, so it counts 7 down to 1.
    const std::uint8_t* additive = image.GetRLAdditiveData();
    ASSERT_NE(additive, nullptr);
    EXPECT_EQ(std::vector<int>(additive, additive + 14),
              (std::vector<int>{1, 1, 1, 3, 2, 1, 1, /**/ 7, 6, 5, 4, 3, 2, 1}));

    // A one-pixel-wide column: runs stop at each row's end, even where the next row starts in the
    // same class.
    MemoryImage column = FromPixels(1, 3, {0u, 0u, 0xFF000000u});
    const std::uint8_t* narrow = column.GetRLAlphaData();
    EXPECT_EQ(std::vector<int>(narrow, narrow + 3), (std::vector<int>{1, 1, 1}));

    // Counts are capped at 255. In a 300-pixel row, index 45 still has 255 pixels left, so index
    // 46 is the first entry below the cap, at 254.
    MemoryImage wide(300, 1);
    const std::uint8_t* capped = wide.GetRLAlphaData();
    EXPECT_EQ(capped[0], 255);
    EXPECT_EQ(capped[44], 255);
    EXPECT_EQ(capped[45], 255);
    EXPECT_EQ(capped[46], 254);
    EXPECT_EQ(capped[299], 1);
}

// The cached table is rebuilt after BitsChanged. The partial middle pixel splits the opaque run,
// so the first entry drops from 3 to 1.
TEST(GraphicsImageTest, RunLengthsAreRebuiltAfterAChange)
{
    MemoryImage image = Filled(3, 1, 0xFF000000u);
    EXPECT_EQ(image.GetRLAlphaData()[0], 3);
    image.GetBits()[1] = 0x80000000u;
    image.BitsChanged();
    EXPECT_EQ(image.GetRLAlphaData()[0], 1);
}

// The default PixelFormat keeps the 0xAARRGGBB layout, and an opaque pixel comes out unchanged.
TEST(GraphicsImageTest, NativeDataIsPremultipliedIntoTheDisplayLayout)
{
    MemoryImage image = FromPixels(2, 1, {0x80FF8000u, 0xFF102030u});
    const std::uint32_t* native = image.GetNativeAlphaData(PixelFormat{});
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native[0], 0x80804000u); // 255 * 129 / 256 = 128, 128 * 129 / 256 = 64
    EXPECT_EQ(native[1], 0xFF102030u);
    // Red moves to the low byte and blue to bits 16 to 23. The premultiplied red 0x80, green 0x40
    // and blue 0 therefore pack as 0x80004080.
    PixelFormat swapped;
    swapped.redMask = 0x000000FFu;
    swapped.redShift = 0;
    swapped.blueMask = 0x00FF0000u;
    swapped.blueShift = 16;
    EXPECT_EQ(image.GetNativeAlphaData(swapped)[0], 0x80004080u);
}

TEST(GraphicsImageTest, PalettizeKeepsThePixelsWhileFewColoursAreUsed)
{
    // Uses i % 200 grey levels, which makes 200 distinct colours, all at alpha 0x80. The
    // 300-colour image below is refused, so the limit lies between those two counts.
    std::vector<std::uint32_t> pixels(16 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i % 200) * 0x010101u;
    }
    MemoryImage image = FromPixels(16, 16, pixels);
    ASSERT_TRUE(image.Palettize());
    EXPECT_TRUE(image.IsPalettized());
    // Palettizing drops the bits; PeekBits reports them without unpacking the table.
    EXPECT_EQ(image.PeekBits(), nullptr);

    // A palettized image draws exactly like its bits.
    MemoryImage original = FromPixels(16, 16, pixels);
    // Both targets start from the same opaque colour, so the half-transparent pixels blend over it
    // identically whether they come from the table or from the bits.
    MemoryImage fromTable = Filled(20, 20, 0xFF336699u);
    MemoryImage fromBits = Filled(20, 20, 0xFF336699u);
    Graphics(&fromTable).DrawImage(&image, 2, 3);
    Graphics(&fromBits).DrawImage(&original, 2, 3);
    EXPECT_TRUE(GraphicsTest::PixelsEqual("palettized_blit", fromTable, PixelsOf(fromBits)));
    EXPECT_TRUE(image.IsPalettized()) << "drawing from the table does not unpack it";

    // Reading the pixels through PixelsOf unpacks the table back into bits, so the image is no
    // longer palettized afterwards.
    EXPECT_EQ(PixelsOf(image), pixels);
    EXPECT_FALSE(image.IsPalettized());

    std::vector<std::uint32_t> many(300);
    for (std::size_t i = 0; i < many.size(); ++i)
    {
        many[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    }
    MemoryImage colourful = FromPixels(300, 1, many);
    // A refused Palettize leaves the image's bits exactly as they were.
    EXPECT_FALSE(colourful.Palettize());
    EXPECT_EQ(PixelsOf(colourful), many);
}

// The copy constructor duplicates both the pixel storage and the AnimInfo it owns, so later
// changes to the copy leave the original untouched.
TEST(GraphicsImageTest, CopiesAreDeep)
{
    MemoryImage image = Filled(2, 2, 0xFF010203u);
    image.animInfo = std::make_unique<AnimInfo>();
    image.animInfo->frameDelayMs = 40;
    MemoryImage copy(image);
    copy.GetBits()[0] = 0;
    copy.animInfo->frameDelayMs = 80;
    EXPECT_EQ(image.GetBits()[0], 0xFF010203u);
    EXPECT_EQ(image.animInfo->frameDelayMs, 40);
}

TEST(GraphicsImageTest, ScreenImageIsOpaqueAndCountsLocks)
{
    // A screen surface starts borrowed, opaque and black.
    DDImage screen;
    screen.SetSurface(8, 4);
    EXPECT_TRUE(screen.IsSurfaceBorrowed());
    EXPECT_FALSE(screen.HasTransparency());
    EXPECT_EQ(PixelsOf(screen), std::vector<std::uint32_t>(32, 0xFF000000u));
    // Locks nest and are counted, and an unlock at a count of zero leaves the count at zero.
    ASSERT_TRUE(screen.LockSurface());
    ASSERT_TRUE(screen.LockSurface());
    EXPECT_EQ(screen.GetLockCount(), 2);
    screen.UnlockSurface();
    screen.UnlockSurface();
    screen.UnlockSurface(); // one unlock too many changes nothing
    EXPECT_EQ(screen.GetLockCount(), 0);

    // An image with transparent pixels is drawn by blending in memory.
    DDImage layer(nullptr, 2, 1);
    Graphics g(&layer);
    g.SetColor(Color(255, 0, 0, 128));
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(layer.GetBits()[0], 0x80FE0000u);
    EXPECT_EQ(layer.GetBits()[1], 0u);
}

// The screen drawn straight into memory a display lends: the picture moves
// there whole, drawing lands there, a copy owns its pixels, and taking the
// loan back never reads the lent memory, which may be gone by then.
TEST(GraphicsImageTest, ScreenDrawsIntoLentMemoryAndGivesItBackUnread)
{
    // The screen is filled blue first, so the lent buffer must receive that whole picture when the
    // loan starts.
    DDImage screen;
    screen.SetSurface(4, 2);
    Graphics blue(&screen);
    blue.SetColor(Color(0, 0, 255));
    blue.FillRect(0, 0, 4, 2);
    // The prefill differs from every colour drawn here, so the comparison shows that all eight
    // words were overwritten.
    auto lent = std::make_unique<std::vector<std::uint32_t>>(8, 0xDEADBEEFu);
    screen.DrawIntoLentPixels(lent->data());
    EXPECT_EQ(screen.GetLentPixels(), lent->data());
    EXPECT_EQ(*lent, std::vector<std::uint32_t>(8, 0xFF0000FFu));

    Graphics g(&screen);
    g.SetColor(Color(255, 0, 0));
    // Covers pixels 1 and 2 of the first row and lands directly in the lent buffer; pixel 3 keeps
    // the blue.
    g.FillRect(1, 0, 2, 1);
    EXPECT_EQ((*lent)[1], 0xFFFF0000u);
    EXPECT_EQ((*lent)[3], 0xFF0000FFu);
    // The copy gets its own pixels with the same contents and no loan.
    DDImage copy(screen);
    EXPECT_EQ(copy.GetLentPixels(), nullptr);
    EXPECT_EQ(PixelsOf(copy), *lent);

    // Freeing the buffer before ReturnLentPixels makes any read of the lent memory touch freed
    // storage.
    lent.reset(); // the display took its memory away
    screen.ReturnLentPixels();
    EXPECT_EQ(screen.GetLentPixels(), nullptr);
    // After the loan is returned, the screen shows opaque black, not the last picture drawn into
    // the lent memory.
    EXPECT_EQ(PixelsOf(screen), std::vector<std::uint32_t>(8, 0xFF000000u));
    EXPECT_FALSE(screen.HasTransparency());
}

} // namespace
} // namespace Lumo
