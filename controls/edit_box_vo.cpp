// The edit box kind: a one-line text entry with a blinking caret, a length limit and paste.
// SPDX-License-Identifier: MIT
#include "controls/edit_box_vo.h"

#include "controls/app_services.h"
#include "controls/font.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/font_impl.h"
#include "controls/internal/kind_support.h"
#include "controls/internal/observer_list.h"
#include "controls/internal/vo_kinds.h"
#include "controls/observers.h"
#include "time/time_system.h"

#include <algorithm>
#include <string_view>

namespace ControlLibrary
{
namespace
{

// Key codes compared against the codes KeyDown receives. kKeyLowerV is accepted beside kKeyV, so
// either code for V starts a paste while Control is held.
constexpr int kKeyBackspace = 8;
constexpr int kKeyControl = 17;
constexpr int kKeyV = 86;
constexpr int kKeyLowerV = 118;
// Each tick of the caret timer flips the caret, so it is shown for one period and hidden for the
// next.
constexpr int kCaretPeriodMs = 500;
// At most this many characters of the clipboard are taken per paste.
constexpr int kMaxPastedCharacters = 20;
// The caret line stops this far short of the box's top and bottom edges.
constexpr int kCaretInset = 8;
// NextCodePoint returns this for a malformed sequence. No decoded value can equal it, since four
// bytes give at most 21 bits, and Paste drops it because it exceeds 0xFF.
constexpr unsigned kNoCharacter = 0xFFFFFFFFu;

// The next code point of a UTF-8 text, moving `at` past it; kNoCharacter for
// a malformed sequence (its first byte is skipped).
unsigned NextCodePoint(std::string_view text, std::size_t& at)
{
    // `at` moves past the lead byte before any check, so even a bad lead is consumed and the
    // caller's loop always moves forward.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
    {
        return lead;
    }
    int extra = 0;
    unsigned codePoint = 0;
    // The lead byte's high bits give the number of continuation bytes, and its low bits give the
    // top of the code point. Example: for bytes 0xC3 0xA9, extra is 1 and codePoint starts at
    // 0x03; the continuation adds 0x29, giving (0x03 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        codePoint = lead & 0x1Fu;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        codePoint = lead & 0x0Fu;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        codePoint = lead & 0x07u;
    }
    else
    {
        // A continuation byte (10xxxxxx), or any byte from 0xF8 up, cannot start a sequence.
        return kNoCharacter;
    }
    // Continuation bytes are read through a copy of the position. On failure, `at` is left just
    // past the lead byte, and the next call reads those bytes again as fresh leads.
    std::size_t next = at;
    for (int i = 0; i < extra; ++i, ++next)
    {
        // A text that ends mid-sequence, or a byte without the 10xxxxxx mark, makes the whole
        // sequence malformed.
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
        {
            return kNoCharacter;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
    }
    at = next;
    return codePoint;
}

// Holds the edit box's state and paints it. It also observes its own caret time object, whose
// ticks toggle caretShown.
class EditBoxVO_impl final : public PaintedAreaVO_impl,
                             public TimeLibrary::TimeObjectMessageObserver
{
  public:
    EditBoxVO_impl(Factory_impl& owner, int objectId) : PaintedAreaVO_impl(owner, objectId)
    {
        // A 20 x 20 white box; the -1 initialiser of maxLength below means there is no length
        // limit.
        size = VOSize(20, 20);
        color = VOColor(255, 255, 255);
    }
    // This can also run after OnRelease has released everything; caretTimer is null by then, so
    // the time object is given back only once.
    ~EditBoxVO_impl() override { ReleaseResources(); }

    // The caret's time object; false when the time system has none to give.
    bool MakeCaretTimer()
    {
        // Called once by MakeEditBoxVO. The timer is made here but not started; SetFocus starts
        // it.
        TimeLibrary::ITimeSystem* timeSystem = TimeLibrary::GetTimeSystem();
        if (timeSystem == nullptr)
        {
            return false;
        }
        caretTimer = timeSystem->CreateTimeObject(this, -1, kCaretPeriodMs);
        if (caretTimer == nullptr)
        {
            return false;
        }
        // Endless, so the caret keeps ticking for as long as the focus lasts; only SetFocus stops
        // it.
        caretTimer->SetEndless(true);
        return true;
    }

    void AddEditObserver(IEditBoxMsgObserver* observer) { editObservers.Add(observer); }
    void RemoveEditObserver(IEditBoxMsgObserver* observer) { editObservers.Remove(observer); }

    // HoldFont takes a reference to the new font and drops the one held before. Null leaves the
    // box without a font, and CaretRect then treats the text as zero wide.
    void SetFont(IFont* newFont)
    {
        HoldFont(factory, font, newFont);
        MarkDirty();
    }

    // The text is stored as given, even beyond maxLength; the limit is checked only when
    // characters are typed or pasted.
    void SetText(const std::string& newText)
    {
        text = newText;
        MarkDirty();
    }

    // Like SetText but without MarkDirty, so the screen keeps showing the old text until something
    // else repaints the box.
    void SetTextOnly(const std::string& newText) { text = newText; }
    const std::string& GetText() const { return text; }

    void SetTextOffset(std::int16_t dx, std::int16_t dy)
    {
        const VOPoint offset(dx, dy);
        // Setters compare first, so an unchanged value causes no repaint.
        if (offset != textOffset)
        {
            textOffset = offset;
            MarkDirty();
        }
    }

    void SetTextColor(const VOColor& newColor)
    {
        if (newColor != textColor)
        {
            textColor = newColor;
            MarkDirty();
        }
    }

    // Affects only later typing and pasting. Text already longer than the limit is kept, and a
    // limit of 0 refuses every character.
    void SetMaxLength(std::int16_t limit) { maxLength = limit; }

    void SetAltFrame(bool alternative)
    {
        if (alternative != altFrame)
        {
            altFrame = alternative;
            MarkDirty();
        }
    }

    // Each set of three is loaded first, and only then are the old indices released and replaced;
    // a slot with an empty name ends as -1. A failed load only makes the result false: the other
    // slots are still loaded and the negative index is stored.
    bool SetFrameImages(const std::array<std::string, 3>& first,
                        const std::array<std::string, 3>& second)
    {
        bool allLoaded = true;
        auto load = [&](const std::array<std::string, 3>& names, std::array<int, 3>& indices)
        {
            std::array<int, 3> loaded{-1, -1, -1};
            for (std::size_t i = 0; i < names.size(); ++i)
            {
                if (!names[i].empty())
                {
                    loaded[i] = factory.LoadImage(names[i]);
                    allLoaded = allLoaded && loaded[i] >= 0;
                }
            }
            for (int& index : indices)
            {
                factory.ReleaseImage(index);
            }
            indices = loaded;
        };
        load(first, firstFrame);
        load(second, secondFrame);
        MarkDirty();
        return allLoaded;
    }

    void SetFrameRects(const std::array<VORect, 3>& rects)
    {
        frameRects = rects;
        MarkDirty();
    }

    void SetNoFrame(bool on)
    {
        if (on != noFrame)
        {
            noFrame = on;
            MarkDirty();
        }
    }

    // ---- focus and caret ---------------------------------------------------

    void SetFocus(bool focus) override
    {
        // Focus is compared before and after the base call because that call may leave it
        // unchanged. In that case the timer is not restarted and no observer is told.
        const bool had = focused;
        VisibleObject_impl::SetFocus(focus);
        if (focused == had)
        {
            return;
        }
        if (focused)
        {
            // The caret shows at once and blinks from here.
            caretShown = true;
            // Stopping before starting restarts the blink phase, so the caret stays visible for a
            // full period after the box gains focus.
            caretTimer->Stop();
            caretTimer->Start(false, 0);
            MarkDirty();
            TellEditObservers(&IEditBoxMsgObserver::OnEditFocus);
        }
        else
        {
            caretTimer->Stop();
            caretShown = false;
            MarkDirty();
            TellEditObservers(&IEditBoxMsgObserver::OnEditBlur);
        }
    }

    void SetFocusable(bool focusable) override
    {
        if (!focusable)
        {
            // Focus is dropped while the box is still focusable, so the caret timer stops and
            // OnEditBlur is sent before the base records the change.
            SetFocus(false);
        }
        VisibleObject_impl::SetFocusable(focusable);
    }

    // Clock thread, game lock held.
    void OnTimeObjectTick(int timerId) override
    {
        (void)timerId;
        // A box that cannot take keys now (disabled under a modal dialog)
        // shows no caret until it can again.
        caretShown = CanFocus() && !caretShown;
        // Example: a shown caret on a focusable box becomes hidden, a hidden one becomes shown,
        // and while CanFocus is false it stays hidden. Every tick marks the box dirty either way.
        MarkDirty();
    }

    // ---- keys --------------------------------------------------------------

    void KeyChar(char character) override
    {
        // Characters are added only while the box is focused. The base KeyChar is called in every
        // case, so the key still reaches the keyboard observers.
        if (focused && Append(character))
        {
            TextChanged();
        }
        VisibleObject_impl::KeyChar(character);
    }

    void KeyDown(int keyCode) override
    {
        if (focused)
        {
            // Backspace removes the last byte, which is one whole character in the box's one-byte
            // set. On empty text nothing changes and no observer is told.
            if (keyCode == kKeyBackspace && !text.empty())
            {
                text.pop_back();
                TextChanged();
            }
            else if ((keyCode == kKeyV || keyCode == kKeyLowerV) &&
                     factory.GetServices().IsKeyDown(kKeyControl))
            {
                // Paste sends OnTextChanged itself, once, and only when at least one character was
                // added.
                Paste();
            }
        }
        // Reached for every key, whether or not the box is focused and whether or not the key was
        // handled.
        VisibleObject_impl::KeyDown(keyCode);
    }

    // ---- drawing -----------------------------------------------------------

    void Paint() override
    {
        const VORect rect = GetAbsoluteRect();
        if (!noFrame)
        {
            // The left piece's source width sets the edge width on both sides, clamped at 0.
            // Example: a box 100 wide with a left rect 8 wide draws the left piece from x, the
            // middle piece 84 wide from x + 8, and the right piece from x + 92.
            const int edge = std::max<int>(frameRects[0].width, 0);
            const int middle = rect.width - 2 * edge;
            // Only the left piece is clipped to the box width. When the box is narrower than two
            // edges, the middle width comes out negative.
            DrawFramePiece(0, VORect(rect.x, rect.y, std::min<int>(edge, rect.width), rect.height));
            DrawFramePiece(1, VORect(rect.x + edge, rect.y, middle, rect.height));
            DrawFramePiece(2, VORect(rect.x + rect.width - edge, rect.y, edge, rect.height));
        }
        // The text is centred on TextCentre, which is the box centre moved by textOffset.
        factory.DrawText(text, FontCacheIndex(font), TextCentre(), 1, 1, textColor);
        // Paint also checks focused, so the caret appears only on the box that has the focus,
        // whatever caretShown holds.
        if (caretShown && focused)
        {
            const VORect caret = CaretRect();
            factory.DrawLine(VOPoint(caret.x, caret.y),
                             VOPoint(caret.x, caret.y + caret.height - 1), VOColor(0, 0, 0));
        }
    }

    VORect GetDrawnBounds() const override
    {
        // The box, the text's extent and the caret are united, so the bounds also cover text and
        // caret that reach past the box's own rect.
        const VORect textBounds =
            TextExtent(font, text, AlignedTextTopLeft(font, text, TextCentre(), 1, 1));
        return UniteBounds(UniteBounds(GetAbsoluteRect(), textBounds), CaretRect());
    }

    // Uses the same ReleaseResources as the destructor, which runs it again later.
    void OnRelease() override { ReleaseResources(); }

  private:
    // Adds a typed or pasted character when it is printable, the limit
    // leaves room and the first edit observer accepts it.
    bool Append(char character)
    {
        // The tests run in this order, so the first observer's AcceptChar is asked only about
        // printable characters that fit within the limit.
        if (!IsPrintableCharacter(character))
        {
            return false;
        }
        // size() counts bytes, and each byte is one character here. With maxLength 5 and five
        // characters already present, a sixth is refused.
        if (maxLength >= 0 && text.size() >= static_cast<std::size_t>(maxLength))
        {
            return false;
        }
        // Only the first observer listed decides; the others are never asked.
        if (IEditBoxMsgObserver* first = editObservers.First();
            first != nullptr && !first->AcceptChar(character))
        {
            return false;
        }
        text.push_back(character);
        return true;
    }

    // The clipboard's first line, converted from UTF-8 to the box's one-byte
    // character set; characters it cannot show are left out.
    void Paste()
    {
        const std::string clipboard = factory.GetServices().GetClipboardText();
        bool changed = false;
        std::size_t at = 0;
        // taken counts every code point read, including malformed and refused ones. So at most 20
        // clipboard characters are looked at, even when fewer are added, and the loop also ends
        // with the text.
        for (int taken = 0; at < clipboard.size() && taken < kMaxPastedCharacters; ++taken)
        {
            const unsigned codePoint = NextCodePoint(clipboard, at);
            // A line break ends the paste, so only the first line is taken.
            if (codePoint == '\n' || codePoint == '\r')
            {
                break;
            }
            // Only code points up to 0xFF have a one-byte form and are cast; the rest,
            // kNoCharacter included, are skipped. Append may still refuse each character that
            // passes.
            if (codePoint <= 0xFF && Append(static_cast<char>(codePoint)))
            {
                changed = true;
            }
        }
        // One OnTextChanged per paste, however many characters were added, and none when nothing
        // was added.
        if (changed)
        {
            TextChanged();
        }
    }

    void TextChanged()
    {
        MarkDirty();
        TellEditObservers(&IEditBoxMsgObserver::OnTextChanged);
    }

    // Calls the given observer method, with this object's id, on every edit observer in the list's
    // order.
    void TellEditObservers(void (IEditBoxMsgObserver::*notify)(int))
    {
        editObservers.ForEach([this, notify](IEditBoxMsgObserver* observer)
                              { (observer->*notify)(id); });
    }

    void DrawFramePiece(int piece, const VORect& rect)
    {
        if (rect.IsEmpty())
        {
            return;
        }
        const auto slot = static_cast<std::size_t>(piece);
        // The alternative frame is chosen piece by piece, and only when that slot's second picture
        // exists; otherwise the first set's picture for the slot is drawn.
        const int index = altFrame && factory.GetImage(secondFrame[slot]) != nullptr
                              ? secondFrame[slot]
                              : firstFrame[slot];
        // Whenever DrawImage reports failure, the piece is filled with the box colour instead.
        if (!factory.DrawImage(index, frameRects[slot], rect))
        {
            factory.FillRect(rect, color);
        }
    }

    VOPoint TextCentre() const
    {
        const VOPoint centre = GetAbsoluteCenter();
        return VOPoint(centre.x + textOffset.x, centre.y + textOffset.y);
    }

    // The caret's column just after the text, reaching to kCaretInset from
    // the box's top and bottom.
    VORect CaretRect() const
    {
        // Example: with text 40 wide in a box 20 high, reach is 20 / 2 - 8 = 2, so the caret is a
        // line one pixel wide and five tall, from centre.y - 2 at centre.x + 21. A box 17 high or
        // less gives reach 0 and a one-pixel caret.
        const VOPoint centre = TextCentre();
        const int textWidth = font != nullptr ? font->GetTextWidth(text) : 0;
        const int reach = std::max(static_cast<int>(size.height / 2) - kCaretInset, 0);
        return VORect(centre.x + textWidth / 2 + 1, centre.y - reach, 1, 2 * reach + 1);
    }

    void ReleaseResources()
    {
        // caretTimer is set to null after release, so a second call does not give the time object
        // back again. With no time system left, the timer is only forgotten.
        if (caretTimer != nullptr)
        {
            if (TimeLibrary::ITimeSystem* timeSystem = TimeLibrary::GetTimeSystem())
            {
                timeSystem->ReleaseTimeObject(caretTimer);
            }
            caretTimer = nullptr;
        }
        // Drops the font reference that HoldFont took.
        HoldFont(factory, font, nullptr);
        for (int& index : firstFrame)
        {
            factory.ReleaseImage(index);
        }
        for (int& index : secondFrame)
        {
            factory.ReleaseImage(index);
        }
    }

    // Created by MakeCaretTimer; null only after ReleaseResources.
    TimeLibrary::ITimeObject* caretTimer = nullptr;
    ObserverList<IEditBoxMsgObserver> editObservers;
    IFont* font = nullptr;
    std::string text;
    VOPoint textOffset;
    VOColor textColor;
    // Any negative value means no limit.
    std::int16_t maxLength = -1;
    bool altFrame = false;
    // Cache indices of the left, middle and right pictures, -1 where none is loaded.
    std::array<int, 3> firstFrame{-1, -1, -1};
    std::array<int, 3> secondFrame{-1, -1, -1};
    // Source rects of the three pieces; the width of frameRects[0] is also the edge width Paint
    // uses.
    std::array<VORect, 3> frameRects{};
    bool noFrame = false;
    // Toggled by caret ticks and by focus changes, and read by Paint together with focused.
    bool caretShown = false;
};

// The face the game holds. Each setter asserts the game lock and forwards to the kind; GetText
// asserts nothing and returns a copy of the text.
class EditBoxVO_bridge final : public BaseVO_bridge<IEditBoxVO, EditBoxVO_impl>
{
  public:
    using BaseVO_bridge::BaseVO_bridge;

    void AddEditObserver(IEditBoxMsgObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().AddEditObserver(observer);
    }
    void RemoveEditObserver(IEditBoxMsgObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().RemoveEditObserver(observer);
    }
    void SetFont(IFont* font) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetFont(font);
    }
    void SetText(const std::string& text) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetText(text);
    }
    void SetTextOnly(const std::string& text) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetTextOnly(text);
    }
    void SetTextOffset(std::int16_t dx, std::int16_t dy) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetTextOffset(dx, dy);
    }
    void SetTextColor(const VOColor& color) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetTextColor(color);
    }
    void SetMaxLength(std::int16_t maxLength) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetMaxLength(maxLength);
    }
    void SetAltFrame(bool alternative) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetAltFrame(alternative);
    }
    bool SetFrameImages(const std::array<std::string, 3>& first,
                        const std::array<std::string, 3>& second) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        return Kind().SetFrameImages(first, second);
    }
    void SetFrameRects(const std::array<VORect, 3>& rects) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetFrameRects(rects);
    }
    void SetNoFrame(bool noFrame) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetNoFrame(noFrame);
    }
    std::string GetText() const override { return Kind().GetText(); }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeEditBoxVO(Factory_impl& factory, int id)
{
    // nothrow new gives null instead of throwing. A box whose caret time object cannot be made is
    // destroyed here, and no box is returned.
    auto impl = std::unique_ptr<EditBoxVO_impl>(new (std::nothrow) EditBoxVO_impl(factory, id));
    if (impl == nullptr || !impl->MakeCaretTimer())
    {
        return nullptr;
    }
    // The bridge takes ownership of the kind; the result is null when the bridge itself cannot be
    // allocated.
    return std::unique_ptr<IBridgeToVO>(new (std::nothrow) EditBoxVO_bridge(std::move(impl)));
}

} // namespace ControlLibrary
