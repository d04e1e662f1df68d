// Check box: the toggle comes before the press notification, only when enabled; drawing.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/check_box_vo.h"

namespace KindsTest
{
namespace
{

// Reads the box's state when it hears of a press.
class StateReader : public MouseMessageObserver
{
  public:
    // Records IsChecked at each press notification, so seen shows whether the toggle came before
    // the notification.
    void OnMouseDown(int id, int button) override
    {
        (void)id, (void)button;
        seen.push_back(box->IsChecked());
    }
    ICheckBoxVO* box = nullptr;
    std::vector<bool> seen;
};

class CheckBoxTest : public KindsFixture
{
  protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        box = factory->CreateCheckBoxVO();
        ASSERT_NE(box, nullptr);
        box->SetPosition(30, 30);
        // The box covers x 30 to 149 and y 30 to 49, so (35, 35) lands on it.
        box->SetSize(120, 20);
        reader.box = box;
        box->AddMouseObserver(&reader);
        box->SetVisible(true);
    }

    ICheckBoxVO* box = nullptr;
    StateReader reader;
};

TEST_F(CheckBoxTest, ObserversReadTheNewStateWhenTheyHearOfThePress)
{
    ClickAt(35, 35);
    ClickAt(35, 35);
    box->Click();
    // Two clicks and one Click toggle the state three times; each entry is the state after its
    // toggle, so observers always read the new state.
    EXPECT_EQ(reader.seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box->IsChecked());
}

TEST_F(CheckBoxTest, ADisabledBoxKeepsItsStateButStillSounds)
{
    ISound* down = MakeSound("down.wav");
    box->SetSounds(nullptr, down, nullptr);
    box->SetEnabled(false);
    ClickAt(35, 35);
    box->Click();
    EXPECT_FALSE(box->IsChecked());
    // A disabled box neither toggles nor notifies.
    EXPECT_TRUE(reader.seen.empty());
    int plays = 0;
    for (const std::string& entry : services->music.log)
    {
        plays += entry.rfind("play ", 0) == 0 ? 1 : 0;
    }
    // Only "play " entries count: one press sound for ClickAt and one for Click.
    EXPECT_EQ(plays, 2);
}

TEST_F(CheckBoxTest, DrawsTheBoxForItsStateAndTheTextBesideIt)
{
    IFont* font = BlockFontHandle();
    box->SetFonts(font, nullptr, nullptr, nullptr);
    box->SetText("ab");
    DrawFrame();
    // (40, 40) lies inside the box square drawn at the left, whose colour shows the state.
    EXPECT_EQ(Pixel(40, 40), Opaque(VOColor(252, 133, 133))) << "unchecked";
    // Text from x 30 + 20 + 4, centred on y 30 + 10: its top at 30.
    EXPECT_EQ(InkBounds(Opaque(VOColor(25, 25, 250))), VORect(55, 30, 18, kBlockAscent));

    box->SetChecked(true);
    DrawFrame();
    EXPECT_EQ(Pixel(40, 40), Opaque(VOColor(255, 255, 255))) << "checked";
    // Checked, the text keeps its place but is inked in this colour.
    EXPECT_EQ(InkBounds(Opaque(VOColor(248, 208, 87))), VORect(55, 30, 18, kBlockAscent));

    box->SetEnabled(false);
    DrawFrame();
    EXPECT_EQ(Pixel(40, 40), Opaque(VOColor(203, 203, 192))) << "disabled";

    // Text only drops the square and starts the text at the left edge; the pointer is moved over
    // the control so that the text takes the over colour.
    box->SetTextOnly(true);
    box->SetEnabled(true);
    MoveTo(100, 35);
    DrawFrame();
    // (31, 47) is where the square used to be, so black here shows its old place was repainted.
    EXPECT_EQ(Pixel(31, 47), 0xFF000000u) << "no box, its old place repainted";
    EXPECT_EQ(InkBounds(Opaque(VOColor(128, 64, 0))), VORect(35, 30, 18, kBlockAscent))
        << "over colour, from the left edge + 4";
}

} // namespace
} // namespace KindsTest
