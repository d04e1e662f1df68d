// The start screen module: greeting, profile link, and the play, rules, options and quit buttons.
// SPDX-License-Identifier: MIT
#include "game/start_mgr.h"

#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "controls/factory.h"
#include "controls/font.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "controls/string_vo.h"
#include "framework/app/player_folder.h"
#include "framework/text/translation.h"
#include "game/dialogs/dialogs_profiles.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/player_finished_dlg.h"
#include "game/dialogs/progress_save.h"
#include "game/game_options.h"
#include "game/player_list.h"

namespace Gamespace
{

using namespace ControlLibrary;

namespace
{

// Layers stack the background at 10, the buttons and link at 50, and the greeting and name at 100.
// The texts draw over the buttons, and both draw over the picture.
constexpr int kScreenBackgroundLayer = 10;
constexpr int kScreenButtonLayer = 50;
constexpr int kScreenTextLayer = 100;
// Also the link's first text colour, so the link starts out in the greeting's colour.
constexpr VOColor kGreetingColor{146, 31, 134};
// The link's clickable height. Its width is set from the caption's width.
constexpr int kLinkHeight = 27;
// Side of one button cell; a button picture holds four such cells in a row.
constexpr int kPictureButtonSize = 120;
// The quit button is smaller and stands in the top right corner, where a
// way out is looked for, inside the picture at 1024 x 768 as at 1280 x 800.
constexpr int kQuitButtonSize = 90;
// Offsets from the screen centre. With its centre anchor, the quit button stands at 947, 59 at
// 1024 x 768 and at 1075, 75 at 1280 x 800.
constexpr int kQuitX = 435;
constexpr int kQuitY = -325;

// Base names handed to Lumo::LocalisedFile, which picks the file for the player's language.
constexpr const char* kRulesPicture = "images/rules.png";
constexpr const char* kOptionsPicture = "images/options.png";
constexpr const char* kPlayPicture = "images/play.png";
constexpr const char* kQuitPicture = "images/quit.png";

// The button's picture in the player's language: its word is drawn in it.
void ShowPicture(IButtonVO* button, const std::string& picture)
{
    if (button != nullptr)
    {
        // One file serves all four states; SetImageRects picks which cell each state shows.
        const std::string file = Lumo::LocalisedFile(picture);
        (void)button->SetImages(file, file, file, file);
    }
}

IButtonVO* MakePictureButton(IFactory& factory, const std::string& picture,
                             MouseMessageObserver* observer, int size = kPictureButtonSize)
{
    IButtonVO* button = factory.CreateButtonVO();
    if (button == nullptr)
    {
        return nullptr;
    }
    // Four square cells side by side: normal, over, down, disabled.
    ShowPicture(button, picture);
    std::array<VORect, 4> cells;
    for (int i = 0; i < 4; ++i)
    {
        // With size 120 the cells start at x 0, 120, 240 and 360 of the picture.
        cells[i] = VORect(i * size, 0, size, size);
    }
    button->SetImageRects(cells);
    button->SetSize(size, size);
    button->SetLayer(kScreenButtonLayer);
    // Every button reports to the start screen, and OnMouseUp tells the buttons apart by id.
    button->AddMouseObserver(observer);
    return button;
}

IStringVO* MakeText(IFactory& factory, IFont* font, const std::string& text)
{
    IStringVO* string = factory.CreateStringVO();
    if (string == nullptr)
    {
        return nullptr;
    }
    string->SetFont(font);
    string->SetColor(kGreetingColor);
    string->SetText(text);
    // Centred on its position, like the background and the link.
    string->SetAnchor(1, 1);
    string->SetLayer(kScreenTextLayer);
    return string;
}

int IdOf(const IVisibleObject* object)
{
    // -1 for a missing object, so comparing with an id needs no null check.
    return object != nullptr ? object->GetId() : -1;
}

} // namespace

StartMgr::StartMgr(GameModuleObserver* observer) : GameModule(observer, kStartModuleId) {}

// Everything was given back in Unload, while the libraries still existed.
StartMgr::~StartMgr() = default;

// Makes every screen object, dialog and the first-start timer, which Unload gives back. Nothing is
// made without a factory.
void StartMgr::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
    IFactory* factory = GetFactory();
    if (factory == nullptr)
    {
        return;
    }
    // Registered before anything else, so Enter, Space and Escape reach TakeKey while the screen
    // is shown.
    GetDialogKeys().Add(this);

    // A font or sound that fails to load is kept and used as it is.
    textFont = factory->CreateFont();
    if (textFont != nullptr)
    {
        (void)textFont->Load("fonts/a_BosaNova20.txt");
    }
    linkFont = factory->CreateFont();
    if (linkFont != nullptr)
    {
        (void)linkFont->Load("fonts/MonotypeCorsiva14Italics.txt");
    }
    clickSound = factory->CreateSound(true);
    if (clickSound != nullptr)
    {
        (void)clickSound->Load("sounds/click1.wav");
    }

    background = factory->CreateImageVO();
    if (background != nullptr)
    {
        (void)background->SetImage("images/fon_start.jpg", true);
        background->SetAnchor(1, 1);
        background->SetLayer(kScreenBackgroundLayer);
    }
    greeting = MakeText(*factory, textFont, Lumo::Tr("Welcom,"));
    // Left empty until RefreshTexts fills in the current player's name.
    nameText = MakeText(*factory, textFont, "");

    profileLink = factory->CreateButtonVO();
    if (profileLink != nullptr)
    {
        profileLink->SetFonts(linkFont, linkFont, linkFont, linkFont);
        profileLink->SetTextColors({kGreetingColor, VOColor{16, 28, 168}, VOColor{203, 203, 192},
                                    VOColor{155, 154, 136}, VOColor{25, 25, 250}});
        profileLink->SetText(Lumo::Tr("Create"));
        profileLink->SetTextOffset({0, -5});
        profileLink->SetNoBackground(true);
        profileLink->SetAnchor(1, 1);
        profileLink->SetLayer(kScreenButtonLayer);
        profileLink->AddMouseObserver(this);
        if (linkFont != nullptr)
        {
            // The width follows the caption, so only the words take clicks.
            profileLink->SetSize(linkFont->GetTextWidth(Lumo::Tr("Create")), kLinkHeight);
        }
    }
    rulesButton = MakePictureButton(*factory, kRulesPicture, this);
    optionsButton = MakePictureButton(*factory, kOptionsPicture, this);
    playButton = MakePictureButton(*factory, kPlayPicture, this);
    quitButton = MakePictureButton(*factory, kQuitPicture, this, kQuitButtonSize);
    if (rulesButton != nullptr)
    {
        // Rules and play are anchored at their end (2), options and quit at their centre (1).
        // PlaceElements' offsets therefore name different points of each button.
        rulesButton->SetAnchor(2, 1);
    }
    if (optionsButton != nullptr)
    {
        optionsButton->SetAnchor(1, 1);
    }
    if (playButton != nullptr)
    {
        playButton->SetAnchor(2, 1);
    }
    if (quitButton != nullptr)
    {
        quitButton->SetAnchor(1, 1);
    }

    profilesDialog = std::make_unique<ProfilesDialog>(this);
    // The options dialog gets no observer, unlike the others, so its hiding does not come through
    // OnDialogShow.
    optionsDialog = std::make_unique<OptionsDialog>(nullptr);
    rulesDialog = std::make_unique<RulesDlg>(this);
    finishedDialog = std::make_unique<PlayerFinishedDlg>(this);
    saveFailureNotice = std::make_unique<SaveFailureNotice>();

    if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem())
    {
        // A 1 ms timer, started only by Activate when there are no players yet. Its finish opens
        // the profiles dialog once the screen is up.
        firstStartTimer = time->CreateTimeObject(this, 1, 1);
    }
    // Placing needs the objects made above. The option observer is added last, once everything
    // OnOptionsChanged touches exists.
    PlaceElements();
    AddOptionObserver(this);
}

void StartMgr::PlaceElements()
{
    const Resolution screen = GetResolution();
    // All offsets are taken from the screen's centre, so the layout moves with the resolution.
    const int centreX = screen.width / 2;
    const int centreY = screen.height / 2;
    const struct
    {
        IVisibleObject* object;
        int dx;
        int dy;
    } places[] = {
        {background, 0, 0},    {greeting, 0, -70},           {nameText, 0, -25},
        {profileLink, 0, 40},  {rulesButton, -101, -104},    {optionsButton, 144, -103},
        {playButton, 51, 184}, {quitButton, kQuitX, kQuitY},
    };
    for (const auto& place : places)
    {
        if (place.object != nullptr)
        {
            place.object->SetPosition(centreX + place.dx, centreY + place.dy);
        }
    }
}

void StartMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Key routing and option notices are cut first, so neither reaches the screen while it is
    // taken apart.
    GetDialogKeys().Remove(this);
    RemoveOptionObserver(this);
    // The dialogs and the timer go whether or not a factory exists; only the visual objects, fonts
    // and sound need it.
    profilesDialog.reset();
    optionsDialog.reset();
    rulesDialog.reset();
    finishedDialog.reset();
    saveFailureNotice.reset();
    if (firstStartTimer != nullptr)
    {
        if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem())
        {
            time->ReleaseTimeObject(firstStartTimer);
        }
        // Nulled so that a later Unload skips the timer.
        firstStartTimer = nullptr;
    }
    IFactory* factory = GetFactory();
    if (factory == nullptr)
    {
        return;
    }
    factory->ReleaseVO(background);
    factory->ReleaseVO(greeting);
    factory->ReleaseVO(nameText);
    factory->ReleaseVO(profileLink);
    factory->ReleaseVO(rulesButton);
    factory->ReleaseVO(optionsButton);
    factory->ReleaseVO(playButton);
    factory->ReleaseVO(quitButton);
    // Nulled after release, so the null checks elsewhere see no object.
    background = nullptr;
    greeting = nameText = nullptr;
    profileLink = rulesButton = optionsButton = playButton = quitButton = nullptr;
    factory->ReleaseFont(textFont);
    factory->ReleaseFont(linkFont);
    textFont = linkFont = nullptr;
    factory->ReleaseSound(clickSound);
    clickSound = nullptr;
}

void StartMgr::SetScreenShown(bool shown)
{
    // Each pointer is cast to the common base so that the list has one element type; missing
    // objects are skipped.
    for (IVisibleObject* object :
         {static_cast<IVisibleObject*>(background), static_cast<IVisibleObject*>(greeting),
          static_cast<IVisibleObject*>(nameText), static_cast<IVisibleObject*>(profileLink),
          static_cast<IVisibleObject*>(rulesButton), static_cast<IVisibleObject*>(optionsButton),
          static_cast<IVisibleObject*>(playButton), static_cast<IVisibleObject*>(quitButton)})
    {
        if (object != nullptr)
        {
            object->SetVisible(shown);
        }
    }
}

void StartMgr::Activate()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Base activation comes first, so IsActive already holds for the option notices and clicks
    // that follow.
    GameModule::Activate();
    SetScreenShown(true);
    if (playButton != nullptr)
    {
        playButton->SetFocus(true);
    }
    RefreshTexts();
    ShowButtonPictures();
    // With no player yet, the profiles open through the timer. It is stopped first so that a run
    // still pending starts over.
    if (GetPlayerList().GetPlayerCount() == 0 && firstStartTimer != nullptr)
    {
        // The profiles open by themselves once the screen is up; the notice
        // follows them, above.
        firstStartTimer->Stop();
        (void)firstStartTimer->Start(false, 0);
    }
    else
    {
        // With players, the folder notice is offered at once.
        ShowPlayerFolderNotice();
    }
}

void StartMgr::ShowPlayerFolderNotice()
{
    if (saveFailureNotice == nullptr)
    {
        return;
    }
    // An empty text means there is nothing to report, and no notice is shown.
    const std::string notice = Lumo::TakePlayerFolderNotice();
    if (!notice.empty())
    {
        saveFailureNotice->ShowNotice(notice);
    }
}

void StartMgr::Deactivate()
{
    ZADI_REQUIRE_GAME_LOCK();
    // The screen is hidden before the base deactivation.
    SetScreenShown(false);
    GameModule::Deactivate();
}

void StartMgr::OnOptionsChanged()
{
    // Ignored while inactive. Activate refreshes the texts and pictures itself, so a change made
    // meanwhile still shows.
    if (IsActive())
    {
        RefreshTexts();
        ShowButtonPictures();
    }
}

void StartMgr::ShowButtonPictures()
{
    ShowPicture(rulesButton, kRulesPicture);
    ShowPicture(optionsButton, kOptionsPicture);
    ShowPicture(playButton, kPlayPicture);
    ShowPicture(quitButton, kQuitPicture);
}

void StartMgr::RefreshTexts()
{
    // Made again each time: the language may have changed since.
    if (greeting != nullptr)
    {
        greeting->SetText(Lumo::Tr("Welcom,"));
    }
    // With no player the link invites creating one, and the name line keeps whatever text it had.
    if (GetPlayerList().GetPlayerCount() == 0)
    {
        if (profileLink != nullptr)
        {
            profileLink->SetText(Lumo::Tr("Create"));
            if (linkFont != nullptr)
            {
                profileLink->SetSize(linkFont->GetTextWidth(Lumo::Tr("Create")), kLinkHeight);
            }
        }
        return;
    }
    const std::string& name = GetCurrentPlayer().name;
    if (nameText != nullptr)
    {
        nameText->SetText(name + "!");
    }
    if (profileLink != nullptr)
    {
        // The player's name replaces {1} in the translated sentence.
        const std::string caption = Lumo::FillIn(Lumo::Tr("if you not {1} click here"), {name});
        profileLink->SetText(caption);
        if (linkFont != nullptr)
        {
            profileLink->SetSize(linkFont->GetTextWidth(caption), kLinkHeight);
        }
    }
}

std::string StartMgr::GetNameText() const
{
    return nameText != nullptr ? nameText->GetText() : std::string();
}

std::string StartMgr::GetGreetingText() const
{
    return greeting != nullptr ? greeting->GetText() : std::string();
}

void StartMgr::Play()
{
    // Checked in this order: no player opens the profiles, a finished game opens its notice, and
    // only then does the module finish toward a stage.
    if (GetPlayerList().GetPlayerCount() == 0)
    {
        // A stage needs a player whose progress can be kept.
        profilesDialog->Show(true);
        return;
    }
    if (GetCurrentPlayer().gameFinished)
    {
        finishedDialog->Show(true);
        return;
    }
    if (playButton != nullptr)
    {
        // Hidden at once, which also makes IsPlain false, so keys stop reaching Play.
        playButton->SetVisible(false);
    }
    Finish(0);
}

void StartMgr::OnMouseUp(int id, int button)
{
    (void)button;
    if (!IsActive())
    {
        return;
    }
    // Clicks on anything else get no click sound and no action.
    const bool ours = id == IdOf(playButton) || id == IdOf(profileLink) ||
                      id == IdOf(optionsButton) || id == IdOf(rulesButton) ||
                      id == IdOf(quitButton);
    if (!ours)
    {
        return;
    }
    if (clickSound != nullptr)
    {
        clickSound->Play(false);
    }
    if (id == IdOf(playButton))
    {
        Play();
    }
    else if (id == IdOf(profileLink))
    {
        profilesDialog->Show(true);
    }
    else if (id == IdOf(optionsButton))
    {
        optionsDialog->Show(true);
    }
    else if (id == IdOf(rulesButton))
    {
        rulesDialog->Show(true);
    }
    else if (id == IdOf(quitButton) && observer != nullptr)
    {
        // The same question as Escape and the window's close button.
        observer->OnExitAsked();
    }
}

bool StartMgr::TakeKey(int keyCode)
{
    // Any other key is left for other targets.
    if (keyCode != kKeyEnter && keyCode != kKeySpace && keyCode != kKeyEscape)
    {
        return false;
    }
    // Exactly what a click could do.
    if (!IsPlain())
    {
        return false;
    }
    if (keyCode == kKeyEscape)
    {
        if (observer != nullptr)
        {
            observer->OnExitAsked();
        }
        return true;
    }
    // Enter and Space act as a click on play, click sound included. IsPlain has already checked
    // that playButton exists.
    OnMouseUp(playButton->GetId(), 0);
    return true;
}

// Keys are taken only while the screen is active and shown, with a visible and enabled play
// button.
bool StartMgr::IsPlain() const
{
    return IsActive() && background != nullptr && background->IsVisible() &&
           playButton != nullptr && playButton->IsVisible() && playButton->IsEnabled();
}

int StartMgr::GetKeyLayer() const
{
    // The buttons' layer; ScreenModeKey's layer is far above it.
    return kScreenButtonLayer;
}

void StartMgr::OnDialogShow(int id, bool shown)
{
    // Only the hiding of the profiles dialog matters here, since a player may have been made or
    // switched there.
    if (shown || profilesDialog == nullptr || id != profilesDialog->GetId())
    {
        return;
    }
    if (playButton != nullptr)
    {
        playButton->SetFocus(true);
    }
    RefreshTexts();
}

void StartMgr::OnTimeObjectFinish(int id)
{
    // A finish that comes after the screen was left does nothing.
    if (firstStartTimer != nullptr && id == firstStartTimer->GetId() && IsActive())
    {
        profilesDialog->Show(true);
        // The notice is shown after the profiles, so it opens above them.
        ShowPlayerFolderNotice();
    }
}

} // namespace Gamespace
