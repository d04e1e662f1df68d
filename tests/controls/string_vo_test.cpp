// String and link: sizes, shadows, clicks, and text placed on its top-left with the game's fonts.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/link_vo.h"
#include "controls/rect_vo.h"
#include "controls/string_vo.h"

namespace KindsTest
{
namespace
{

// Every font the game draws with.
const char* const kGameFonts[] = {
    "fonts/ArtNouveau-Bistro26Bold.txt",
    "fonts/GiddyupStd26.txt",
    "fonts/MonotypeCorsiva14Italics.txt",
    "fonts/Pristina18.txt",
    "fonts/Sylfaen19Bold.txt",
    "fonts/Sylfaen20.txt",
    "fonts/a_BosaNova14.txt",
    "fonts/a_BosaNova20.txt",
};

constexpr std::uint32_t kBlack = 0xFF000000u;

class StringTest : public KindsFixture
{
  protected:
    IStringVO* MakeString(IFont* font, const std::string& text, int x, int y)
    {
        IStringVO* line = factory->CreateStringVO();
        line->SetFont(font);
        line->SetText(text);
        line->SetPosition(x, y);
        line->SetVisible(true);
        return line;
    }

    // The smallest rect holding every pixel that is not black.
    VORect NonBlackBounds() const
    {
        return BoundsOf([](std::uint32_t pixel) { return pixel != kBlack; });
    }

    // The smallest rect holding every pixel brighter than mid-grey.
    VORect BrightBounds() const
    {
        return BoundsOf([](std::uint32_t pixel)
                        { return ((pixel >> 16) & 0xFF) > 128 && ((pixel >> 8) & 0xFF) > 128; });
    }

    template <typename Test> VORect BoundsOf(Test&& test) const
    {
        int left = screen->GetWidth(), top = screen->GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < screen->GetHeight(); ++y)
        {
            for (int x = 0; x < screen->GetWidth(); ++x)
            {
                if (test(Pixel(x, y)))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return right < 0 ? VORect() : VORect(left, top, right - left + 1, bottom - top + 1);
    }
};

TEST_F(StringTest, SizeFollowsFontAndTextAndIgnoresSetSize)
{
    IFont* font = BlockFontHandle();
    IStringVO* line = factory->CreateStringVO();
    line->SetText("abc");
    EXPECT_EQ(line->GetSize(), VOSize(0, 0)) << "no font, no size";
    line->SetFont(font);
    EXPECT_EQ(line->GetSize(), VOSize(30, kBlockHeight));
    line->SetText("abcd");
    EXPECT_EQ(line->GetSize(), VOSize(42, kBlockHeight + 4));
    line->SetSize(5, 5);
    EXPECT_EQ(line->GetSize(), VOSize(42, kBlockHeight + 4));
    line->SetTextOnly("a");
    EXPECT_EQ(line->GetText(), "a");
    EXPECT_EQ(line->GetSize(), VOSize(42, kBlockHeight + 4));
}

TEST_F(StringTest, DrawsTheShadowUnderTheTextAndErasesALongerOldText)
{
    IStringVO* line = MakeString(BlockFontHandle(), "abc", 20, 30);
    line->SetShadow(true);
    line->SetShadowOffset(2, 3);
    line->SetShadowColor(VOColor(50, 50, 50));
    line->SetColor(VOColor(255, 255, 0));
    ClearScreen(kBlack);
    DrawFrame();
    EXPECT_EQ(InkBounds(Opaque(VOColor(255, 255, 0))), VORect(21, 30, 28, kBlockAscent));
    EXPECT_EQ(Pixel(21 + 28 + 1, 30 + kBlockAscent + 2), Opaque(VOColor(50, 50, 50)))
        << "the shadow's last block, right of and below the text";

    line->SetText("a");
    DrawFrame();
    EXPECT_EQ(NonBlackBounds(), VORect(21, 30, 10, kBlockAscent + 3)) << "only 'a' and its shadow";
}

// A text set without a repaint shows at the next repaint, and the letters of
// the old one are erased then, even where a neighbour's repaint drew the new
// text over them in between.
TEST_F(StringTest, TextSetWithoutARepaintLeavesNothingOfTheOldOne)
{
    IStringVO* line = MakeString(BlockFontHandle(), "abcdef", 20, 30);
    ClearScreen(kBlack);
    DrawFrame();
    line->SetTextOnly("a");
    IRectVO* passing = MakeBox(40, 25, 5, 5, 1, VOColor(0, 255, 0));
    DrawFrame();
    factory->ReleaseVO(passing);
    line->SetColor(VOColor(255, 0, 0));
    DrawFrame();
    EXPECT_EQ(NonBlackBounds(), VORect(21, 30, 8, kBlockAscent));
}

TEST_F(StringTest, LinksOpenTheirTargetOnlyWhenEnabledAndSet)
{
    ILinkVO* link = factory->CreateLinkVO();
    link->SetFont(BlockFontHandle());
    link->SetText("site");
    EXPECT_EQ(link->GetSize(), VOSize(40, kBlockHeight));
    link->SetPosition(10, 10);
    link->SetVisible(true);
    ControlsTest::LogObserver observer;
    link->AddMouseObserver(&observer);

    ClickAt(15, 15);
    EXPECT_TRUE(services->opened.empty()) << "no target";
    const std::string id = std::to_string(link->GetId());
    EXPECT_NE(std::find(observer.log.begin(), observer.log.end(), id + " down 0"),
              observer.log.end())
        << "the observers still hear of the click";

    link->SetTarget("https://example.org/");
    ClickAt(15, 15);
    link->SetEnabled(false);
    ClickAt(15, 15);
    EXPECT_EQ(services->opened, std::vector<std::string>{"https://example.org/"});
}

TEST_F(StringTest, ALinkTakesItsHoverColourWhileThePointerIsOverIt)
{
    ILinkVO* link = factory->CreateLinkVO();
    link->SetFont(BlockFontHandle());
    link->SetText("ab");
    link->SetHoverColor(VOColor(0, 255, 0));
    link->SetPosition(10, 10);
    link->SetVisible(true);
    DrawFrame();
    EXPECT_EQ(Pixel(11, 11), Opaque(VOColor(255, 255, 255)));
    MoveTo(12, 12);
    DrawFrame();
    EXPECT_EQ(Pixel(11, 11), Opaque(VOColor(0, 255, 0)));
    MoveTo(200, 200);
    DrawFrame();
    EXPECT_EQ(Pixel(11, 11), Opaque(VOColor(255, 255, 255)));
}

TEST_F(StringTest, RectStylesOutlineFillOrDrawNothing)
{
    IRectVO* rect = factory->CreateRectVO();
    rect->SetPosition(10, 10);
    rect->SetVisible(true);
    DrawFrame();
    const std::uint32_t white = Opaque(VOColor(255, 255, 255));
    EXPECT_EQ(Pixel(10, 10), white);
    EXPECT_EQ(Pixel(30, 30), white) << "the outline covers the far corner";
    EXPECT_EQ(Pixel(20, 20), kBlack);
    rect->SetStyle(IRectVO::kStyleFilled);
    DrawFrame();
    EXPECT_EQ(CountPixels(VORect(10, 10, 20, 20), white), 400);
    EXPECT_EQ(Pixel(30, 30), kBlack) << "the old outline's corner is repainted";
    rect->SetStyle(2);
    DrawFrame();
    EXPECT_EQ(CountPixels(VORect(10, 10, 21, 21), kBlack), 21 * 21);
}

// The game's fonts: a text placed at a top-left has its pen one ascent below
// the top, so the letters sit in the line box from the top down (not a
// descent lower), and changing the text erases every pixel the old one painted.
TEST_F(StringTest, GameFontsSitInTheirLineBoxAndLeaveNothingBehind)
{
    if (!OpenGameData())
    {
        GTEST_SKIP() << "the game data package is not built";
    }
    screen = std::make_unique<Lumo::MemoryImage>(1400, 120);
    std::string printable;
    for (int code = 0x20; code < 0x7F; ++code)
    {
        printable += static_cast<char>(code);
    }
    for (const char* name : kGameFonts)
    {
        SCOPED_TRACE(name);
        IFont* font = LoadFont(name);
        ASSERT_NE(font, nullptr);
        Lumo::ImageFont metrics(name, LoadLayerImage);
        IStringVO* line = MakeString(font, "H", 30, 40);
        ClearScreen(kBlack);
        DrawFrame();
        // The letters' own layer is white; the soft shadow under them is dark.
        const VORect letter = BrightBounds();
        // Script faces let 'H' dip a little below the baseline; every font's
        // descent (4 pixels and more) is larger than that.
        EXPECT_NEAR(letter.y + letter.height, 40 + metrics.GetAscent(), 3)
            << "'H' stands on the baseline one ascent below the top";
        line->SetText("Hg");
        DrawFrame();
        const VORect letters = BrightBounds();
        EXPECT_GE(letters.y, 40);
        EXPECT_LE(letters.y + letters.height, 40 + font->GetHeight() + 2) << "the tail of 'g' too";

        line->SetText(printable);
        DrawFrame();
        line->SetText("");
        DrawFrame();
        EXPECT_EQ(NonBlackBounds(), VORect()) << "every glyph of the old text erased";
        factory->ReleaseVO(line);
    }
}

} // namespace
} // namespace KindsTest
