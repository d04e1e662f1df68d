// The start screen module: greeting, profile link, and the play, rules, options and quit buttons.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Module id 1. Pressing play (or Enter or Space) ends it with result 0; the
//   game then starts the stage module. With no players play opens the
//   profiles instead, and a player who has finished the game is told to make
//   a new one: no stage is ever played for a player the game cannot save.
// - It owns the profile, options, rules and finished-player dialogs, and the
//   message that tells the player once about their files: a save that
//   failed, or the player folder's notice (the save folder moved, or nothing
//   can be saved), shown when the screen comes up (at the first start, above
//   the profiles that open by themselves).
// - Everything it shows is made in LoadResources and released in Unload.
// - Window thread with the game lock held, like every module call; the
//   one-shot timer that opens the profiles at the first start notifies on the
//   clock thread with the game lock held.
#pragma once

#include "controls/observers.h"
#include "game/dialogs/dialog_keys.h"
#include "game/game_module.h"
#include "game/game_options.h"
#include "time/time_system.h"

#include <memory>
#include <string>

namespace ControlLibrary
{
class IButtonVO;
class IFont;
class IImageVO;
class ISound;
class IStringVO;
} // namespace ControlLibrary

namespace Gamespace
{

class OptionsDialog;
class PlayerFinishedDlg;
class ProfilesDialog;
class RulesDlg;
class SaveFailureNotice;

class StartMgr : public GameModule,
                 public ControlLibrary::MouseMessageObserver,
                 public ControlLibrary::DialogMessageObserver,
                 public TimeLibrary::TimeObjectMessageObserver,
                 public IDialogKeyTarget,
                 public IOptionObserver
{
  public:
    explicit StartMgr(GameModuleObserver* observer);
    ~StartMgr() override;

    void LoadResources() override;
    void Unload() override;
    void Activate() override;
    void Deactivate() override;

    // Enter or Space press play, as a click could.
    bool TakeKey(int keyCode) override;
    int GetKeyLayer() const override;

    void OnMouseUp(int id, int button) override;
    void OnDialogShow(int id, bool shown) override;
    void OnTimeObjectFinish(int id) override;
    // A new language shows at once: the greeting, the link and the buttons' words.
    void OnOptionsChanged() override;

    // For tests and screenshots; null before LoadResources.
    ProfilesDialog* GetProfilesDialog() { return profilesDialog.get(); }
    OptionsDialog* GetOptionsDialog() { return optionsDialog.get(); }
    RulesDlg* GetRulesDialog() { return rulesDialog.get(); }
    PlayerFinishedDlg* GetPlayerFinishedDialog() { return finishedDialog.get(); }
    SaveFailureNotice* GetSaveFailureNotice() { return saveFailureNotice.get(); }
    ControlLibrary::IButtonVO* GetPlayButton() const { return playButton; }
    ControlLibrary::IButtonVO* GetProfileLink() const { return profileLink; }
    ControlLibrary::IButtonVO* GetQuitButton() const { return quitButton; }
    std::string GetNameText() const;
    std::string GetGreetingText() const;
    // The screen is up with no dialog over it (a dialog disables the play
    // button beneath): what the keys act on, and what a player leaves idle.
    bool IsPlain() const;

  private:
    void RefreshTexts();
    void ShowButtonPictures();
    void ShowPlayerFolderNotice();
    void Play();
    void SetScreenShown(bool shown);
    void PlaceElements();

    ControlLibrary::IImageVO* background = nullptr;
    ControlLibrary::IStringVO* greeting = nullptr;
    ControlLibrary::IStringVO* nameText = nullptr;
    ControlLibrary::IButtonVO* profileLink = nullptr;
    ControlLibrary::IButtonVO* rulesButton = nullptr;
    ControlLibrary::IButtonVO* optionsButton = nullptr;
    ControlLibrary::IButtonVO* playButton = nullptr;
    ControlLibrary::IButtonVO* quitButton = nullptr;
    ControlLibrary::IFont* textFont = nullptr;
    ControlLibrary::IFont* linkFont = nullptr;
    ControlLibrary::ISound* clickSound = nullptr;
    TimeLibrary::ITimeObject* firstStartTimer = nullptr;
    std::unique_ptr<ProfilesDialog> profilesDialog;
    std::unique_ptr<OptionsDialog> optionsDialog;
    std::unique_ptr<RulesDlg> rulesDialog;
    std::unique_ptr<PlayerFinishedDlg> finishedDialog;
    std::unique_ptr<SaveFailureNotice> saveFailureNotice;
};

} // namespace Gamespace
