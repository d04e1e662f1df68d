// The text box kind: word-wrapped paragraphs shown a page (the object's height) at a time.
// SPDX-License-Identifier: MIT
#include "controls/text_box_vo.h"

#include "controls/font.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/font_impl.h"
#include "controls/internal/kind_support.h"
#include "controls/internal/vo_kinds.h"

#include <string_view>
#include <vector>

namespace ControlLibrary
{
namespace
{

// Marks that no space has been seen since the current line began.
constexpr std::size_t kNoSpace = std::string::npos;

class TextBoxVO_impl final : public PaintedAreaVO_impl
{
  public:
    using PaintedAreaVO_impl::PaintedAreaVO_impl;
    ~TextBoxVO_impl() override { ReleaseResources(); }

    // A null font makes the call do nothing. The paragraph holds its own reference on the font,
    // and every paragraph is laid out again. The page is kept, so if it now lies past the last
    // page, Paint draws nothing.
    void AddText(const std::string& text, IFont* font, int alignment, const VOColor& textColor)
    {
        if (font == nullptr)
        {
            return;
        }
        Paragraph paragraph;
        paragraph.text = text;
        HoldFont(factory, paragraph.font, font);
        paragraph.alignment = alignment;
        paragraph.color = textColor;
        paragraphs.push_back(std::move(paragraph));
        Layout();
    }

    void SetSize(const VOSize& newSize) override
    {
        // A new width rewraps the lines, and a new height recuts the pages.
        VisibleObject_impl::SetSize(newSize);
        Layout();
    }

    // The page is not checked against the page count; past the last page, Paint draws nothing.
    void SetPage(std::uint16_t newPage)
    {
        if (newPage != page)
        {
            page = newPage;
            MarkDirty();
        }
    }

    void Clear()
    {
        // Drops the font references together with the paragraphs, so Layout has nothing left to
        // place.
        ReleaseResources();
        lines.clear();
        pageStarts.clear();
        page = 0;
        MarkDirty();
    }

    // Example: with 3 pages, page 1 has a next page and page 2 does not.
    bool HasNextPage() const { return static_cast<std::size_t>(page) + 1 < pageStarts.size(); }
    bool HasPrevPage() const { return page > 0; }

    bool NextPage()
    {
        if (!HasNextPage())
        {
            return false;
        }
        ++page;
        MarkDirty();
        return true;
    }

    bool PrevPage()
    {
        if (!HasPrevPage())
        {
            return false;
        }
        --page;
        MarkDirty();
        return true;
    }

    void Paint() override
    {
        // Also covers the case of no lines at all, when pageStarts is empty.
        if (static_cast<std::size_t>(page) >= pageStarts.size())
        {
            return;
        }
        const std::size_t first = pageStarts[page];
        const std::size_t end = static_cast<std::size_t>(page) + 1 < pageStarts.size()
                                    ? pageStarts[page + 1]
                                    : lines.size();
        // Tops run on across the whole text, so subtracting the page's first top puts each page at
        // the box's top. Example: a page that begins at a line with top 120 draws that line at the
        // box's top.
        const int pageTop = lines[first].top;
        for (std::size_t i = first; i < end; ++i)
        {
            const Line& line = lines[i];
            const Paragraph& paragraph = paragraphs[line.paragraph];
            const std::string_view text =
                std::string_view(paragraph.text).substr(line.start, line.length);
            factory.DrawText(
                text, FontCacheIndex(paragraph.font),
                VOPoint(absoluteTopLeft.x + line.x, absoluteTopLeft.y + line.top - pageTop), 0, 0,
                paragraph.color);
        }
    }

    VORect GetDrawnBounds() const override
    {
        const VORect rect = GetAbsoluteRect();
        // The box is widened by kTextOverhang on every side, so letters that stick out of the box
        // are repainted too.
        return VORect(rect.x - kTextOverhang, rect.y - kTextOverhang,
                      rect.width + 2 * kTextOverhang, rect.height + 2 * kTextOverhang);
    }

    // The font references are dropped when the object is released, not only in the destructor.
    void OnRelease() override { ReleaseResources(); }

  private:
    struct Paragraph
    {
        // The paragraph's full text; its lines are views into it.
        std::string text;
        IFont* font = nullptr;
        int alignment = 0;
        VOColor color;
    };

    // One laid-out line: a stretch of a paragraph's text, placed within the box.
    struct Line
    {
        // Index into paragraphs.
        std::size_t paragraph = 0;
        // start and length mark off the line's characters within its paragraph's text.
        std::size_t start = 0;
        std::size_t length = 0;
        // x comes from the alignment; top runs on from the first line of the first paragraph;
        // height is the font's height.
        int x = 0;
        int top = 0;
        int height = 0;
    };

    // Breaks every paragraph into lines no wider than the box (a word wider
    // than the box is broken inside the word), then cuts the lines into
    // pages no taller than the box.
    void Layout()
    {
        // Marks the box dirty even when nothing changes. A zero width or height leaves no lines
        // and no pages, so Paint draws nothing and there is no next page.
        lines.clear();
        pageStarts.clear();
        MarkDirty();
        if (size.width == 0 || size.height == 0)
        {
            return;
        }
        for (std::size_t p = 0; p < paragraphs.size(); ++p)
        {
            WrapParagraph(p);
        }
        const int pageHeight = static_cast<int>(size.height);
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // A line that would reach below the box begins the next page; a
            // line taller than the box still gets a page of its own.
            if (pageStarts.empty() ||
                lines[i].top + lines[i].height - lines[pageStarts.back()].top > pageHeight)
            {
                pageStarts.push_back(i);
            }
        }
    }

    // Walks the text one character at a time, measuring from the line's start through the current
    // character. Spaces are never measured, so a line can end in spaces wider than the box. at >
    // start keeps at least one character on every line, so a single character wider than the box
    // still gets its own line.
    void WrapParagraph(std::size_t index)
    {
        const Paragraph& paragraph = paragraphs[index];
        const std::string_view text = paragraph.text;
        const int boxWidth = static_cast<int>(size.width);
        std::size_t start = 0;
        std::size_t lastSpace = kNoSpace;
        std::size_t at = 0;
        while (at < text.size())
        {
            const char character = text[at];
            // The newline ends the line without becoming part of it. "ab\n" gives just the line
            // "ab", while "a\n\nb" gives an empty line between "a" and "b".
            if (character == '\n')
            {
                AddLine(index, start, at);
                start = at + 1;
                lastSpace = kNoSpace;
            }
            else if (character == ' ')
            {
                lastSpace = at;
            }
            else if (at > start &&
                     paragraph.font->GetTextWidth(text.substr(start, at - start + 1)) > boxWidth)
            {
                if (lastSpace != kNoSpace)
                {
                    // The next line starts after the space, so that wrapped
                    // lines keep the paragraph's left edge; the character is
                    // looked at again as part of it.
                    AddLine(index, start, lastSpace);
                    start = lastSpace + 1;
                    lastSpace = kNoSpace;
                    continue;
                }
                // With no space on the line, it breaks just before the character that overflows,
                // and that character starts the next line.
                AddLine(index, start, at);
                start = at;
            }
            ++at;
        }
        // The text after the last break becomes the last line. An empty paragraph adds no line.
        if (start < text.size())
        {
            AddLine(index, start, text.size());
        }
    }

    // A line of characters [start, end) of the paragraph.
    void AddLine(std::size_t index, std::size_t start, std::size_t end)
    {
        const Paragraph& paragraph = paragraphs[index];
        Line line;
        line.paragraph = index;
        line.start = start;
        line.length = end - start;
        line.height = paragraph.font->GetHeight();
        // Lines stack straight under one another, including across paragraphs, so paragraphs get
        // no extra gap.
        line.top = lines.empty() ? 0 : lines.back().top + lines.back().height;
        const int lineWidth = paragraph.font->GetTextWidth(
            std::string_view(paragraph.text).substr(start, line.length));
        const int boxWidth = static_cast<int>(size.width);
        if (paragraph.alignment == 1)
        {
            line.x = boxWidth / 2 - lineWidth / 2;
        }
        else if (paragraph.alignment == 2)
        {
            line.x = boxWidth - lineWidth;
        }
        lines.push_back(line);
    }

    void ReleaseResources()
    {
        for (Paragraph& paragraph : paragraphs)
        {
            // HoldFont with null drops the paragraph's reference on its font.
            HoldFont(factory, paragraph.font, nullptr);
        }
        paragraphs.clear();
    }

    std::vector<Paragraph> paragraphs;
    std::vector<Line> lines;
    // Index of the first line of every page.
    std::vector<std::size_t> pageStarts;
    // The page shown, counted from 0.
    std::uint16_t page = 0;
};

class TextBoxVO_bridge final : public BaseVO_bridge<ITextBoxVO, TextBoxVO_impl>
{
  public:
    using BaseVO_bridge::BaseVO_bridge;

    void AddText(const std::string& text, IFont* font, int alignment, const VOColor& color) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().AddText(text, font, alignment, color);
    }
    void SetPage(std::uint16_t page) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetPage(page);
    }
    void Clear() override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().Clear();
    }
    bool NextPage() override
    {
        ZADI_REQUIRE_GAME_LOCK();
        return Kind().NextPage();
    }
    bool PrevPage() override
    {
        ZADI_REQUIRE_GAME_LOCK();
        return Kind().PrevPage();
    }
    // The page queries forward without the lock check that the setters make.
    bool HasNextPage() const override { return Kind().HasNextPage(); }
    bool HasPrevPage() const override { return Kind().HasPrevPage(); }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeTextBoxVO(Factory_impl& factory, int id)
{
    // Pairs the text box bridge with its kind object for the factory.
    return MakeKind<TextBoxVO_bridge, TextBoxVO_impl>(factory, id);
}

} // namespace ControlLibrary
