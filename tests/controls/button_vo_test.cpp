// Button: the four looks on pixels, sounds, Click, and the text placed on the centre.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/button_vo.h"

namespace KindsTest
{
namespace
{

// The four solid looks of a button without pictures: normal, pointer over, pressed and disabled;
// the tests compare the centre pixel with them.
const VOColor kNormal(128, 64, 0);
const VOColor kOver(248, 208, 87);
const VOColor kDown(252, 133, 133);
const VOColor kDisabled(203, 203, 192);

// Gives the button back from its own release notification.
class ReleasingObserver : public MouseMessageObserver
{
  public:
    // Gives the button back from inside its own release notification; clearing target makes a
    // second release do nothing.
    void OnMouseUp(int id, int button) override
    {
        (void)id, (void)button;
        if (target != nullptr)
        {
            GetFactory()->ReleaseVO(target);
            target = nullptr;
        }
    }
    IButtonVO* target = nullptr;
};

class ButtonTest : public KindsFixture
{
  protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        button = factory->CreateButtonVO();
        ASSERT_NE(button, nullptr);
        // The button covers x 40 to 119 and y 40 to 69, so (50, 50) is inside it, (200, 200)
        // outside, and (80, 55) is its centre.
        button->SetPosition(40, 40);
        button->SetSize(80, 30);
        button->AddMouseObserver(&observer);
        button->SetVisible(true);
        entered = MakeSound("enter.wav");
        down = MakeSound("down.wav");
        up = MakeSound("up.wav");
        // One sound each for the pointer entering, the press and the release; the tests read them
        // back from the music service's log.
        button->SetSounds(entered, down, up);
    }

    std::uint32_t Middle()
    {
        // The frame is drawn first so that the pixel shows the button's latest state.
        DrawFrame();
        return Pixel(80, 55);
    }

    // The sounds played since the last call, by name.
    std::vector<std::string> Played()
    {
        std::vector<std::string> names;
        for (const std::string& entry : services->music.log)
        {
            // Only "play <id>" entries count; the number after the five-character prefix picks the
            // loaded name, so "play 2" gives loaded[2].
            if (entry.rfind("play ", 0) != 0)
            {
                continue;
            }
            const int id = std::stoi(entry.substr(5));
            names.push_back(services->music.loaded[id]);
        }
        // Cleared so that the next call sees only the sounds played after this one.
        services->music.log.clear();
        return names;
    }

    IButtonVO* button = nullptr;
    ISound* entered = nullptr;
    ISound* down = nullptr;
    ISound* up = nullptr;
    ControlsTest::LogObserver observer;
};

TEST_F(ButtonTest, TheLookFollowsThePointerThePressAndTheEnabledState)
{
    EXPECT_EQ(Middle(), Opaque(kNormal));
    MoveTo(50, 50);
    EXPECT_EQ(Middle(), Opaque(kOver));
    factory->MouseDown(50, 50, 0, 1);
    EXPECT_EQ(Middle(), Opaque(kDown));
    factory->MouseUp(50, 50, 0, 1);
    EXPECT_EQ(Middle(), Opaque(kOver));
    MoveTo(200, 200);
    EXPECT_EQ(Middle(), Opaque(kNormal)) << "leaving repaints the button";
    button->SetEnabled(false);
    EXPECT_EQ(Middle(), Opaque(kDisabled));
    MoveTo(50, 50);
    EXPECT_EQ(Middle(), Opaque(kDisabled)) << "disabled wins over the pointer";
}

TEST_F(ButtonTest, APictureForTheNormalLookServesEveryLook)
{
    // Only the normal picture is named; the empty names for the other looks make each of them draw
    // the same picture.
    services->AddImage("button.png", 8, 8, 0xFF0A0B0Cu);
    EXPECT_TRUE(button->SetImages("button.png", "", "", ""));
    EXPECT_EQ(Middle(), 0xFF0A0B0Cu);
    MoveTo(50, 50);
    EXPECT_EQ(Middle(), 0xFF0A0B0Cu);
    factory->MouseDown(50, 50, 0, 1);
    EXPECT_EQ(Middle(), 0xFF0A0B0Cu);
    button->SetEnabled(false);
    EXPECT_EQ(Middle(), 0xFF0A0B0Cu);
    // A second name that cannot be found makes SetImages report failure.
    EXPECT_FALSE(button->SetImages("button.png", "missing.png", "", ""));
}

TEST_F(ButtonTest, SoundsPlayOnEnterPressAndReleaseEnabledOrNot)
{
    MoveTo(50, 50);
    factory->MouseDown(50, 50, 0, 1);
    factory->MouseUp(50, 50, 0, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"enter.wav", "down.wav", "up.wav"}));
    button->SetEnabled(false);
    factory->MouseDown(50, 50, 0, 1);
    factory->MouseUp(50, 50, 0, 1);
    // The pointer is already over the button, so the second round has no entering sound; being
    // disabled silences neither press nor release.
    EXPECT_EQ(Played(), (std::vector<std::string>{"down.wav", "up.wav"}));
}

TEST_F(ButtonTest, ClickActsAsAPressAndReleaseOverTheButton)
{
    observer.log.clear();
    button->Click();
    const std::string id = std::to_string(button->GetId());
    // Click reports a press and a release with button 0 to the observers.
    EXPECT_EQ(observer.log, (std::vector<std::string>{id + " down 0", id + " up 0"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"down.wav", "up.wav"}));
    EXPECT_EQ(Middle(), Opaque(kNormal)) << "the pointer is not over it after the click";

    button->SetEnabled(false);
    observer.log.clear();
    button->Click();
    EXPECT_TRUE(observer.log.empty()) << "a disabled button tells nobody";
    // A disabled button sends no notifications, but its sounds still play.
    EXPECT_EQ(Played(), (std::vector<std::string>{"down.wav", "up.wav"}));
}

TEST_F(ButtonTest, AnObserverMayReleaseTheButtonDuringClick)
{
    ReleasingObserver releasing;
    releasing.target = button;
    button->AddMouseObserver(&releasing);
    const int id = button->GetId();
    button->Click();
    // The observer releases the button during Click's release notification; afterwards the id no
    // longer finds a handle.
    EXPECT_EQ(factory->FindHandleById(id), nullptr);
}

TEST_F(ButtonTest, TheTextSitsOnTheCentrePlusTheOffset)
{
    IFont* font = BlockFontHandle();
    button->SetFonts(font, nullptr, nullptr, nullptr);
    button->SetText("ab");
    button->SetTextOffset(VOPoint(5, -3));
    button->SetNoBackground(true);
    DrawFrame();
    // Centre (80, 55) + (5, -3): 20 pixels of text from x 75, its top 10 above y 52.
    const std::uint32_t ink = Opaque(VOColor(248, 208, 87));
    EXPECT_EQ(InkBounds(ink), VORect(76, 42, 18, kBlockAscent));
    // (45, 45) lies inside the button but away from the text, and stays black because no
    // background is drawn.
    EXPECT_EQ(Pixel(45, 45), 0xFF000000u) << "no background";
}

} // namespace
} // namespace KindsTest
