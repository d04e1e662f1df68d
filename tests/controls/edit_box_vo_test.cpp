// Edit box: typing, the limit, control keys, paste, focus and the caret, drawing.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/edit_box_vo.h"

namespace KindsTest
{
namespace
{

// Key codes as the tests send them; Key also delivers each as a character, so backspace arrives as
// character 8.
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyControl = 17;
constexpr int kKeyEscape = 27;
constexpr int kKeyV = 86;

// Records the edit notifications and refuses the characters it is told to.
class EditLog : public IEditBoxMsgObserver
{
  public:
    // Each log entry is "<id> <event>", which Count below matches by its ending.
    void OnTextChanged(int id) override { log.push_back(std::to_string(id) + " changed"); }
    void OnEditFocus(int id) override { log.push_back(std::to_string(id) + " focus"); }
    void OnEditBlur(int id) override { log.push_back(std::to_string(id) + " blur"); }
    // Every character offered is appended to asked, whether accepted or not, so a test can tell if
    // the box asked at all.
    bool AcceptChar(char character) override
    {
        asked += character;
        return refused.find(character) == std::string::npos;
    }

    // Counts entries that end with what: with log {"7 changed", "7 focus"}, Count("changed") is 1
    // whatever the id.
    int Count(const std::string& what) const
    {
        int count = 0;
        for (const std::string& entry : log)
        {
            // The size test comes first so compare is never given a start before the entry's
            // beginning.
            count += entry.size() >= what.size() &&
                             entry.compare(entry.size() - what.size(), what.size(), what) == 0
                         ? 1
                         : 0;
        }
        return count;
    }

    std::vector<std::string> log;
    std::string refused;
    std::string asked;
};

class EditBoxTest : public KindsFixture
{
  protected:
    // Every test starts with a visible 200 x 40 box at (20, 20) in the block font, reporting to
    // both logs but not yet focused.
    void SetUp() override
    {
        KindsFixture::SetUp();
        box = factory->CreateEditBoxVO();
        ASSERT_NE(box, nullptr);
        box->SetPosition(20, 20);
        box->SetSize(200, 40);
        box->SetFont(BlockFontHandle());
        box->AddEditObserver(&edits);
        box->AddKeyboardObserver(&keys);
        box->SetVisible(true);
    }

    // (30, 30) lies inside the box, so the click gives it focus.
    void Focus() { ClickAt(30, 30); }

    // One key as the window delivers it: the key down, then the character the
    // platform adds for Backspace, Tab, Enter and Escape, then the key up.
    void Key(int keyCode)
    {
        factory->KeyDown(keyCode);
        factory->KeyChar(static_cast<char>(keyCode));
        factory->KeyUp(keyCode);
    }

    // Types a script: every character is typed; "#<code>;" presses a key.
    void Type(const std::string& script)
    {
        for (std::size_t i = 0; i < script.size(); ++i)
        {
            if (script[i] == '#')
            {
                // Worked: in "ab#8;c" the '#' at 2 finds ';' at 4, presses key stoi("8"), sets i
                // to 4, and the loop's step resumes at 'c'.
                const std::size_t end = script.find(';', i);
                Key(std::stoi(script.substr(i + 1, end - i - 1)));
                i = end;
                continue;
            }
            factory->KeyChar(script[i]);
        }
    }

    void Paste()
    {
        // The box checks the services' key state, not only the key-down event, so Control is
        // marked held for the V press and cleared after.
        services->keysDown[kKeyControl] = true;
        factory->KeyDown(kKeyControl);
        factory->KeyDown(kKeyV);
        factory->KeyUp(kKeyV);
        factory->KeyUp(kKeyControl);
        services->keysDown.erase(kKeyControl);
    }

    IEditBoxVO* box = nullptr;
    EditLog edits;
    ControlsTest::LogObserver keys;
};

// One typing row: limit -1 where no cut-off is expected, refused the characters the observer
// vetoes, changes the expected count of changed notifications.
struct TypingCase
{
    const char* name;
    int limit;
    const char* refused;
    std::string script;
    std::string text;
    int changes;
};

TEST_F(EditBoxTest, KeySequencesBuildTheTextWithinTheLimitAndTheObserversVeto)
{
    // Traced "limit frees room after backspace": limit 2, a and b fill it, c is dropped, backspace
    // leaves "a", d gives "ad"; a, b, backspace and d each change the text, 4 in all.
    const TypingCase cases[] = {
        {"letters", -1, "", "abc", "abc", 3},
        {"limit stops typing", 3, "", "abcd", "abc", 3},
        {"backspace removes the last", -1, "", "ab#8;c", "ac", 4},
        {"backspace on nothing", -1, "", "#8;#8;", "", 0},
        {"limit frees room after backspace", 2, "", "abc#8;d", "ad", 4},
        {"enter tab escape never enter", -1, "", "a#13;#9;#27;b", "ab", 2},
        {"control characters and delete", -1, "", std::string("\x7F\x01\x1F") + "a", "a", 1},
        {"latin-1 letters are printable", -1, "", "\xE9\xFC", "\xE9\xFC", 2},
        {"first observer refuses digits", -1, "0123456789", "a1b2", "ab", 2},
        {"limit 0 takes nothing", 0, "", "ab", "", 0},
        {"space is printable", -1, "", "a b", "a b", 3},
    };
    for (const TypingCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Each row resets text, limit, log and veto before typing so rows do not leak into each
        // other.
        box->SetText("");
        box->SetMaxLength(static_cast<std::int16_t>(row.limit));
        edits.log.clear();
        edits.refused = row.refused;
        Focus();
        Type(row.script);
        EXPECT_EQ(box->GetText(), row.text);
        EXPECT_EQ(edits.Count("changed"), row.changes);
    }
}

TEST_F(EditBoxTest, ControlKeysReachTheKeyboardObserversButNeverTheText)
{
    Focus();
    keys.log.clear();
    Type("a#8;#13;#9;#27;");
    const std::string id = std::to_string(box->GetId());
    const std::vector<std::string> expected = {
        id + " char a",     id + " keydown 8", id + " char \b",    id + " keyup 8",
        id + " keydown 13", id + " char \r",   id + " keyup 13",   id + " keydown 9",
        id + " char \t",    id + " keyup 9",   id + " keydown 27", id + " char \x1B",
        id + " keyup 27",
    };
    // Every key down, character and key up reaches the keyboard observers in delivery order,
    // control characters included, while none of them enters the text.
    EXPECT_EQ(keys.log, expected);
    EXPECT_EQ(box->GetText(), "");
}

TEST_F(EditBoxTest, AFullBoxStillPassesTypedCharactersOn)
{
    box->SetMaxLength(8);
    box->SetText("12345678");
    Focus();
    keys.log.clear();
    edits.asked.clear();
    // The box already holds its limit of 8 characters.
    factory->KeyChar('x');
    EXPECT_EQ(box->GetText(), "12345678");
    EXPECT_EQ(keys.log, std::vector<std::string>{std::to_string(box->GetId()) + " char x"});
    EXPECT_EQ(edits.asked, "") << "a full box does not ask the observer";
}

TEST_F(EditBoxTest, KeysReachOnlyAFocusedBox)
{
    // Not yet focused, the box ignores this character.
    factory->KeyChar('a');
    EXPECT_EQ(box->GetText(), "");
    Focus();
    factory->KeyChar('b');
    // Hiding the box ends its focus, so the 'c' after it is not taken.
    box->SetVisible(false);
    factory->KeyChar('c');
    EXPECT_EQ(box->GetText(), "b");
}

struct PasteCase
{
    const char* name;
    std::string before;
    int limit;
    const char* refused;
    std::string clipboard;
    std::string text;
};

TEST_F(EditBoxTest, PasteTakesTheFirstLineConvertedAndCheckedLikeTyping)
{
    // Rows follow the one-line, 20-character, Latin-1 and printable-only rules of a paste, then
    // the limit and veto it shares with typing.
    const PasteCase cases[] = {
        {"plain", "", -1, "", "hello", "hello"},
        {"at most 20 characters", "", -1, "", "abcdefghijklmnopqrstuvwxyz0123",
         "abcdefghijklmnopqrst"},
        {"stops at a line feed", "", -1, "", "ab\ncd", "ab"},
        {"stops at a carriage return", "", -1, "", "ab\r\ncd", "ab"},
        {"utf-8 to latin-1", "", -1, "", "caf\xC3\xA9", "caf\xE9"},
        {"characters beyond latin-1 are left out", "", -1, "",
         "a\xE2\x82\xAC"
         "b",
         "ab"},
        {"a broken sequence is left out", "", -1, "",
         "a\xC3"
         "b\xFF"
         "c",
         "abc"},
        {"tabs are not printable", "", -1, "", "a\tb", "ab"},
        {"the limit holds", "xy", 4, "", "abcdef", "xyab"},
        {"the observer's veto holds", "", -1, "0123456789", "a1b2c", "abc"},
        {"nothing on the clipboard", "q", -1, "", "", "q"},
    };
    for (const PasteCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        box->SetText(row.before);
        box->SetMaxLength(static_cast<std::int16_t>(row.limit));
        edits.refused = row.refused;
        edits.log.clear();
        services->clipboard = row.clipboard;
        Focus();
        Paste();
        EXPECT_EQ(box->GetText(), row.text);
        // A paste reports at most one change, and none when the text did not change.
        EXPECT_EQ(edits.Count("changed"), row.text != row.before ? 1 : 0);
    }
}

TEST_F(EditBoxTest, PasteFollowsTheControlKeyAsTheWindowReportsIt)
{
    services->clipboard = "pasted";
    Focus();
    // Control went down inside the window and came up outside it: the
    // window's key state says it is up, so V types nothing.
    factory->KeyDown(kKeyControl);
    factory->KeyDown(kKeyV);
    EXPECT_EQ(box->GetText(), "");
    // With the key state saying Control is held, the same V press pastes.
    services->keysDown[kKeyControl] = true;
    factory->KeyDown(kKeyV);
    EXPECT_EQ(box->GetText(), "pasted");
}

TEST_F(EditBoxTest, FocusAndBlurAreReportedOnceEach)
{
    // A second box gives the later click somewhere to move the focus to.
    IRectVO* other = MakeBox(20, 100, 50, 20);
    Focus();
    // Clicking the focused box again reports no second focus.
    Focus();
    ClickAt(30, 110);
    const std::string id = std::to_string(box->GetId());
    EXPECT_EQ(edits.log, (std::vector<std::string>{id + " focus", id + " blur"}));
    (void)other;
}

TEST_F(EditBoxTest, HidingTheFocusedBoxEndsItsFocusAndCaret)
{
    Focus();
    // Hiding ends focus and reports the blur as losing it to a click does.
    box->SetVisible(false);
    EXPECT_FALSE(box->HasFocus());
    EXPECT_EQ(edits.Count("blur"), 1);
    box->SetVisible(true);
    DrawFrame();
    EXPECT_EQ(CountPixels(VORect(20, 20, 200, 40), Opaque(VOColor(255, 255, 255))), 200 * 40)
        << "no caret inside the box";
}

// The box's frame, its text centred and the caret just after it, blinking
// every 500 ms of the game clock.
TEST_F(EditBoxTest, DrawsTextCentredAndABlinkingCaretAfterIt)
{
    box->SetText("abcd");
    box->SetTextColor(VOColor(0, 0, 255));
    Focus();
    DrawFrame();
    const std::uint32_t frame = Opaque(VOColor(255, 255, 255));
    const std::uint32_t ink = Opaque(VOColor(0, 0, 255));
    // Centre (120, 40); 40 pixels of text from x 100, its top at 40 - 10.
    const int textLeft = 100;
    // 40 - 10 = 30, as the centre line and the block font's placement above give.
    const int textTop = 30;
    EXPECT_EQ(Pixel(textLeft, textTop), frame) << "the first block starts one pixel in";
    EXPECT_EQ(Pixel(textLeft + 1, textTop), ink);
    // kBlockAscent rows of ink from the text's top, down to the baseline.
    EXPECT_EQ(Pixel(textLeft + 1, textTop + kBlockAscent - 1), ink);
    EXPECT_EQ(Pixel(textLeft + 1, textTop + kBlockAscent), frame) << "nothing below the baseline";
    EXPECT_EQ(Pixel(textLeft + 1, textTop - 1), frame);
    // Caret at x 120 + 20 + 1, from 40 - (20 - 8) to 40 + 12.
    for (int y = 28; y <= 52; ++y)
    {
        // The caret is black whatever the text colour, 25 pixels from y 28 to 52.
        EXPECT_EQ(Pixel(141, y), 0xFF000000u) << "caret at y " << y;
    }
    EXPECT_EQ(Pixel(141, 27), frame);
    EXPECT_EQ(Pixel(141, 53), frame);

    for (int tick = 0; tick < 100; ++tick)
    {
        // The time system was made with its clock not running; each TickAll advances it by hand,
        // 100 of them making the 500 ms blink period.
        timeSystem->TickAll();
    }
    // A blink turning the caret off asks for a frame of its own.
    ASSERT_TRUE(factory->TakeRedrawRequest());
    DrawFrame();
    EXPECT_EQ(Pixel(141, 40), frame) << "the caret is off after 500 ms";
    for (int tick = 0; tick < 100; ++tick)
    {
        timeSystem->TickAll();
    }
    DrawFrame();
    EXPECT_EQ(Pixel(141, 40), 0xFF000000u) << "and back after 500 ms more";
}

TEST_F(EditBoxTest, FramePiecesComeFromTheSecondSetWhenAskedAndItExists)
{
    services->AddImage("left1", 10, 40, 0xFF110000u);
    services->AddImage("mid1", 10, 40, 0xFF220000u);
    services->AddImage("right1", 10, 40, 0xFF330000u);
    services->AddImage("left2", 10, 40, 0xFF004400u);
    // The second set gives only a left piece; its empty names leave the middle and right to the
    // first set.
    EXPECT_TRUE(box->SetFrameImages({"left1", "mid1", "right1"}, {"left2", "", ""}));
    // Each source rect is the whole 10 x 40 picture.
    box->SetFrameRects({VORect(0, 0, 10, 40), VORect(0, 0, 10, 40), VORect(0, 0, 10, 40)});
    box->SetAltFrame(true);
    DrawFrame();
    EXPECT_EQ(Pixel(25, 25), 0xFF004400u) << "second set's left piece";
    EXPECT_EQ(Pixel(60, 25), 0xFF220000u) << "first set's middle stretched over 180 pixels";
    // The right piece fills the last 10 pixels, x 210 to 219.
    EXPECT_EQ(Pixel(215, 25), 0xFF330000u);
    // One missing picture makes SetFrameImages report failure.
    EXPECT_FALSE(box->SetFrameImages({"left1", "missing", ""}, {"", "", ""}));
}

TEST_F(EditBoxTest, CreationFailsCleanlyWithoutATimeSystem)
{
    factory->ReleaseVO(box);
    // With no time system left, the box's blinking caret has no clock, and creation returns null.
    TimeLibrary::DestroyTimeSystem();
    timeSystem = nullptr;
    EXPECT_EQ(factory->CreateEditBoxVO(), nullptr);
    EXPECT_NE(factory->CreateRectVO(), nullptr) << "other kinds are still made";
}

} // namespace
} // namespace KindsTest
