// PlayerFinishedDlg: tells a player who has finished the game to create a new player.
// SPDX-License-Identifier: MIT
#include "game/dialogs/player_finished_dlg.h"

#include "framework/text/translation.h"
#include "game/player_list.h"

namespace Gamespace
{

PlayerFinishedDlg::PlayerFinishedDlg(ControlLibrary::DialogMessageObserver* owner)
    : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/clear/dlg_2.png");
    SetDialogSize(420, 350);
    // As wide as the face allows: each line of the text reads whole.
    textBox = AddTextBox(360, 200, 0, -30);
    // 100 above the bottom edge; a standard button, not a word on the page.
    okButton = AddButton(Lumo::TrSource("Ok"), DialogFont::kCorsiva14, kLightCaptions, 0,
                         350 - 100 - 350 / 2);
    SetClosesDialog(okButton);
    BindKey(kKeyEnter, okButton);
    BindKey(kKeyEscape, okButton);
}

void PlayerFinishedDlg::Refresh()
{
    const PlayerInfo& player = GetCurrentPlayer();
    ClearTextBox(textBox);
    const char* font = DialogFont::kPristina18;
    AddParagraph(textBox, player.name, font, kAlignCentre, DialogColor::kBlue);
    AddParagraph(textBox, Lumo::Tr("already finished the game."), font, kAlignCentre,
                 DialogColor::kBlack);
    AddParagraph(textBox,
                 Lumo::FillIn(Lumo::Tr("His score: {1}"), {UnsignedText(player.finalScore)}), font,
                 kAlignCentre, DialogColor::kBlack);
    AddParagraph(textBox, Lumo::Tr("Create a new player to play the game."), font, kAlignCentre,
                 DialogColor::kBlack);
}

} // namespace Gamespace
