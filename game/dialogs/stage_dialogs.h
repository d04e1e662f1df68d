// The dialogs around one stage: its announcement, its result with the vaze, a new area, a new
// artefact, the end of the game. SPDX-License-Identifier: MIT
//
// Rules of this module: those of base_dialog.h. The stage module owns these
// dialogs (the medal dialog belongs to the result dialog), decides when each
// is shown and reads their results when they hide. Each refreshes its content
// from the current player, the stage counters and the stage catalogue on
// every Show(true). Enter presses each dialog's Ok button.
#pragma once

#include "game/dialogs/base_dialog.h"
#include "game/player_list.h"

#include <cstdint>

namespace Gamespace
{

// The stage about to be played: its position, the jewels it asks for and the
// seconds a bonus-line position is worth.
class StartDlg : public BaseDialog
{
  public:
    explicit StartDlg(ControlLibrary::DialogMessageObserver* owner);

    // Escape closes it as a way back to the map; Enter and Ok start the play.
    bool TakeKey(int keyCode) override;
    // Whether it was last closed by Escape.
    bool GetBackToMap() const { return backToMap; }

  protected:
    void Refresh() override;

  private:
    bool backToMap = false;
    ControlLibrary::IStringVO* positionText = nullptr;
    ControlLibrary::IStringVO* targetText = nullptr;
    ControlLibrary::IStringVO* bonusText = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
};

// Presents the vaze just won.
class MedalDlg : public BaseDialog
{
  public:
    explicit MedalDlg(ControlLibrary::DialogMessageObserver* owner);

    // 1 gold, 2 silver, 3 bronze (Medal); any other kind changes nothing.
    void SetKind(std::uint16_t kind);
    std::uint16_t GetKind() const { return kind; }

  private:
    ControlLibrary::IStringVO* titleText = nullptr;
    ControlLibrary::IImageVO* medalPicture = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
    std::uint16_t kind = 0;
};

// The stage's result: jewels, gold, fill, the verdict; Ok (Enter) hands out
// the vaze the fill earned, Replay (Escape) plays the stage again without it.
class FinishDlg : public BaseDialog
{
  public:
    explicit FinishDlg(ControlLibrary::DialogMessageObserver* owner);

    bool GetReplay() const { return replay; }
    // The vaze (Medal: 0 none, 1 gold, 2 silver, 3 bronze), worked out when
    // shown, for failed stages too.
    std::uint16_t GetMedal() const { return medal; }
    MedalDlg& GetMedalDialog() { return medalDialog; }
    // The verdict's picture, for tests: its words are drawn in it.
    const ControlLibrary::IImageVO* GetVerdictPicture() const { return verdictPicture; }
    // What Ok does to the player (the vaze is counted), without presenting
    // the vaze, then hides: for a result that must be settled at once, as
    // when the game quits. With the vaze already on screen it only closes
    // that, which hides the result as usual. Does nothing while hidden.
    void CompleteAsOk();

  protected:
    void Refresh() override;
    void OnShown() override;
    void OnButtonClick(int buttonId) override;
    void OnDialogShow(int id, bool shown) override;

  private:
    bool IsPassed() const;
    // Clears replay and counts the vaze the fill earned; false without one.
    bool AwardMedal();

    ControlLibrary::IStringVO* jewelsText = nullptr;
    ControlLibrary::IStringVO* zeveText = nullptr;
    ControlLibrary::IStringVO* fillText = nullptr;
    // Why the stage ended: a full basket, a broken one or the clock.
    ControlLibrary::IStringVO* reasonText = nullptr;
    ControlLibrary::IImageVO* verdictPicture = nullptr;
    ControlLibrary::IButtonVO* replayButton = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
    ControlLibrary::ISound* winSound = nullptr;
    ControlLibrary::ISound* failSound = nullptr;
    ControlLibrary::ISound* vazeSound = nullptr;
    MedalDlg medalDialog{this};
    bool replay = false;
    std::uint16_t medal = 0;
};

// A new area was reached: its name.
class FinishDescrDlg : public BaseDialog
{
  public:
    explicit FinishDescrDlg(ControlLibrary::DialogMessageObserver* owner);

  protected:
    void Refresh() override;

  private:
    ControlLibrary::ITextBoxVO* textBox = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
};

// The artefact the stage shows for the first time: its text and picture.
class NewBonusDescrDlg : public BaseDialog
{
  public:
    explicit NewBonusDescrDlg(ControlLibrary::DialogMessageObserver* owner);

  protected:
    void Refresh() override;

  private:
    ControlLibrary::ITextBoxVO* textBox = nullptr;
    ControlLibrary::IImageVO* artefactPicture = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
};

// The final score of a finished game, row by row.
struct FinalScore
{
    std::uint32_t jewelPoints = 0;
    std::uint32_t zevePoints = 0; // negative gold counts as none
    std::uint32_t zeveVazePoints = 0;
    std::uint32_t silverVazePoints = 0;
    std::uint32_t bronzeVazePoints = 0;
    // The true sum: it cannot overflow 32 bits for any record.
    std::uint32_t total = 0;
    // What the save file's 16-bit field keeps: the total, at most 65535.
    std::uint16_t stored = 0;
};

FinalScore ComputeFinalScore(const PlayerInfo& player);

// The end of the game: the closing line and the score table. Showing it
// stores the score, marks the player as finished and saves every player.
class FinishGameDlg : public BaseDialog
{
  public:
    explicit FinishGameDlg(ControlLibrary::DialogMessageObserver* owner);

  protected:
    void Refresh() override;
    void OnShown() override;

  private:
    static constexpr int kRows = 5;

    ControlLibrary::ITextBoxVO* textBox = nullptr;
    std::array<ControlLibrary::IStringVO*, kRows> counts{};
    std::array<ControlLibrary::IStringVO*, kRows> points{};
    ControlLibrary::IStringVO* totalText = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
    ControlLibrary::ISound* finishSound = nullptr;
};

} // namespace Gamespace
