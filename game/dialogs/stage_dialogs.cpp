// The dialogs around one stage: its announcement, its result with the vaze, a new area, a new
// artefact, the end of the game. SPDX-License-Identifier: MIT
#include "game/dialogs/stage_dialogs.h"

#include "controls/button_vo.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "controls/string_vo.h"
#include "framework/text/translation.h"
#include "game/baskets.h"
#include "game/catalogue.h"
#include "game/dialogs/progress_save.h"
#include "game/stage_rules.h"
#include "game/stage_support.h"

#include <algorithm>

namespace Gamespace
{
namespace
{

// Copies the catalogue entry for the current player's area and stage into a fresh StageInfo
// through GetStage, for the dialogs that read the stage's target, bonus time or new artefacts.
StageInfo CurrentStage()
{
    const PlayerInfo& player = GetCurrentPlayer();
    StageInfo stage;
    GetStage(player.area, player.stage, stage);
    return stage;
}

std::string PositionText(const PlayerInfo& player)
{
    // Both indices are zero-based in the player record and shown one-based: area 0, stage 4 reads
    // "1 - 5".
    return std::to_string(player.area + 1) + " - " + std::to_string(player.stage + 1);
}

} // namespace

StartDlg::StartDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/stage_start/dlg.png");
    SetDialogSize(380, 250);
    // Each figure stands inside its well of the picture, clear of the rims.
    positionText =
        AddText("", DialogFont::kGiddyup26, DialogColor::kWhite, 2, -32, kDialogButtonLayer);
    targetText =
        AddText("", DialogFont::kGiddyup26, DialogColor::kWhite, 90, 4, kDialogButtonLayer);
    bonusText =
        AddText("", DialogFont::kGiddyup26, DialogColor::kWhite, 90, 44, kDialogButtonLayer);
    okButton = AddOkButton(0, 100);
    // Escape is not bound to a button here, because TakeKey must record the way back before
    // hiding.
    BindKey(kKeyEnter, okButton);
}

bool StartDlg::TakeKey(int keyCode)
{
    // Escape counts only while Ok itself could be pressed, and plays the same click as a button
    // press; any other key, and Escape otherwise, falls through to BaseDialog::TakeKey.
    if (keyCode == kKeyEscape && CanPress(okButton))
    {
        PlayClick();
        backToMap = true;
        Show(false);
        return true;
    }
    return BaseDialog::TakeKey(keyCode);
}

void StartDlg::Refresh()
{
    // Cleared on every refresh, so a close by Enter or Ok after an earlier Escape reads false.
    backToMap = false;
    const StageInfo stage = CurrentStage();
    SetText(positionText, PositionText(GetCurrentPlayer()));
    SetText(targetText, UnsignedText(stage.jewelsRequired));
    SetText(bonusText, UnsignedText(stage.lineTimeUnit));
}

MedalDlg::MedalDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/bonus/dlg.png");
    SetDialogSize(400, 500);
    AddText(Lumo::TrSource("You have done a great job"), DialogFont::kPristina18,
            DialogColor::kBrown, 0, -170, kDialogButtonLayer);
    AddText(Lumo::TrSource("and have found an old artefact:"), DialogFont::kPristina18,
            DialogColor::kBrown, 0, -140, kDialogButtonLayer);
    titleText =
        AddText("", DialogFont::kPristina18, DialogColor::kBrown, 0, -110, kDialogButtonLayer);
    medalPicture = AddPicture("", 0, 30, kDialogButtonLayer, 100, 100);
    // No vaze to show until a kind is set.
    SetChildShown(medalPicture, false);
    okButton = AddOkButton(0, 145);
    BindKey(kKeyEnter, okButton);
}

void MedalDlg::SetKind(std::uint16_t newKind)
{
    struct Look
    {
        const char* title;
        const char* picture;
    };
    static constexpr Look kLooks[] = {
        {Lumo::TrMark("Zadi Vaze!"), "images/medals/zeve.png"},
        {Lumo::TrMark("Silver Vaze!"), "images/medals/silver.png"},
        {Lumo::TrMark("Bronze Vaze!"), "images/medals/bronz.png"},
    };
    // Kinds outside Gold..Bronze leave the previous kind, title and picture in place. The table is
    // indexed from zero, so kind 2 (silver) picks kLooks[1].
    if (newKind < static_cast<std::uint16_t>(Medal::Gold) ||
        newKind > static_cast<std::uint16_t>(Medal::Bronze))
    {
        return;
    }
    kind = newKind;
    const Look& look = kLooks[newKind - 1];
    SetText(titleText, Lumo::Tr(look.title));
    SetPicture(medalPicture, look.picture);
    // The picture hidden by the constructor appears only once a valid kind has been set.
    SetChildShown(medalPicture, true);
}

FinishDlg::FinishDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/stage_finish/dlg.png");
    SetDialogSize(420, 350);
    // Rows 34 apart, each figure inside its well of the picture.
    jewelsText =
        AddText("", DialogFont::kGiddyup26, DialogColor::kWhite, 55, -70, kDialogButtonLayer);
    zeveText =
        AddText("", DialogFont::kGiddyup26, DialogColor::kWhite, 55, -36, kDialogButtonLayer);
    fillText = AddText("", DialogFont::kGiddyup26, DialogColor::kWhite, 55, -2, kDialogButtonLayer);
    for (ControlLibrary::IStringVO* text : {jewelsText, zeveText, fillText})
    {
        if (text != nullptr)
        {
            // The figures start beside their printed labels.
            text->SetAnchor(0, 1);
        }
    }
    // Between the verdict and the buttons, in the title's brown.
    reasonText =
        AddText("", DialogFont::kPristina18, DialogColor::kBrown, 0, 113, kDialogButtonLayer);
    // Starts on the try-again picture; Refresh swaps in the verdict for each result.
    verdictPicture = AddPicture("images/try_again.png", 0, 75, 150);
    replayButton = AddPictureButton("images/dialog/stage_finish/replay.png",
                                    CellColumn(0, {52, 26, 0, 78}), 97, 26, -80, 150);
    okButton = AddPictureButton("images/dialog/stage_finish/ok.png", CellColumn(0, {52, 26, 0, 78}),
                                50, 26, 80, 150);
    winSound = MakeSound("sounds/stage_win.ogg", true);
    failSound = MakeSound("sounds/stage_fail.ogg", true);
    vazeSound = MakeSound("sounds/vaze.wav", true);
    BindKey(kKeyEnter, okButton);
    // Escape presses Replay, not Ok, so leaving by Escape gives up the vaze.
    BindKey(kKeyEscape, replayButton);
}

bool FinishDlg::IsPassed() const
{
    // The verdict depends only on the jewels against the stage's requirement, not on why the stage
    // ended.
    return StageCounters::GetStageJewels() >= CurrentStage().jewelsRequired;
}

void FinishDlg::Refresh()
{
    const std::uint16_t jewels = StageCounters::GetStageJewels();
    const int fill = FillPercent(jewels, GetOwnedBasket(GetCurrentPlayer()).volume);
    SetText(jewelsText, UnsignedText(jewels));
    SetText(zeveText, SignedText(StageCounters::GetStageZeve()));
    SetText(fillText, std::to_string(fill) + "%");
    // The stage ends on the first of these to happen, checked in the order
    // a catch checks them; a stage that ended otherwise ran out of time.
    const char* reason = Lumo::TrMark("Time is up.");
    // A full basket is checked before health, so a basket both full and broken reads as full.
    if (jewels >= GetOwnedBasket(GetCurrentPlayer()).volume)
    {
        reason = Lumo::TrMark("Your basket is full!");
    }
    else if (static_cast<std::int16_t>(StageCounters::GetStageHealth()) <= 0)
    {
        reason = Lumo::TrMark("Your basket broke.");
    }
    SetText(reasonText, Lumo::Tr(reason));
    SetPicture(verdictPicture, IsPassed() ? "images/great_job.png" : "images/try_again.png");
    // Failed stages earn their vaze too: the fill counts, not the target.
    medal = static_cast<std::uint16_t>(MedalForFill(fill));
}

void FinishDlg::OnShown()
{
    // Chosen again on each showing from IsPassed at that moment.
    ControlLibrary::ISound* verdict = IsPassed() ? winSound : failSound;
    if (verdict != nullptr)
    {
        verdict->Play(false);
    }
}

bool FinishDlg::AwardMedal()
{
    // Cleared here so that GetReplay reads false after any close by Ok, even after an earlier
    // Replay.
    replay = false;
    const auto kind = static_cast<Medal>(medal);
    if (kind == Medal::None)
    {
        return false;
    }
    PlayerInfo& player = GetCurrentPlayer();
    // The kind picks which of the player's three counters grows; any kind other than None, Gold or
    // Silver counts as bronze.
    std::uint16_t& count = kind == Medal::Gold     ? player.zeveVazes
                           : kind == Medal::Silver ? player.silverVazes
                                                   : player.bronzeVazes;
    count = SaturatingAdd(count, 1);
    return true;
}

void FinishDlg::CompleteAsOk()
{
    if (!IsVisible())
    {
        return;
    }
    // The vaze was already counted when Ok opened this medal dialog, so only the medal dialog is
    // hidden, and OnDialogShow then closes the result; calling AwardMedal again would count it
    // twice.
    if (medalDialog.IsVisible())
    {
        medalDialog.Show(false);
        return;
    }
    (void)AwardMedal();
    Show(false);
}

void FinishDlg::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(okButton))
    {
        // With no vaze earned there is nothing to present, so the result closes at once.
        if (!AwardMedal())
        {
            Show(false);
            return;
        }
        if (vazeSound != nullptr)
        {
            vazeSound->Play(false);
        }
        medalDialog.SetKind(medal);
        // The result stays on screen, covered, until the vaze is put away.
        medalDialog.Show(true);
    }
    else if (buttonId == IdOf(replayButton))
    {
        // Replay skips AwardMedal, so no vaze is counted and replay stays true for the owner to
        // read.
        replay = true;
        Show(false);
    }
}

void FinishDlg::OnDialogShow(int id, bool shown)
{
    // The medal dialog was built with this dialog as its owner and reports its showings here; only
    // its hiding counts, so its own Show(true) leaves the result open beneath it.
    if (id == medalDialog.GetId() && !shown)
    {
        Show(false);
    }
}

FinishDescrDlg::FinishDescrDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/exit_window.png");
    SetDialogSize(380, 250);
    AddText(Lumo::TrSource("Congatilations!"), DialogFont::kArtNouveau26, DialogColor::kYellow, 0,
            -70, kDialogButtonLayer);
    // Wide and tall enough for the sentence and the area's name, and clear of
    // the title: a 200 x 100 box at (0, -25) would start under the title and
    // push the name onto a second page nobody can turn.
    textBox = AddTextBox(280, 110, 0, 0, kDialogButtonLayer);
    okButton = AddOkButton(0, 100);
    BindKey(kKeyEnter, okButton);
}

void FinishDescrDlg::Refresh()
{
    // Shown before the player's area moves on: the new area is the next one.
    const std::uint16_t nextArea = static_cast<std::uint16_t>(GetCurrentPlayer().area + 1);
    ClearTextBox(textBox);
    AddParagraph(textBox, Lumo::Tr("You have found new area with a lot of jewels:\n"),
                 DialogFont::kPristina18, kAlignCentre, DialogColor::kWhite);
    // FillIn puts the translated name of the next area into the quoted template, which is
    // translated as well.
    AddParagraph(textBox,
                 Lumo::FillIn(Lumo::Tr("'{1}'"), {Lumo::Tr(GetArea(nextArea).name.c_str())}),
                 DialogFont::kArtNouveau26, kAlignCentre, DialogColor::kYellow);
}

NewBonusDescrDlg::NewBonusDescrDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/bonus/dlg.png");
    SetDialogSize(400, 500);
    textBox = AddTextBox(250, 150, 0, -90, kDialogButtonLayer);
    artefactPicture = AddPicture("", 0, 80, kDialogButtonLayer, 100, 100);
    okButton = AddOkButton(0, 220);
    BindKey(kKeyEnter, okButton);
}

void NewBonusDescrDlg::Refresh()
{
    const StageInfo stage = CurrentStage();
    ClearTextBox(textBox);
    // The box is cleared before the early return, so a stage with no new artefact shows an empty
    // box and no picture instead of the previous stage's.
    SetChildShown(artefactPicture, !stage.newArtefacts.empty());
    if (stage.newArtefacts.empty())
    {
        return;
    }
    // Only the first of the stage's new artefacts is presented, even when there are several.
    const NewArtefact& artefact = stage.newArtefacts.front();
    AddParagraph(textBox, Lumo::Tr(artefact.text.c_str()), DialogFont::kSylfaen20, kAlignCentre,
                 DialogColor::kBlack);
    SetPicture(artefactPicture, GetArtefactImage(artefact.id));
}

FinalScore ComputeFinalScore(const PlayerInfo& player)
{
    FinalScore score;
    // The weights match the table's multipliers: 300 jewels, 150 gold, one zadi vaze and two
    // bronze give 600 + 150 + 200 + 0 + 100 = 1050.
    score.jewelPoints = std::uint32_t{player.jewels} * 2;
    // Negative gold adds nothing here, while the table's count still shows its signed value.
    score.zevePoints = player.zeve > 0 ? static_cast<std::uint32_t>(player.zeve) : 0;
    score.zeveVazePoints = std::uint32_t{player.zeveVazes} * 200;
    score.silverVazePoints = std::uint32_t{player.silverVazes} * 100;
    score.bronzeVazePoints = std::uint32_t{player.bronzeVazes} * 50;
    // At most 2^31 - 1 of gold plus about 2.3 * 10^7 from the 16-bit fields:
    // the sum stays below 2^32.
    score.total = score.jewelPoints + score.zevePoints + score.zeveVazePoints +
                  score.silverVazePoints + score.bronzeVazePoints;
    // A total of 70000 is stored as 65535; the table shows the full total.
    score.stored = static_cast<std::uint16_t>(std::min<std::uint32_t>(score.total, 65535));
    return score;
}

FinishGameDlg::FinishGameDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/rules/dlg.png");
    SetDialogSize(800, 600);
    // The rules panel is light: the title, the closing line and the table are
    // drawn in dark colours that read on it, and the line sits below the title.
    AddText(Lumo::TrSource("Congatulations!"), DialogFont::kArtNouveau26, DialogColor::kDarkRed, 0,
            -180, kDialogButtonLayer);
    textBox = AddTextBox(500, 50, 0, -130, kDialogButtonLayer);

    struct Row
    {
        const char* label;
        const char* multiplier;
    };
    static constexpr Row kRowTexts[kRows] = {
        {Lumo::TrMark("Total jewels"), "x2"},  {Lumo::TrMark("Total gold"), "x1"},
        {Lumo::TrMark("Zadi vazes"), "x200"},  {Lumo::TrMark("Silver vazes"), "x100"},
        {Lumo::TrMark("Bronze vazes"), "x50"},
    };
    // Rows lie 35 apart; the total sits 50 below the last row.
    static constexpr int kRowY[kRows] = {-60, -25, 10, 45, 80};
    constexpr int kTotalY = 130;
    // A table as a player reads one: the labels start on one edge, the
    // figures end on one, the multipliers start on one.
    constexpr int kLabelLeft = -270;
    constexpr int kCountRight = 80;
    constexpr int kMultiplierLeft = 110;
    constexpr int kPointsRight = 250;
    const char* font = DialogFont::kBosaNova14;
    const VOColor color = DialogColor::kBrown;
    // Adds one text on the button layer, anchored horizontally by the given edge and vertically at
    // its centre; it returns null whenever AddText does, so entries of counts and points may be
    // null.
    const auto cell = [&](auto text, int x, int y, int anchor)
    {
        ControlLibrary::IStringVO* string = AddText(text, font, color, x, y, kDialogButtonLayer);
        if (string != nullptr)
        {
            string->SetAnchor(anchor, kAnchorCentre);
        }
        return string;
    };
    // Each row gets four cells: the fixed label and multiplier, and a count and points left blank
    // until Refresh fills them.
    for (int row = 0; row < kRows; ++row)
    {
        cell(Lumo::TrSource(kRowTexts[row].label), kLabelLeft, kRowY[row], kAnchorStart);
        counts[row] = cell("", kCountRight, kRowY[row], kAnchorEnd);
        cell(kRowTexts[row].multiplier, kMultiplierLeft, kRowY[row], kAnchorStart);
        points[row] = cell("", kPointsRight, kRowY[row], kAnchorEnd);
    }
    cell(Lumo::TrSource("Total scores"), kLabelLeft, kTotalY, kAnchorStart);
    totalText = cell("", kPointsRight, kTotalY, kAnchorEnd);
    okButton = AddOkButton(0, 200);
    finishSound = MakeSound("sounds/finish_game.ogg", true);
    BindKey(kKeyEnter, okButton);
}

void FinishGameDlg::Refresh()
{
    ClearTextBox(textBox);
    AddParagraph(textBox, Lumo::Tr("You have found the old Saltmere Zadi!"),
                 DialogFont::kArtNouveau26, kAlignCentre, DialogColor::kBrown);

    const PlayerInfo& player = GetCurrentPlayer();
    const FinalScore score = ComputeFinalScore(player);
    // The counts follow the order of kRowTexts, as rowPoints below does, so row i's count and
    // points describe the same item.
    SetText(counts[0], UnsignedText(player.jewels));
    SetText(counts[1], SignedText(player.zeve));
    SetText(counts[2], UnsignedText(player.zeveVazes));
    SetText(counts[3], UnsignedText(player.silverVazes));
    SetText(counts[4], UnsignedText(player.bronzeVazes));
    const std::uint32_t rowPoints[kRows] = {score.jewelPoints, score.zevePoints,
                                            score.zeveVazePoints, score.silverVazePoints,
                                            score.bronzeVazePoints};
    for (int row = 0; row < kRows; ++row)
    {
        SetText(points[row], std::to_string(rowPoints[row]));
    }
    SetText(totalText, std::to_string(score.total));
}

void FinishGameDlg::OnShown()
{
    if (finishSound != nullptr)
    {
        finishSound->Play(false);
    }
    PlayerInfo& player = GetCurrentPlayer();
    // The score is computed from the player's current record and stored clamped; this runs on
    // every showing, and the result of SaveProgress is not checked.
    player.finalScore = ComputeFinalScore(player).stored;
    player.gameFinished = true;
    (void)SaveProgress(SaveScope::AllPlayers);
}

} // namespace Gamespace
