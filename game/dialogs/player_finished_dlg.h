// PlayerFinishedDlg: tells a player who has finished the game to create a new player.
// SPDX-License-Identifier: MIT
//
// Rules of this module: those of base_dialog.h. The start screen owns it and
// shows it when such a player presses play; Ok (Enter or Escape) closes it.
#pragma once

#include "game/dialogs/base_dialog.h"

namespace Gamespace
{

class PlayerFinishedDlg : public BaseDialog
{
  public:
    explicit PlayerFinishedDlg(ControlLibrary::DialogMessageObserver* owner);

  protected:
    void Refresh() override;

  private:
    ControlLibrary::ITextBoxVO* textBox = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
};

} // namespace Gamespace
