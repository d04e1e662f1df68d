// The simplest dialogs: the exit question, a message with Ok, and the duplicate-name error.
// SPDX-License-Identifier: MIT
//
// Rules of this module: those of base_dialog.h. Each dialog is built hidden
// by its owner and reports only by hiding itself.
#pragma once

#include "game/dialogs/base_dialog.h"

#include <string>

namespace Gamespace
{

// "Are you sure want to exit?" with Yes (Enter) and No (Escape). Silent.
class ExitDialog : public BaseDialog
{
  public:
    explicit ExitDialog(ControlLibrary::DialogMessageObserver* owner);

    // Set by Yes; false when built, and not cleared by later showings.
    bool IsConfirmed() const { return confirmed; }

  protected:
    void OnButtonClick(int buttonId) override;

  private:
    ControlLibrary::IButtonVO* yesButton = nullptr;
    ControlLibrary::IButtonVO* noButton = nullptr;
    bool confirmed = false;
};

// A message with an Ok button (Enter or Escape). A message longer than its
// box is read a page at a time: while more follows, the button reads "More"
// and shows the next page; on the last page it is Ok again and closes.
class MessageDlg : public BaseDialog
{
  public:
    explicit MessageDlg(ControlLibrary::DialogMessageObserver* owner);

    // The text shown from the next Show on: a blank first line, then the
    // message centred.
    void SetMessage(const std::string& message);

  protected:
    // Every showing starts on the first page.
    void OnShown() override;
    void OnButtonClick(int buttonId) override;

  private:
    void ShowPageCaption();

    ControlLibrary::ITextBoxVO* messageBox = nullptr;
    ControlLibrary::IButtonVO* okButton = nullptr;
};

// "Player with this name already exist!" with Ok (Enter or Escape).
class ErrorDialog : public BaseDialog
{
  public:
    explicit ErrorDialog(ControlLibrary::DialogMessageObserver* owner);

  private:
    ControlLibrary::IButtonVO* okButton = nullptr;
};

} // namespace Gamespace
