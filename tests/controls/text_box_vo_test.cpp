// Text box: word wrap, alignment, pages and where each page's lines are drawn.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/text_box_vo.h"

namespace KindsTest
{
namespace
{

const VOColor kInk(0, 0, 255);

class TextBoxTest : public KindsFixture
{
  protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        box = factory->CreateTextBoxVO();
        ASSERT_NE(box, nullptr);
        font = BlockFontHandle();
        box->SetPosition(10, 10);
    }

    // The rows of the box's screen area, one character a block: '#' where a
    // block of ink starts at that column, '.' elsewhere. Reads the pixel one
    // below each line's top at each block's left column + 1.
    std::vector<std::string> Rows(int lineCount, int columns)
    {
        std::vector<std::string> rows;
        const VORect rect = box->GetAbsoluteRect();
        for (int line = 0; line < lineCount; ++line)
        {
            std::string row;
            for (int column = 0; column < columns; ++column)
            {
                const int x = rect.x + column * kBlockAdvance + 1;
                const int y = rect.y + line * kBlockHeight + 1;
                row += Pixel(x, y) == Opaque(kInk) ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    ITextBoxVO* box = nullptr;
    IFont* font = nullptr;
};

struct WrapCase
{
    const char* name;
    int width;
    int alignment;
    std::string text;
    std::vector<std::string> rows;
};

// Blocks are 10 pixels wide, so a box of width 10 n holds n characters.
TEST_F(TextBoxTest, WrapsAtSpacesBreaksLongWordsAndAligns)
{
    const WrapCase cases[] = {
        {"fits on one line", 100, 0, "ab cd", {"##.##.....", ".........."}},
        {"wraps at the last space; the next line starts after it",
         50,
         0,
         "ab cd ef",
         {"##.##", "##...", "....."}},
        {"a word wider than the box is broken inside",
         40,
         0,
         "abcdefghij",
         {"####", "####", "##.."}},
        {"line feeds end lines, empty lines included",
         50,
         0,
         "ab\n\ncd",
         {"##...", ".....", "##..."}},
        {"centred", 60, 1, "ab", {"..##.."}},
        {"right aligned", 60, 2, "abc", {"...###"}},
        {"the last word wraps too", 50, 0, "abc defgh", {"###..", "#####"}},
    };
    for (const WrapCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        box->Clear();
        box->SetSize(row.width, kBlockHeight * 5);
        box->AddText(row.text, font, row.alignment, kInk);
        box->SetVisible(true);
        ClearScreen();
        DrawFrame();
        EXPECT_EQ(Rows(static_cast<int>(row.rows.size()), row.width / kBlockAdvance), row.rows);
        box->SetVisible(false);
    }
}

TEST_F(TextBoxTest, ParagraphsFollowEachOtherWithTheirOwnLook)
{
    box->SetSize(50, 100);
    box->AddText("ab", font, 0, kInk);
    box->AddText("cd", font, 2, VOColor(255, 0, 0));
    box->AddText("ignored", nullptr, 0, kInk);
    box->SetVisible(true);
    DrawFrame();
    EXPECT_EQ(Rows(3, 5), (std::vector<std::string>{"##...", ".....", "....."}));
    EXPECT_EQ(Pixel(10 + 31, 10 + kBlockHeight + 1), Opaque(VOColor(255, 0, 0)));
}

// The first line's top is the box's top: the pen sits one ascent lower.
TEST_F(TextBoxTest, TheFirstLineOfEveryPageStartsAtTheTopOfTheBox)
{
    box->SetSize(40, 2 * kBlockHeight);
    box->AddText("aaaa bbbb cccc dddd e", font, 0, kInk);
    box->SetVisible(true);
    DrawFrame();
    EXPECT_EQ(InkBounds(Opaque(kInk)), VORect(11, 10, 38, kBlockHeight + kBlockAscent))
        << "two lines: blocks from the box's top to the second line's baseline";

    ASSERT_TRUE(box->NextPage());
    ClearScreen(0);
    DrawFrame();
    EXPECT_EQ(InkBounds(Opaque(kInk)), VORect(11, 10, 38, kBlockHeight + kBlockAscent));
    ASSERT_TRUE(box->NextPage());
    ClearScreen(0);
    DrawFrame();
    EXPECT_EQ(InkBounds(Opaque(kInk)), VORect(11, 10, 8, kBlockAscent))
        << "the last page holds one 'e'";
}

TEST_F(TextBoxTest, PagesTurnForwardAndBackWithinTheText)
{
    box->SetSize(50, 2 * kBlockHeight);
    box->AddText("one\ntwo\nthree", font, 0, kInk);
    EXPECT_FALSE(box->HasPrevPage());
    EXPECT_TRUE(box->HasNextPage());
    EXPECT_TRUE(box->NextPage());
    EXPECT_FALSE(box->NextPage());
    EXPECT_TRUE(box->HasPrevPage());
    EXPECT_TRUE(box->PrevPage());
    EXPECT_FALSE(box->PrevPage());

    box->Clear();
    EXPECT_FALSE(box->HasNextPage());
    EXPECT_FALSE(box->HasPrevPage());
}

// A page shows only whole lines: with a box 50 pixels high and lines 20
// high, each page shows two lines and the third goes to the next page.
TEST_F(TextBoxTest, APageNeverShowsALineBelowTheBox)
{
    box->SetSize(50, 50);
    box->AddText("a\nb\nc\nd", font, 0, kInk);
    box->SetVisible(true);
    DrawFrame();
    EXPECT_EQ(InkBounds(Opaque(kInk)), VORect(11, 10, 8, kBlockHeight + kBlockAscent));
    ASSERT_TRUE(box->NextPage());
    ClearScreen(0);
    DrawFrame();
    EXPECT_EQ(InkBounds(Opaque(kInk)), VORect(11, 10, 8, kBlockHeight + kBlockAscent));
    EXPECT_FALSE(box->NextPage());
}

TEST_F(TextBoxTest, ResizingLaysTheTextOutAgain)
{
    box->SetSize(100, 100);
    box->AddText("aaa bbb", font, 0, kInk);
    box->SetVisible(true);
    box->SetSize(40, 100);
    DrawFrame();
    EXPECT_EQ(Rows(2, 4), (std::vector<std::string>{"###.", "###."}));
    box->SetSize(0, 100);
    EXPECT_FALSE(box->HasNextPage());
}

} // namespace
} // namespace KindsTest
