// A screen of every kind taken through a script of changes: each frame drawn with dirty rects
// equals the same frame drawn whole. SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/button_vo.h"
#include "controls/check_box_vo.h"
#include "controls/dialog_vo.h"
#include "controls/edit_box_vo.h"
#include "controls/image_vo.h"
#include "controls/link_vo.h"
#include "controls/string_vo.h"
#include "controls/text_box_vo.h"

#include <functional>

namespace KindsTest
{
namespace
{

// The objects of one run, kept so the script steps can reach them and ReleaseAll can give them all
// back.
struct Scene
{
    IStringVO* title = nullptr;
    ILinkVO* link = nullptr;
    IButtonVO* button = nullptr;
    ICheckBoxVO* check = nullptr;
    IEditBoxVO* edit = nullptr;
    ITextBoxVO* text = nullptr;
    IDialogVO* dialog = nullptr;
    IButtonVO* ok = nullptr;
    IImageVO* picture = nullptr;
    IRectVO* frame = nullptr;
};

class KindsRepaintTest : public KindsFixture
{
  protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        screen = std::make_unique<Lumo::MemoryImage>(480, 320);
        services->AddImage("shell", 24, 24, 0xC0E08040u);
        // The game's fonts paint shadows beyond their letters; the block
        // font serves when the game data is not built.
        font = OpenGameData() ? LoadFont("fonts/Pristina18.txt") : nullptr;
        smallFont = font != nullptr ? LoadFont("fonts/a_BosaNova14.txt") : nullptr;
        if (font == nullptr || smallFont == nullptr)
        {
            font = smallFont = BlockFontHandle();
        }
    }

    Scene Build()
    {
        Scene s;
        s.picture = factory->CreateImageVO();
        (void)s.picture->SetImage("shell", true);
        s.picture->SetPosition(300, 40);
        s.picture->SetVisible(true);
        s.frame = MakeBox(290, 30, 60, 60, 1, VOColor(200, 30, 30));
        // An outline around the picture, turned into a filled box late in the script.
        s.frame->SetStyle(IRectVO::kStyleOutline);
        s.title = factory->CreateStringVO();
        s.title->SetFont(font);
        s.title->SetText("The deep sea");
        s.title->SetShadow(true);
        // The shadow paints 2 pixels past the letters, so the title's repaint area has to take it
        // in.
        s.title->SetShadowOffset(2, 2);
        s.title->SetPosition(20, 10);
        s.title->SetVisible(true);
        s.link = factory->CreateLinkVO();
        s.link->SetFont(smallFont);
        s.link->SetText("more games");
        s.link->SetHoverColor(VOColor(255, 255, 0));
        s.link->SetPosition(20, 290);
        s.link->SetVisible(true);
        s.button = factory->CreateButtonVO();
        s.button->SetFonts(font, nullptr, nullptr, nullptr);
        s.button->SetText("Play");
        s.button->SetPosition(20, 60);
        s.button->SetSize(100, 30);
        s.button->SetVisible(true);
        s.check = factory->CreateCheckBoxVO();
        s.check->SetFonts(smallFont, nullptr, nullptr, nullptr);
        s.check->SetText("Music");
        s.check->SetPosition(20, 110);
        s.check->SetSize(120, 24);
        s.check->SetVisible(true);
        s.edit = factory->CreateEditBoxVO();
        s.edit->SetFont(font);
        s.edit->SetPosition(20, 150);
        s.edit->SetSize(160, 32);
        s.edit->SetVisible(true);
        s.text = factory->CreateTextBoxVO();
        s.text->SetPosition(200, 120);
        s.text->SetSize(120, 60);
        s.text->AddText("Catch the jewels that sink down the lanes and keep the garbage out "
                        "of your basket.",
                        smallFont, 1, VOColor(230, 230, 255));
        s.text->SetVisible(true);
        s.dialog = factory->CreateDialogVO();
        s.dialog->SetPosition(140, 60);
        s.dialog->SetSize(200, 140);
        s.ok = factory->CreateButtonVO();
        s.ok->SetFonts(smallFont, nullptr, nullptr, nullptr);
        s.ok->SetText("Ok");
        s.ok->SetSize(60, 24);
        // ok goes into the dialog before its layer and position are set, and the dialog stays
        // hidden until a step shows it.
        s.dialog->AddChild(s.ok);
        s.ok->SetLayer(1);
        s.ok->SetPosition(70, 100);
        return s;
    }

    // The script of changes, one step a frame.
    std::vector<std::function<void(Scene&)>> Script()
    {
        // Each step builds on the ones before it: the press on Play at 50,70 and the release at
        // 400,250 take the button through its pressed look away from the pointer; the click at
        // 60,160 lands in the edit box at 20..180 by 150..182, which then takes the typed letters;
        // text changes grow and then shrink the button and check box labels, so each shrink must
        // wipe the wider old text.
        return {
            [](Scene&) {},
            [](Scene& s) { s.title->SetText("The deep, deep sea of Saltmere"); },
            [](Scene& s) { s.title->SetText("Sea"); },
            [this](Scene&) { MoveTo(50, 70); },
            [this](Scene&) { factory->MouseDown(50, 70, 0, 1); },
            [this](Scene&) { MoveTo(400, 250); },
            [this](Scene&) { factory->MouseUp(400, 250, 0, 1); },
            [](Scene& s) { s.check->Click(); },
            [this](Scene&) { MoveTo(25, 115); },
            [this](Scene&) { ClickAt(60, 160); },
            [this](Scene&)
            {
                // Three letters go to the edit box focused by the click the step before; the next
                // step's KeyDown(8) takes one back.
                factory->KeyChar('Z');
                factory->KeyChar('o');
                factory->KeyChar('e');
            },
            [this](Scene&) { factory->KeyDown(8); },
            [](Scene& s) { s.dialog->SetVisible(true); },
            [this](Scene&) { MoveTo(230, 170); },
            [](Scene& s) { s.ok->SetText("Fine"); },
            [](Scene& s) { s.dialog->SetVisible(false); },
            [](Scene& s) { s.picture->SetRotation(0.7, VOPoint(12, 12)); },
            [](Scene& s) { s.picture->SetRotation(0.0, VOPoint(12, 12)); },
            [](Scene& s) { s.button->SetText("A label far wider than its button"); },
            [](Scene& s) { s.button->SetText("Go"); },
            [](Scene& s) { s.check->SetText("Music and the sound of the sea"); },
            [](Scene& s) { s.check->SetText("Sfx"); },
            [](Scene& s) { s.frame->SetStyle(IRectVO::kStyleFilled); },
            [](Scene& s) { (void)s.text->NextPage(); },
            [this](Scene&) { MoveTo(30, 295); },
            [](Scene& s) { s.title->SetPosition(60, 14); },
            [](Scene& s) { s.button->SetEnabled(false); },
            [](Scene& s) { s.check->SetTextOnly(true); },
            [](Scene& s) { s.picture->SetVisible(false); },
        };
    }

    std::vector<std::uint32_t> Screen() const
    {
        const std::uint32_t* bits = screen->PeekBits();
        // Copies width * height pixels, so a stored frame does not change with later draws.
        return std::vector<std::uint32_t>(bits, bits + screen->GetWidth() * screen->GetHeight());
    }

    void ReleaseAll(Scene& s)
    {
        // ok is released on its own as well as the dialog, since the Scene holds a reference for
        // each.
        for (IVisibleObject* object :
             std::initializer_list<IVisibleObject*>{s.title, s.link, s.button, s.check, s.edit,
                                                    s.text, s.dialog, s.ok, s.picture, s.frame})
        {
            factory->ReleaseVO(object);
        }
    }

    IFont* font = nullptr;
    IFont* smallFont = nullptr;
};

TEST_F(KindsRepaintTest, EveryFrameDrawnWithDirtyRectsEqualsTheFrameDrawnWhole)
{
    // Built once, so both passes run exactly the same steps.
    const auto script = Script();
    std::vector<std::vector<std::uint32_t>> partial;
    Scene scene = Build();
    // Cleared once before the dirty-rect pass; the second pass redraws every frame whole.
    ClearScreen(0xFF000000u);
    for (const auto& step : script)
    {
        step(scene);
        DrawFrame();
        partial.push_back(Screen());
    }
    // The first scene is given back, and the pointer is moved to a corner with no object, off the
    // link where the script left it, so the new scene does not start under the pointer.
    ReleaseAll(scene);
    MoveTo(470, 310);

    // From here on every DrawFrame repaints the whole screen.
    factory->SetRedrawEverything();
    // A fresh scene built the same way, so each step in the second pass starts from the same state
    // as in the first.
    scene = Build();
    for (std::size_t i = 0; i < script.size(); ++i)
    {
        script[i](scene);
        DrawFrame();
        // Frame i of the dirty-rect pass is compared with frame i drawn whole.
        EXPECT_TRUE(partial[i] == Screen()) << "frame " << i << " differs";
    }
}

} // namespace
} // namespace KindsTest
