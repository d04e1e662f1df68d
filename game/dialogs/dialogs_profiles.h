// The profile dialogs: the list of players, a new player's name, and deleting the current player.
// SPDX-License-Identifier: MIT
//
// Rules of this module (beside those of base_dialog.h):
// - The start screen owns the profile dialog; it owns the new-player and the
//   delete dialogs, and the new-player dialog owns the duplicate-name error.
// - Every change goes to the player list at once and is saved at once
//   (atomically, through the list), and the list never gets a player the
//   game cannot show or save: a name is 1 to 14 characters the game's fonts
//   can draw (printable ASCII), not all blanks, and unique by its exact bytes.
//   Names with characters a file system would refuse ("a/b", "../x", ".x",
//   "50%") are fine: the list gives their files safe names.
// - With no players the profile dialog shows itself and, above it, the
//   new-player dialog, whose Cancel is then disabled: the game always has a
//   player before a stage can start.
// - Main thread, game lock held; the start screen may also show the profile
//   dialog from a clock-thread notification.
#pragma once

#include "framework/text/translation.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/simple_dialogs.h"

#include <array>
#include <cstddef>
#include <string>

namespace ControlLibrary
{
class IEditBoxVO;
}

namespace Gamespace
{

constexpr std::size_t kMaxListedPlayers = 4;
constexpr int kMaxNameLength = 14;

// A character a player name may hold: one every font of the game can draw,
// printable ASCII and the printable Latin-1 letters and signs (the one-byte
// set typed and pasted text is converted to).
bool IsNameCharacter(char character);

// Why Create stays off for a name of blanks only.
inline constexpr const char* kBlankNameNote = Lumo::TrMark("A name needs more than spaces.");
// The name as the dialog keeps it: characters a name may not hold removed,
// cut to the length limit.
std::string CleanName(const std::string& text);
// Whether Create may make a player of the text: a clean name with at least
// one character that is not a blank.
bool IsUsableName(const std::string& text);

// A name to type and Create (Enter) or Cancel (Escape, only when a player
// exists already).
class NewPlayerDialog : public BaseDialog, public ControlLibrary::IEditBoxMsgObserver
{
  public:
    explicit NewPlayerDialog(ControlLibrary::DialogMessageObserver* owner);
    ~NewPlayerDialog() override;

    ErrorDialog& GetErrorDialog() { return errorDialog; }
    std::string GetTypedName() const;

    void OnTextChanged(int id) override;
    bool AcceptChar(char character) override;

  protected:
    void Refresh() override;
    void OnShown() override;
    void OnButtonClick(int buttonId) override;
    void OnDialogShow(int id, bool shown) override;

  private:
    void StartTyping();
    void Create();

    ControlLibrary::IEditBoxVO* nameBox = nullptr;
    ControlLibrary::IStringVO* blankNameNote = nullptr;
    ControlLibrary::IButtonVO* createButton = nullptr;
    ControlLibrary::IButtonVO* cancelButton = nullptr;
    ErrorDialog errorDialog{this};
};

// "Are you sure want to delete:" the current player, with Delete and Cancel
// (Escape).
class DeletePlayerDialog : public BaseDialog
{
  public:
    explicit DeletePlayerDialog(ControlLibrary::DialogMessageObserver* owner);

  protected:
    void Refresh() override;
    void OnButtonClick(int buttonId) override;

  private:
    ControlLibrary::IStringVO* nameText = nullptr;
    ControlLibrary::IButtonVO* deleteButton = nullptr;
    ControlLibrary::IButtonVO* cancelButton = nullptr;
};

// Up to four players to choose from, with New, Delete and Ok (Enter or
// Escape).
class ProfilesDialog : public BaseDialog
{
  public:
    explicit ProfilesDialog(ControlLibrary::DialogMessageObserver* owner);

    NewPlayerDialog& GetNewPlayerDialog() { return newPlayerDialog; }
    DeletePlayerDialog& GetDeletePlayerDialog() { return deletePlayerDialog; }
    // The name slot of list position i (0..3), for tests and screenshots.
    ControlLibrary::IButtonVO* GetNameSlot(std::size_t i) const { return slots.at(i); }

  protected:
    void Refresh() override;
    void OnShown() override;
    void OnButtonClick(int buttonId) override;
    void OnDialogShow(int id, bool shown) override;

  private:
    void ColourNames();
    // With no players, a name must be typed before anything else.
    void AskForFirstPlayer();

    std::array<ControlLibrary::IButtonVO*, kMaxListedPlayers> slots{};
    ControlLibrary::IButtonVO* newButton = nullptr;
    ControlLibrary::IButtonVO* deleteButton = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
    NewPlayerDialog newPlayerDialog{this};
    DeletePlayerDialog deletePlayerDialog{this};
};

} // namespace Gamespace
