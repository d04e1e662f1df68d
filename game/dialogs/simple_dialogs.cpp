// The simplest dialogs: the exit question, a message with Ok, and the duplicate-name error.
// SPDX-License-Identifier: MIT
#include "game/dialogs/simple_dialogs.h"

#include "controls/button_vo.h"
#include "controls/text_box_vo.h"
#include "framework/text/translation.h"

namespace Gamespace
{

// No is left to close the dialog on its own through SetClosesDialog, while Yes goes through
// OnButtonClick so the answer is recorded before hiding; Enter and Escape press these same two
// buttons.
ExitDialog::ExitDialog(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    SetBackground("images/dialog/exit_window.png");
    SetDialogSize(380, 250);
    AddText(Lumo::TrSource("Are you sure want to exit?"), DialogFont::kPristina18,
            DialogColor::kWhite, 0, -45);
    yesButton = AddPictureButton("images/dialog/btn_yes.png", CellColumn(0, {0, 33, 66, 99}), 74,
                                 33, 70, 35);
    noButton = AddPictureButton("images/dialog/btn_no.png", CellColumn(0, {0, 33, 66, 99}), 65, 33,
                                -70, 35);
    SetClosesDialog(noButton);
    BindKey(kKeyEnter, yesButton);
    BindKey(kKeyEscape, noButton);
}

void ExitDialog::OnButtonClick(int buttonId)
{
    // Only Yes needs handling here: No hides the dialog without touching confirmed.
    if (buttonId == IdOf(yesButton))
    {
        confirmed = true;
        Show(false);
    }
}

MessageDlg::MessageDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    // Wide enough that the map's messages break only where they say so.
    SetBackground("images/dialog/message.png");
    SetDialogSize(420, 250);
    messageBox = AddTextBox(370, 100, 0, -50, 3000);
    // Unlike the other dialogs' buttons, Ok is not marked as closing the dialog, because
    // OnButtonClick must first turn any remaining page.
    SetPaged(messageBox);
    okButton = AddButton(Lumo::TrSource("Ok"), DialogFont::kBosaNova14, kLightCaptions, 0, 50);
    BindKey(kKeyEnter, okButton);
    BindKey(kKeyEscape, okButton);
}

void MessageDlg::SetMessage(const std::string& message)
{
    ClearTextBox(messageBox);
    // This paragraph of a single space and a newline pushes the centred message one line down in
    // the box.
    AddParagraph(messageBox, " \n", DialogFont::kBosaNova14, kAlignLeft, DialogColor::kBlack);
    AddParagraph(messageBox, message, DialogFont::kBosaNova14, kAlignCentre, DialogColor::kBlack);
    // A new message can add or remove pages, so the caption is worked out again after every change
    // of text.
    ShowPageCaption();
}

void MessageDlg::OnShown()
{
    if (messageBox != nullptr)
    {
        messageBox->SetPage(0);
    }
    ShowPageCaption();
}

void MessageDlg::OnButtonClick(int buttonId)
{
    if (buttonId != IdOf(okButton))
    {
        return;
    }
    // A long message (a full folder path, say) is never cut short unseen.
    if (messageBox != nullptr && messageBox->NextPage())
    {
        ShowPageCaption();
        return;
    }
    Show(false);
}

void MessageDlg::ShowPageCaption()
{
    // A missing text box reads as a single page, so the caption is then Ok.
    SetCaption(okButton, messageBox != nullptr && messageBox->HasNextPage() ? Lumo::Tr("More")
                                                                            : Lumo::Tr("Ok"));
}

ErrorDialog::ErrorDialog(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog_add_del.png");
    SetDialogSize(400, 200);
    AddText(Lumo::TrSource("Player with this name already exist!"), DialogFont::kPristina18,
            DialogColor::kPaleYellow, 0, -25);
    okButton = AddButton(Lumo::TrSource("Ok"), DialogFont::kCorsiva14, kLightCaptions, 0, 50);
    SetClosesDialog(okButton);
    BindKey(kKeyEnter, okButton);
    BindKey(kKeyEscape, okButton);
}

} // namespace Gamespace
