// The pause menu, the options, the rules and the three one-time hints.
// SPDX-License-Identifier: MIT
//
// Rules of this module: those of base_dialog.h. The stage module owns the
// menu and the hint dialog; the menu owns a rules and an options dialog, and
// the start screen owns another pair. The options dialog keeps no copy of the
// options: it always shows and changes the current GameOptions.
#pragma once

#include "framework/text/translation.h"
#include "game/dialogs/base_dialog.h"
#include "game/game_options.h"

#include <string>

namespace Gamespace
{

// The language after `code` (step 1) or before it (step -1) in the options'
// row, round the list of languages.
std::string NextLanguage(const std::string& code, int step);

// Music and effects volumes in steps of 20 %, the language (which applies at
// once and is kept in the application settings) and the full-screen switch.
// Ok or Escape closes it.
// While open it follows the screen mode, whatever switches it (F11, Alt+Enter).
class OptionsDialog : public BaseDialog, public IOptionObserver
{
  public:
    explicit OptionsDialog(ControlLibrary::DialogMessageObserver* owner);
    ~OptionsDialog() override;
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // IOptionObserver
    void OnOptionsChanged() override;

  protected:
    void Refresh() override;
    void OnButtonClick(int buttonId) override;

  private:
    void SwitchFullScreen();
    // Translates from now on and keeps the choice in the settings.
    void ChooseLanguage(const std::string& code);

    ControlLibrary::IStringVO* musicLabel = nullptr;
    ControlLibrary::IStringVO* effectsLabel = nullptr;
    ControlLibrary::IStringVO* languageLabel = nullptr;
    ControlLibrary::IStringVO* languageText = nullptr;
    ControlLibrary::IButtonVO* languageDown = nullptr;
    ControlLibrary::IButtonVO* languageUp = nullptr;
    ControlLibrary::IStringVO* musicText = nullptr;
    ControlLibrary::IStringVO* effectsText = nullptr;
    ControlLibrary::IButtonVO* musicDown = nullptr;
    ControlLibrary::IButtonVO* musicUp = nullptr;
    ControlLibrary::IButtonVO* effectsDown = nullptr;
    ControlLibrary::IButtonVO* effectsUp = nullptr;
    ControlLibrary::IButtonVO* fullScreenSwitch = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
};

// How to play, as the rules page tells it: what to catch and avoid, the
// bonus line, and the keys.
inline constexpr const char* kRulesOfPlay =
    Lumo::TrMark("  Catch jewels and gold: move the basket with the arrow keys or A and D. "
                 "Keep away from garbage and dynamite, they damage the basket. Catch the "
                 "jewels of the bonus line at the bottom in their order: each one gives extra "
                 "time. P or Escape pauses the game.");

// The game rules. Ok, Enter or Escape closes it.
class RulesDlg : public BaseDialog
{
  public:
    explicit RulesDlg(ControlLibrary::DialogMessageObserver* owner);

  private:
    ControlLibrary::IButtonVO* okButton = nullptr;
};

// The pause menu of a stage. Escape resumes the game.
class MenuDlg : public BaseDialog
{
  public:
    explicit MenuDlg(ControlLibrary::DialogMessageObserver* owner);

    // Set by "Break stage", cleared by "Resume game".
    bool GetBreakStage() const { return breakStage; }
    OptionsDialog& GetOptionsDialog() { return optionsDialog; }
    RulesDlg& GetRulesDialog() { return rulesDialog; }

  protected:
    void OnButtonClick(int buttonId) override;

  private:
    ControlLibrary::IButtonVO* resumeButton = nullptr;
    ControlLibrary::IButtonVO* rulesButton = nullptr;
    ControlLibrary::IButtonVO* optionsButton = nullptr;
    ControlLibrary::IButtonVO* breakButton = nullptr;
    RulesDlg rulesDialog{nullptr};
    OptionsDialog optionsDialog{nullptr};
    bool breakStage = false;
};

// Hint pages of the help dialog.
enum HintPage : int
{
    kTimerHint = 0,
    kBonusLineHint = 1,
    kKeysHint = 2,
};

// The text of a hint page; empty for any other page.
const char* GetHintText(int page);

// One of the three hints; the owner sets the page before showing it.
class HelpDlg : public BaseDialog
{
  public:
    explicit HelpDlg(ControlLibrary::DialogMessageObserver* owner);

    void SetHintPage(int page) { hintPage = page; }
    int GetHintPage() const { return hintPage; }

  protected:
    void Refresh() override;

  private:
    ControlLibrary::ITextBoxVO* hintBox = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
    int hintPage = kTimerHint;
};

} // namespace Gamespace
