// Desktop input through the real path: SDL events injected on the dummy driver, read by the
// platform window, queued and dispatched by the application; pad keys, the full-screen key,
// focus and minimising, and the check of a remembered window place.
// SPDX-License-Identifier: MIT
#include "framework/app/internal/dd_interface.h"
#include "framework/app/lumo_app_base.h"
#include "framework/images/image_lib.h"
#include "framework/platform/event_injection.h"
#include "framework/platform/pad_keys.h"
#include "framework/sound/music_interface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{

using Lumo::PadAxis;
using Lumo::PadButton;
using Lumo::PlatformEvent;
using Lumo::PlatformEventKind;
using Lumo::WindowMessageKind;

constexpr int kLeft = 37;
constexpr int kEnter = 13;
constexpr int kF11 = 122;
constexpr int kF12 = 123;

// "D37" for a key down of 37, "U37" for its release, "C13" for a character.
std::string Describe(const std::vector<PlatformEvent>& events)
{
    std::string text;
    for (const PlatformEvent& event : events)
    {
        if (!text.empty())
        {
            text += ' ';
        }
        switch (event.kind)
        {
        case PlatformEventKind::KeyDown:
            text += "D" + std::to_string(event.keyCode);
            break;
        case PlatformEventKind::KeyUp:
            text += "U" + std::to_string(event.keyCode);
            break;
        case PlatformEventKind::KeyChar:
            text += "C" + std::to_string(event.character);
            break;
        default:
            text += "?";
            break;
        }
    }
    return text;
}

TEST(PadKeysTest, ButtonsAreTheKeysTheyStandFor)
{
    const struct
    {
        PadButton button;
        std::string pressed;
        std::string released;
    } cases[] = {
        {PadButton::DpadLeft, "D37", "U37"}, {PadButton::DpadRight, "D39", "U39"},
        {PadButton::DpadUp, "D38", "U38"},   {PadButton::DpadDown, "D40", "U40"},
        {PadButton::A, "D13 C13", "U13"},    {PadButton::B, "D27 C27", "U27"},
        {PadButton::Start, "D80", "U80"},    {PadButton::Other, "", ""},
    };
    for (const auto& c : cases)
    {
        Lumo::PadKeys pad;
        std::vector<PlatformEvent> out;
        pad.Button(c.button, true, 0, out);
        EXPECT_EQ(Describe(out), c.pressed) << static_cast<int>(c.button);
        out.clear();
        pad.Button(c.button, false, 10, out);
        EXPECT_EQ(Describe(out), c.released) << static_cast<int>(c.button);
    }
}

TEST(PadKeysTest, StickCountsPastItsDeadZoneAndRepeatsLikeAHeldKey)
{
    Lumo::PadKeys pad;
    std::vector<PlatformEvent> out;
    // A stick resting off centre, or drifting within the dead zone, is no key.
    pad.Axis(PadAxis::LeftX, 3000, 0, out);
    pad.Axis(PadAxis::LeftX, -Lumo::PadKeys::kPushedAt + 1, 0, out);
    pad.Repeat(1000, out);
    EXPECT_EQ(Describe(out), "");

    pad.Axis(PadAxis::LeftX, -30000, 0, out);
    EXPECT_EQ(Describe(out), "D37");
    out.clear();
    // Held: nothing before the delay, then one key per interval, never two at once.
    pad.Repeat(Lumo::PadKeys::kRepeatDelayMs - 1, out);
    EXPECT_EQ(Describe(out), "");
    pad.Repeat(Lumo::PadKeys::kRepeatDelayMs, out);
    EXPECT_EQ(Describe(out), "D37");
    out.clear();
    pad.Repeat(Lumo::PadKeys::kRepeatDelayMs + 10 * Lumo::PadKeys::kRepeatIntervalMs, out);
    EXPECT_EQ(Describe(out), "D37");
    out.clear();
    // Easing back but still beyond the release line keeps it held: no flicker.
    pad.Axis(PadAxis::LeftX, -Lumo::PadKeys::kReleasedBelow - 1, 5000, out);
    EXPECT_EQ(Describe(out), "");
    // Swung straight across: the left key goes before the right one comes.
    pad.Axis(PadAxis::LeftX, 32767, 5000, out);
    EXPECT_EQ(Describe(out), "U37 D39");
    out.clear();
    pad.Axis(PadAxis::LeftX, 0, 5010, out);
    pad.Repeat(9000, out);
    EXPECT_EQ(Describe(out), "U39");
    out.clear();
    // Up and down on the stick are the up and down keys; other axes are nothing.
    pad.Axis(PadAxis::LeftY, -32768, 0, out);
    pad.Axis(PadAxis::LeftY, 32767, 0, out);
    pad.Axis(PadAxis::Other, 32767, 0, out);
    EXPECT_EQ(Describe(out), "D38 U38 D40");
    out.clear();
    // A pad pulled out lets go of everything it held.
    pad.Button(PadButton::DpadLeft, true, 0, out);
    out.clear();
    pad.ReleaseAll(out);
    EXPECT_EQ(Describe(out), "U37 U40");
}

// Remembers what is paused, as a mixer would.
class PausingMusic : public Lumo::MusicInterface
{
  public:
    void PauseAllMusic() override { paused = true; }
    void ResumeAllMusic() override { paused = false; }
    bool paused = false;
};

// Every dispatched message, as the widget tree would get it.
class InputApp : public Lumo::LumoAppBase
{
  public:
    InputApp()
    {
        width = 640;
        height = 480;
        title = "Input Test";
        onlyOneInstance = false; // and no registry key: nothing is stored
    }

    // A press and release at a window point, as the window would send them.
    std::string Click(int x, int y)
    {
        for (auto kind : {WindowMessageKind::MouseDown, WindowMessageKind::MouseUp})
        {
            Lumo::WindowMessage message;
            message.kind = kind;
            message.x = x;
            message.y = y;
            message.clickCount = 1;
            QueueMessage(message);
        }
        return Pump();
    }

    // Reads what was injected and dispatches it, as the loop's steps do.
    std::string Pump()
    {
        seen.clear();
        PollWindowNow();
        while (DispatchQueuedMessage())
        {
        }
        return seen;
    }

    PausingMusic& UsePausingMusic()
    {
        auto music = std::make_unique<PausingMusic>();
        PausingMusic& sounds = *music;
        musicInterface = std::make_unique<Lumo::MainThreadMusic>(std::move(music));
        return sounds;
    }

    std::vector<WindowMessageKind> activity;

  protected:
    void DispatchToWidgets(const Lumo::WindowMessage& message) override
    {
        std::string word;
        switch (message.kind)
        {
        case WindowMessageKind::KeyDown:
            word = "D" + std::to_string(message.keyCode);
            break;
        case WindowMessageKind::KeyUp:
            word = "U" + std::to_string(message.keyCode);
            break;
        case WindowMessageKind::KeyChar:
            word = "C" + std::to_string(message.character);
            break;
        case WindowMessageKind::MouseDown:
        {
            const Lumo::Point at = GetWidgetManager()->MapMouse(message.x, message.y);
            word = "P" + std::to_string(at.x) + "," + std::to_string(at.y);
            break;
        }
        default:
            return;
        }
        seen += seen.empty() ? word : " " + word;
    }
    void WindowActivityChanged(WindowMessageKind kind) override { activity.push_back(kind); }

  private:
    std::string seen;
};

class DesktopInput : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        app.Init();
        ASSERT_FALSE(app.IsShuttingDown());
        (void)app.Pump(); // whatever the window system said at start
    }

    InputApp app;
};

TEST_F(DesktopInput, KeysArriveAsTheGameKnowsThem)
{
    const struct
    {
        int key;
        bool alt;
        std::string expected;
    } cases[] = {
        {'A', false, "D65 U65"},
        {'D', false, "D68 U68"},
        {kLeft, false, "D37 U37"},
        {kEnter, false, "D13 C13 U13"},
        {kF11, false, "D122 U122"},
        // Alt+Enter is the full-screen key and confirms nothing.
        {kEnter, true, "D122 U122"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Lumo::InjectKey(c.key, true, c.alt));
        ASSERT_TRUE(Lumo::InjectKey(c.key, false, c.alt));
        EXPECT_EQ(app.Pump(), c.expected) << c.key << (c.alt ? " with Alt" : "");
    }
    // Enter let go after Alt was: still the full-screen key's release.
    ASSERT_TRUE(Lumo::InjectKey(kEnter, true, true));
    ASSERT_TRUE(Lumo::InjectKey(kEnter, false, false));
    ASSERT_TRUE(Lumo::InjectKey(kEnter, true, false));
    EXPECT_EQ(app.Pump(), "D122 U122 D13 C13");
}

TEST_F(DesktopInput, PadButtonsAndStickArriveAsKeys)
{
    ASSERT_TRUE(Lumo::InjectPadButton(0, PadButton::A, true));
    ASSERT_TRUE(Lumo::InjectPadButton(0, PadButton::A, false));
    ASSERT_TRUE(Lumo::InjectPadButton(0, PadButton::B, true));
    ASSERT_TRUE(Lumo::InjectPadButton(0, PadButton::Start, true));
    ASSERT_TRUE(Lumo::InjectPadButton(0, PadButton::DpadRight, true));
    ASSERT_TRUE(Lumo::InjectPadButton(0, PadButton::DpadRight, false));
    EXPECT_EQ(app.Pump(), "D13 C13 U13 D27 C27 D80 D39 U39");
    ASSERT_TRUE(Lumo::InjectPadAxis(0, PadAxis::LeftX, -32000));
    ASSERT_TRUE(Lumo::InjectPadAxis(0, PadAxis::LeftX, 0));
    EXPECT_EQ(app.Pump(), "D37 U37");
}

TEST_F(DesktopInput, PadsThatComeAndGoWithoutARealDeviceChangeNothing)
{
    ASSERT_TRUE(Lumo::InjectPadAdded(57));
    ASSERT_TRUE(Lumo::InjectPadAdded(-3));
    ASSERT_TRUE(Lumo::InjectPadButton(12345, PadButton::DpadLeft, true));
    ASSERT_TRUE(Lumo::InjectPadRemoved(12345));
    ASSERT_TRUE(Lumo::InjectPadRemoved(-1));
    // The held d-pad key is let go when its pad goes.
    EXPECT_EQ(app.Pump(), "D37 U37");
    ASSERT_NE(app.GetDisplay(), nullptr);
    EXPECT_EQ(app.GetDisplay()->GetWindow().GetOpenControllerCount(), 0);
}

TEST_F(DesktopInput, MinimisingPausesEverySoundUntilRestoredAndTellsTheApplication)
{
    PausingMusic& sounds = app.UsePausingMusic();
    using Change = Lumo::InjectedWindowChange;
    ASSERT_TRUE(Lumo::InjectWindowChange(Change::FocusLost));
    (void)app.Pump();
    EXPECT_FALSE(sounds.paused); // another window in front: the game is still heard
    EXPECT_FALSE(app.HasAppFocus());
    ASSERT_TRUE(Lumo::InjectWindowChange(Change::Minimized));
    ASSERT_TRUE(Lumo::InjectWindowChange(Change::Minimized)); // told twice, paused once
    (void)app.Pump();
    EXPECT_TRUE(sounds.paused);
    EXPECT_TRUE(app.IsMuted());
    ASSERT_TRUE(Lumo::InjectWindowChange(Change::Restored));
    ASSERT_TRUE(Lumo::InjectWindowChange(Change::FocusGained));
    (void)app.Pump();
    EXPECT_FALSE(sounds.paused);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_TRUE(app.HasAppFocus());
    const std::vector<WindowMessageKind> expected = {
        WindowMessageKind::LostFocus, WindowMessageKind::Minimized, WindowMessageKind::Minimized,
        WindowMessageKind::Restored, WindowMessageKind::GotFocus};
    EXPECT_EQ(app.activity, expected);
}

TEST(WindowPlaceTest, ARememberedPlaceIsKeptOnlyWhereItCanBeSeenAndGrabbed)
{
    const std::vector<Lumo::PixelRect> one = {{0, 0, 1920, 1080}};
    // A second display to the left of the first, a little higher.
    const std::vector<Lumo::PixelRect> two = {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}};
    const struct
    {
        Lumo::PixelRect window;
        const std::vector<Lumo::PixelRect>* displays;
        bool kept;
    } cases[] = {
        {{100, 100, 1024, 768}, &one, true},
        {{1700, 100, 1024, 768}, &one, true},   // mostly off the right edge, still grabbable
        {{1800, 1050, 1024, 768}, &one, false}, // title strip too close to the bottom edge
        {{1900, 100, 1024, 768}, &one, false},  // a sliver only
        {{100, -10, 1024, 768}, &one, false},   // title bar above the screen
        {{-600, 100, 1024, 768}, &one, true},
        {{-1000, 100, 1024, 768}, &one, false},
        {{-1000, -100, 1024, 768}, &two, true}, // on the display that is there now
        {{-1000, -300, 1024, 768}, &two, false},
        {{5000, 5000, 1024, 768}, &two, false}, // the display it was on is gone
        {{100, 100, 1024, 768}, nullptr, false},
        {{100, 100, 0, 0}, &one, false},
    };
    const std::vector<Lumo::PixelRect> none;
    for (const auto& c : cases)
    {
        const auto& displays = c.displays != nullptr ? *c.displays : none;
        EXPECT_EQ(Lumo::IsWindowPlaceOnScreen(c.window, displays), c.kept)
            << c.window.x << "," << c.window.y << " on " << displays.size() << " display(s)";
    }
}

} // namespace

// A window wider than the picture's scale: the picture centred, bars beside
// it. Clicks map back through the scale; a click on a bar goes nowhere.
TEST_F(DesktopInput, PointerMapsThroughTheScaleAndBarsTakeNoClicks)
{
    app.GetDisplay()->GetWindow().SetWindowSize(1600, 960); // 2x 640 x 480, bars of 160
    (void)app.Pump();
    ASSERT_EQ(app.GetPictureRect().x, 160);
    ASSERT_EQ(app.GetPictureRect().width, 1280);
    const struct
    {
        int x, y;
        std::string seen;
    } cases[] = {
        {160, 0, "P0,0"},       {161, 1, "P0,0"}, {162, 2, "P1,1"}, {1439, 959, "P639,479"},
        {800, 480, "P320,240"}, {159, 100, ""},   {0, 0, ""},       {1440, 500, ""}, // the bars
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(app.Click(c.x, c.y), c.seen) << c.x << "," << c.y;
    }
    // Beside the picture the pointer is off it, never on its first column.
    EXPECT_EQ(app.GetWidgetManager()->MapMouse(159, 10).x, -1);
}

// F12 takes the picture at its own size, whatever the window's; the next
// step writes it and a note says where. The key reaches nobody else.
TEST_F(DesktopInput, F12SavesThePictureAndNotesWhere)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zadi-shots-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::remove_all(folder);
    app.SetScreenshotFolder(folder.string() + "/");
    app.GetDisplay()->GetWindow().SetWindowSize(1000, 700);
    ASSERT_TRUE(Lumo::InjectKey(kF12, true));
    ASSERT_TRUE(Lumo::InjectKey(kF12, false));
    EXPECT_EQ(app.Pump(), "");
    ASSERT_TRUE(app.IsScreenshotPending());
    const Lumo::ScreenshotResult shot = app.SavePendingScreenshot();
    ASSERT_TRUE(shot.ok) << shot.error;
    EXPECT_FALSE(app.IsScreenshotPending());
    EXPECT_EQ(app.GetNote(), "Screenshot saved: " + shot.path);
    std::ifstream file(shot.path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    const Lumo::ImageLib::ImagePtr saved = Lumo::ImageLib::DecodePng(bytes);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width, 640);
    EXPECT_EQ(saved->height, 480);
    std::filesystem::remove_all(folder);
}
