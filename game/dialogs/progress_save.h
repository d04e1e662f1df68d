// Saving the players' progress as it happens, and telling the player once when a save fails.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Progress is written when it changes (a stage result, a purchase, a
//   repair, every change of the profiles), not only at quit. Files are
//   replaced atomically by the player list; their format does not change.
// - With no players there is nothing to save: the default record is never
//   written.
// - A failed save does not stop the game. The first failure is shown in the
//   game's own message dialog; later ones stay quiet until a save works
//   again, so a read-only save folder is reported once, not at every step.
// - Game lock held. Saves flush to disk, so they run on the window thread: a
//   save asked for from a clock notification is posted to it.
#pragma once

#include "game/dialogs/simple_dialogs.h"

#include <string>

namespace Gamespace
{

enum class SaveScope
{
    CurrentPlayer, // after a stage result, a purchase or a repair
    AllPlayers,    // after a change of the profiles (the current mark moves)
};

// Writes the players' save files. Returns whether everything was written;
// from another thread than the window thread, posts the save and returns true.
bool SaveProgress(SaveScope scope = SaveScope::CurrentPlayer);

// Where a failed save is shown.
class ISaveFailureReporter
{
  public:
    virtual ~ISaveFailureReporter() = default;
    virtual void ReportSaveFailure(const std::string& reason) = 0;
};

// Not owned; null stops the reports. The last one set wins.
void SetSaveFailureReporter(ISaveFailureReporter* reporter);

// The message text for a failed save, in UTF-8 (the reason may name paths).
std::string SaveFailureMessage(const std::string& reason);

// Shows a failed save in a message dialog of its own, above whatever is on
// screen. Registers itself while it lives.
class SaveFailureNotice : public ISaveFailureReporter
{
  public:
    SaveFailureNotice();
    ~SaveFailureNotice() override;
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // Also forgets the player folder's notice of the same failure, which
    // would otherwise tell it again.
    void ReportSaveFailure(const std::string& reason) override;
    // Any other news about the player's files, in the same dialog.
    void ShowNotice(const std::string& text);
    MessageDlg& GetDialog() { return message; }

  private:
    MessageDlg message{nullptr};
};

} // namespace Gamespace
