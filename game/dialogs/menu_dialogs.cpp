// The pause menu, the options, the rules and the three one-time hints.
// SPDX-License-Identifier: MIT
#include "game/dialogs/menu_dialogs.h"

#include "controls/button_vo.h"
#include "controls/factory.h"
#include "controls/image_vo.h"
#include "framework/text/translation.h"
#include "game/game_options.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

namespace Gamespace
{
namespace
{

constexpr int kVolumeStep = 20;
constexpr int kMaxVolume = 100;

std::string VolumeText(std::uint16_t percent)
{
    return UnsignedText(percent) + " %";
}

// English is kept in the settings as "en": an empty setting means "as the
// environment says".
constexpr const char* kEnglishSetting = "en";

std::string LanguageName(const std::string& code)
{
    for (const Lumo::Language& language : Lumo::GetLanguages())
    {
        if (code == language.code)
        {
            return language.nativeName;
        }
    }
    return Lumo::GetLanguages().front().nativeName;
}

} // namespace

OptionsDialog::OptionsDialog(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/clear/dlg_2.png");
    SetDialogSize(420, 350);
    const VOColor labelColor = DialogColor::kDarkRed;
    musicLabel = AddText("", DialogFont::kPristina18, labelColor, 0, -125);
    musicText = AddText("", DialogFont::kCorsiva14, labelColor, 0, -95);
    musicDown = AddPictureButton("images/btn_left.png", CellRow(26), 26, 35, -80, -95);
    musicUp = AddPictureButton("images/btn_right.png", CellRow(26), 26, 35, 80, -95);
    effectsLabel = AddText("", DialogFont::kPristina18, labelColor, 0, -60);
    effectsText = AddText("", DialogFont::kCorsiva14, labelColor, 0, -30);
    effectsDown = AddPictureButton("images/btn_left.png", CellRow(26), 26, 35, -80, -30);
    effectsUp = AddPictureButton("images/btn_right.png", CellRow(26), 26, 35, 80, -30);
    languageLabel = AddText("", DialogFont::kPristina18, labelColor, 0, 5);
    languageText = AddText("", DialogFont::kCorsiva14, labelColor, 0, 35);
    languageDown = AddPictureButton("images/btn_left.png", CellRow(26), 26, 35, -110, 35);
    languageUp = AddPictureButton("images/btn_right.png", CellRow(26), 26, 35, 110, 35);
    NameButton(musicDown, "music down");
    NameButton(musicUp, "music up");
    NameButton(effectsDown, "effects down");
    NameButton(effectsUp, "effects up");
    NameButton(languageDown, "language down");
    NameButton(languageUp, "language up");
    fullScreenSwitch = AddPictureButton("images/dialog/btn_full_screen.png",
                                        CellColumn(0, {98, 98, 0, 148}), 166, 38, 0, 95);
    okButton = AddOkButton(0, 150);
    BindKey(kKeyEscape, okButton);
    AddOptionObserver(this);
}

OptionsDialog::~OptionsDialog()
{
    RemoveOptionObserver(this);
}

void OptionsDialog::OnOptionsChanged()
{
    if (IsVisible())
    {
        Refresh();
    }
}

void OptionsDialog::Refresh()
{
    if (const KernelLibrary::ISysApp* app = KernelLibrary::GetMainApp())
    {
        // The option follows the window, whatever switched it last.
        SetFullScreen(app->IsFullScreen());
    }
    // The labels follow a change of language at once.
    SetText(musicLabel, Lumo::Tr("Music volume:"));
    SetText(effectsLabel, Lumo::Tr("Effects volume:"));
    SetText(languageLabel, Lumo::Tr("Language:"));
    SetText(languageText, Lumo::FontTextFromUtf8(LanguageName(Lumo::GetLanguage())));
    const std::uint16_t music = GetMusicVolume();
    const std::uint16_t effects = GetEffectsVolume();
    SetText(musicText, VolumeText(music));
    SetEnabled(musicUp, music != kMaxVolume);
    SetEnabled(musicDown, music != 0);
    SetText(effectsText, VolumeText(effects));
    SetEnabled(effectsUp, effects != kMaxVolume);
    SetEnabled(effectsDown, effects != 0);
    // The switch shows the mode the game is in; pressing it asks for the other.
    const CellCorners cells =
        GetFullScreen() ? CellColumn(0, {0, 0, 148, 148}) : CellColumn(0, {98, 98, 0, 148});
    SetCells(fullScreenSwitch, "images/dialog/btn_full_screen.png", cells, 166, 38);
}

std::string NextLanguage(const std::string& code, int step)
{
    const std::vector<Lumo::Language>& languages = Lumo::GetLanguages();
    const int count = static_cast<int>(languages.size());
    int at = 0;
    for (int i = 0; i < count; ++i)
    {
        if (code == languages[static_cast<size_t>(i)].code)
        {
            at = i;
        }
    }
    return languages[static_cast<size_t>(((at + step) % count + count) % count)].code;
}

void OptionsDialog::ChooseLanguage(const std::string& code)
{
    Lumo::SetLanguage(code);
    if (KernelLibrary::ISysApp* app = KernelLibrary::GetMainApp())
    {
        (void)app->WriteSettingText(Lumo::kLanguageSetting, code.empty() ? kEnglishSetting : code);
    }
    // What is on screen under the dialog speaks the new language at once.
    NotifyOptionObservers();
}

void OptionsDialog::SwitchFullScreen()
{
    KernelLibrary::ISysApp* app = KernelLibrary::GetMainApp();
    if (app == nullptr)
    {
        return;
    }
    // Ask for the other mode and believe only the mode the window is in
    // afterwards: a switch that fails leaves the option and the look as they were.
    SetFullScreen(app->SetFullScreenMode(!GetFullScreen()));
}

void OptionsDialog::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(musicUp))
    {
        SetMusicVolume(GetMusicVolume() + kVolumeStep);
    }
    else if (buttonId == IdOf(musicDown))
    {
        SetMusicVolume(GetMusicVolume() - kVolumeStep);
    }
    else if (buttonId == IdOf(effectsUp))
    {
        SetEffectsVolume(GetEffectsVolume() + kVolumeStep);
    }
    else if (buttonId == IdOf(effectsDown))
    {
        SetEffectsVolume(GetEffectsVolume() - kVolumeStep);
    }
    else if (buttonId == IdOf(languageUp) || buttonId == IdOf(languageDown))
    {
        ChooseLanguage(NextLanguage(Lumo::GetLanguage(), buttonId == IdOf(languageUp) ? 1 : -1));
    }
    else if (buttonId == IdOf(fullScreenSwitch))
    {
        SwitchFullScreen();
    }
    // Shown again rather than only refreshed: its own words and pictures
    // follow a new language.
    Show(true);
}

RulesDlg::RulesDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/rules/dlg.png");
    SetDialogSize(800, 600);
    AddText(Lumo::TrSource("Game rules."), DialogFont::kArtNouveau26, DialogColor::kBlue, 0, -228,
            kDialogButtonLayer);
    struct Rule
    {
        const char* text;
        int alignment;
        int width;
        int height;
        int dx;
        int dy;
    };
    // How to play (what to catch and avoid, the bonus line, the keys) takes
    // the wide box under the title; the shop's and the workshop's lines stand
    // right of their buttons' pictures, their first line level with the
    // picture (the box's top 20 above its centre).
    // The rule texts begin with two blanks, as the players know them.
    constexpr int kPictureX = -250;
    constexpr int kShopY = 40;
    constexpr int kWorkshopY = 150;
    constexpr int kSideWidth = 500;
    constexpr int kSideHeight = 90;
    constexpr int kSideX = kPictureX + 80 + kSideWidth / 2;
    static constexpr Rule kRules[] = {
        {kRulesOfPlay, kAlignCentre, 660, 190, 0, -105},
        {Lumo::TrMark("  Go to shop to buy new basket."), kAlignLeft, kSideWidth, kSideHeight,
         kSideX, kShopY - 20 + kSideHeight / 2},
        {Lumo::TrMark("  Go to workshop to fix your basket."), kAlignLeft, kSideWidth, kSideHeight,
         kSideX, kWorkshopY - 20 + kSideHeight / 2},
    };
    for (const Rule& rule : kRules)
    {
        ControlLibrary::ITextBoxVO* box = AddTextBox(rule.width, rule.height, rule.dx, rule.dy);
        AddParagraph(box, Lumo::TrSource(rule.text), DialogFont::kPristina18, rule.alignment,
                     DialogColor::kBlack);
    }
    // The top-left (normal) cells of the map's buttons, as pictures.
    if (ControlLibrary::IImageVO* shop =
            AddPicture("images/dialog/shop.png", kPictureX, kShopY, kDialogTextLayer, 106, 39))
    {
        shop->SetImageRect({0, 0, 106, 39});
    }
    if (ControlLibrary::IImageVO* workshop = AddPicture("images/dialog/workshop.png", kPictureX,
                                                        kWorkshopY, kDialogTextLayer, 140, 39))
    {
        workshop->SetImageRect({0, 0, 140, 39});
    }
    // On the face, clear of the frame.
    okButton = AddOkButton(0, 232);
    BindKey(kKeyEnter, okButton);
    BindKey(kKeyEscape, okButton);
}

MenuDlg::MenuDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/game_menu/menu.png");
    SetDialogSize(250, 303);
    const CaptionColors colors{DialogColor::kBlue, DialogColor::kBlack, DialogColor::kSilver,
                               DialogColor::kSilver};
    const char* font = DialogFont::kArtNouveau26;
    resumeButton = AddCaptionButton(Lumo::TrSource("Resume game"), font, colors, 94, 26, 0, -90);
    rulesButton = AddCaptionButton(Lumo::TrSource("Rules"), font, colors, 94, 26, 0, -30);
    optionsButton = AddCaptionButton(Lumo::TrSource("Options"), font, colors, 94, 26, 0, 30);
    breakButton = AddCaptionButton(Lumo::TrSource("Break stage"), font, colors, 140, 32, 0, 90);
    BindKey(kKeyEscape, resumeButton);
}

void MenuDlg::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(resumeButton))
    {
        breakStage = false;
        Show(false);
    }
    else if (buttonId == IdOf(rulesButton))
    {
        rulesDialog.Show(true);
    }
    else if (buttonId == IdOf(optionsButton))
    {
        optionsDialog.Show(true);
    }
    else if (buttonId == IdOf(breakButton))
    {
        breakStage = true;
        Show(false);
    }
}

const char* GetHintText(int page)
{
    switch (page)
    {
    case kTimerHint:
        return Lumo::TrMark("As soon as you catch a first object the timer is set.");
    case kBonusLineHint:
        return Lumo::TrMark(
            "As soon as the bottom line with jewels is fixed  you can try to catch the first "
            "one. Catching each object gives you extra time. Amount of extra time is "
            "dependent on jewel position in the line.");
    case kKeysHint:
        return Lumo::TrMark(
            "Use ''Left'' and ''Right'' buttons on your keyboard to move a basket.");
    default:
        return "";
    }
}

HelpDlg::HelpDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/clear/dlg_2.png");
    SetDialogSize(420, 350);
    hintBox = AddTextBox(300, 200, 0, -20, kDialogButtonLayer);
    okButton = AddOkButton(0, 150);
    BindKey(kKeyEnter, okButton);
}

void HelpDlg::Refresh()
{
    ClearTextBox(hintBox);
    const std::string text = Lumo::Tr(GetHintText(hintPage));
    if (!text.empty())
    {
        // Black reads on the light panel; white would not.
        AddParagraph(hintBox, text, DialogFont::kPristina18, kAlignCentre, DialogColor::kBlack);
    }
}

} // namespace Gamespace
