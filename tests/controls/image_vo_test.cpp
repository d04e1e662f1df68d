// Image: stretched and turned drawing, the partial repaint, and the image cache's uses.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/image_vo.h"

#include <functional>

namespace KindsTest
{
namespace
{

class ImageTest : public KindsFixture
{
  protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        // A picture whose every pixel tells where it came from.
        Lumo::MemoryImage picture(16, 16);
        std::uint32_t* bits = picture.GetBits();
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                // Red is x * 16 and green is y * 16, so source pixel (8, 8) is 0xFF808000 and
                // source pixel (15, 15) is 0xFFF0F000, the values the stretch test expects.
                bits[y * 16 + x] =
                    0xFF000000u | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16) << 8;
            }
        }
        picture.BitsChanged();
        services->images.emplace("gradient", picture);
        services->AddImage("red", 4, 4, 0xFFFF0000u);
        services->AddImage("blue", 4, 4, 0xFF0000FFu);
    }

    // Shows a picture at the given rect; the EXPECT_TRUE fails the test if the named file is not
    // among the images added in SetUp.
    IImageVO* MakeImage(const std::string& file, int x, int y, int width, int height)
    {
        IImageVO* image = factory->CreateImageVO();
        EXPECT_TRUE(image->SetImage(file, false));
        image->SetPosition(x, y);
        image->SetSize(width, height);
        image->SetVisible(true);
        return image;
    }

    // The screens after each step, drawn with dirty rects and then again, the
    // same steps replayed, with every frame drawn whole: they must agree.
    void ExpectRepaintsMatchFullRedraws(const std::function<void(int)>& step, int steps)
    {
        // One whole copy of the screen per step, taken from the dirty-rect pass.
        std::vector<std::vector<std::uint32_t>> partial;
        // Cleared once so that the dirty-rect pass starts from known pixels; the second pass draws
        // every frame whole and so needs no clear.
        ClearScreen(0xFF000000u);
        for (int i = 0; i < steps; ++i)
        {
            step(i);
            DrawFrame();
            partial.push_back(Screen());
        }
        // From here on each DrawFrame repaints everything. The steps are replayed from 0 on the
        // same objects, so each step must set an absolute state, as the SetPosition and
        // SetRotation steps below do.
        factory->SetRedrawEverything();
        for (int i = 0; i < steps; ++i)
        {
            step(i);
            DrawFrame();
            EXPECT_EQ(partial[static_cast<std::size_t>(i)], Screen()) << "after step " << i;
        }
    }

    std::vector<std::uint32_t> Screen() const
    {
        const std::uint32_t* bits = screen->PeekBits();
        // Copies width * height pixels, so a stored frame does not change with later draws.
        return std::vector<std::uint32_t>(bits, bits + screen->GetWidth() * screen->GetHeight());
    }
};

TEST_F(ImageTest, TheSourceRectIsStretchedIntoTheObjectsRect)
{
    IImageVO* image = MakeImage("gradient", 10, 10, 32, 32);
    // An 8 x 8 source rect on a 32 x 32 object gives each source pixel 4 x 4 screen pixels: screen
    // (10, 10) shows source (8, 8), and (41, 41), the object's last pixel at 10 + 32 - 1, shows
    // source (15, 15).
    image->SetImageRect(VORect(8, 8, 8, 8));
    DrawFrame();
    EXPECT_EQ(Pixel(10, 10), 0xFF808000u) << "source (8, 8)";
    EXPECT_EQ(Pixel(41, 41), 0xFFF0F000u) << "source (15, 15)";
    EXPECT_EQ(image->GetImageRect(), VORect(8, 8, 8, 8));
    EXPECT_EQ(image->GetImageName(), "gradient");
}

TEST_F(ImageTest, WithoutAPictureTheRectIsFilledWithTheColour)
{
    IImageVO* image = factory->CreateImageVO();
    image->SetPosition(5, 5);
    image->SetColor(VOColor(1, 2, 3));
    image->SetVisible(true);
    DrawFrame();
    // No size was set, so the object keeps its 20 x 20 default, and all 400 pixels take the opaque
    // colour.
    EXPECT_EQ(CountPixels(VORect(5, 5, 20, 20), Opaque(VOColor(1, 2, 3))), 400) << "20 x 20";
    // The failed load returns false and leaves the size as it was.
    EXPECT_FALSE(image->SetImage("missing", true));
    EXPECT_EQ(image->GetSize(), VOSize(20, 20));
}

TEST_F(ImageTest, SetImageGivesBackTheOldCacheEntry)
{
    IImageVO* first = MakeImage("red", 0, 0, 4, 4);
    IImageVO* second = MakeImage("red", 10, 0, 4, 4);
    int red = factory->LoadImage("red");
    // The index is copied before red is handed to ReleaseImage, so the lookups after the release
    // still have it.
    const int redIndex = red;
    // Each object holds one use of the cache entry and the LoadImage probe adds another, giving 3.
    EXPECT_EQ(factory->GetImageUses(redIndex), 3) << "two objects and this probe";

    ASSERT_TRUE(first->SetImage("blue", true));
    // Moving first to blue gives back its use of red: 3 drops to 2.
    EXPECT_EQ(factory->GetImageUses(redIndex), 2);
    ASSERT_TRUE(first->SetImage("blue", true)) << "the same file again";
    int blue = factory->LoadImage("blue");
    // Setting blue a second time on the same object takes no second use, so the count is only the
    // object's use plus the probe's.
    EXPECT_EQ(factory->GetImageUses(blue), 2) << "one for the object, one for this probe";
    EXPECT_FALSE(first->SetImage("missing", true));
    EXPECT_EQ(first->GetImageName(), "blue") << "a failed load keeps the picture";

    factory->ReleaseVO(second);
    // Only the probe's use of red is left once second is released.
    EXPECT_EQ(factory->GetImageUses(redIndex), 1);
    factory->ReleaseImage(red);
    // The probe held the last use, so the entry is gone and its index finds nothing.
    EXPECT_EQ(factory->GetImage(redIndex), nullptr) << "deleted with its last use";
    factory->ReleaseImage(blue);
}

// A box moving over a stretched picture: the picture is repainted only where
// the box was and is, and those parts look exactly as a full redraw.
TEST_F(ImageTest, APartialRepaintOfAStretchedPictureMatchesAFullRedraw)
{
    // A 16 x 16 picture stretched over 100 x 60, so every repainted part must be sampled the same
    // way as in a whole frame.
    MakeImage("gradient", 10, 10, 100, 60);
    IRectVO* box = MakeBox(20, 20, 12, 12, 1, VOColor(9, 9, 9));
    // The box moves 13 right and 3 down per step, from (20, 25) to (85, 40) at step 5, so with its
    // 12 x 12 size it stays inside the picture's rect of 10..110 by 10..70.
    ExpectRepaintsMatchFullRedraws(
        [&](int step) { box->SetPosition(20 + 13 * step, 25 + step * 3); }, 6);
}

TEST_F(ImageTest, APartialRepaintOfATurnedPictureMatchesAFullRedraw)
{
    IImageVO* image = MakeImage("gradient", 60, 60, 16, 16);
    // The turn is about (8, 8), the middle of the 16 x 16 picture, so its corners reach outside
    // the unturned rect and the repaint must cover them too.
    image->SetRotation(0.5, VOPoint(8, 8));
    IRectVO* box = MakeBox(50, 50, 10, 10, 1, VOColor(9, 9, 9));
    // The box walks 5 right and 2 down per step across the turned picture placed at 60..76.
    ExpectRepaintsMatchFullRedraws(
        [&](int step) { box->SetPosition(52 + 5 * step, 55 + step * 2); }, 5);
}

// Turning the picture further leaves nothing of the old turn behind.
TEST_F(ImageTest, TurningRepaintsTheAreaOfTheOldTurn)
{
    IImageVO* image = MakeImage("gradient", 60, 60, 16, 16);
    // The last step turns back to 0.0, so that frame must also wipe what the 1.4 turn painted
    // outside the plain rect.
    const double angles[] = {0.0, 0.3, 0.9, 1.4, 0.0};
    ExpectRepaintsMatchFullRedraws(
        [&](int step) { image->SetRotation(angles[step], VOPoint(8, 8)); }, 5);
}

} // namespace
} // namespace KindsTest
