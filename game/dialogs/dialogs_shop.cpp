// The shop with its buy confirmation, and the workshop that repairs the owned basket.
// SPDX-License-Identifier: MIT
#include "game/dialogs/dialogs_shop.h"

#include "controls/button_vo.h"
#include "controls/string_vo.h"
#include "framework/text/translation.h"
#include "game/baskets.h"
#include "game/dialogs/progress_save.h"
#include "game/player_list.h"

namespace Gamespace
{
namespace
{

constexpr VOColor kOwnedMarkColor{250, 25, 25};
constexpr const char* kSwitchPicture = "images/dialog/btn_use_jewels.png";

} // namespace

ShopBuyDlg::ShopBuyDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/shop/dlg_finish.png");
    SetDialogSize(350, 250);
    AddText(Lumo::TrSource("Are you sure want to buy this basket?"), DialogFont::kCorsiva14,
            DialogColor::kBrown, 0, -20, kDialogButtonLayer);
    // Standard buttons: the answers look like buttons, not words on the page.
    yesButton = AddButton(Lumo::TrSource("Yes"), DialogFont::kSylfaen20, kLightCaptions, 60, 50);
    noButton = AddButton(Lumo::TrSource("No"), DialogFont::kSylfaen20, kLightCaptions, -60, 50);
    BindKey(kKeyEscape, noButton);
}

void ShopBuyDlg::Refresh()
{
    buyConfirmed = false;
}

void ShopBuyDlg::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(yesButton) || buttonId == IdOf(noButton))
    {
        buyConfirmed = buttonId == IdOf(yesButton);
        Show(false);
    }
}

ShopDlg::ShopDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/shop/dlg.png");
    SetDialogSize(460, 580);
    const char* font = DialogFont::kCorsiva14;
    const VOColor textColor = DialogColor::kDarkRed;
    AddText(Lumo::TrSource("Shop"), font, DialogColor::kYellow, 0, -240, kDialogButtonLayer);
    cashText = AddText("", font, textColor, 0, -190, kDialogButtonLayer);
    basketPicture = AddPicture("", 0, -120, kDialogButtonLayer, 95, 33);
    leftArrow = AddPictureButton("images/btn_left.png", CellRow(26), 26, 35, -90, -120);
    rightArrow = AddPictureButton("images/btn_right.png", CellRow(26), 26, 35, 90, -120);
    volumeText = AddText("", font, textColor, 0, -50, kDialogButtonLayer);
    healthText = AddText("", font, textColor, 0, -20, kDialogButtonLayer);
    priceText = AddText("", font, textColor, 0, 10, kDialogButtonLayer);
    timeText = AddText("", font, textColor, 0, 40, kDialogButtonLayer);
    // The switch stands a little higher than the texts' rhythm would put
    // it, so that the marks below it read whole between it and the buttons.
    jewelSwitch =
        AddPictureButton(kSwitchPicture, CellColumn(14, {135, 135, 194, 194}), 169, 42, 0, 80);
    ownedMark = AddText(Lumo::TrSource("You already have this basket!"), font, kOwnedMarkColor, 0,
                        122, kDialogButtonLayer);
    availabilityMark =
        AddText(Lumo::TrSource("Not available yet."), font, textColor, 0, 122, kDialogButtonLayer);
    buyButton = AddPictureButton("images/dialog/btn_buy.png",
                                 {{{14, 9}, {14, 57}, {14, 106}, {14, 153}}}, 109, 38, 65, 160);
    returnButton = AddPictureButton("images/dialog/btn_return.png",
                                    {{{14, 9}, {14, 58}, {14, 107}, {14, 155}}}, 108, 38, -70, 160);
    SetClosesDialog(returnButton);
    BindKey(kKeyEscape, returnButton);
}

void ShopDlg::ShowSwitch()
{
    // The look follows the switch: off reads "pay with jewels?", on shows it lit.
    const CellCorners cells =
        payWithJewels ? CellColumn(15, {15, 15, 194, 194}) : CellColumn(15, {135, 135, 15, 194});
    SetCells(jewelSwitch, kSwitchPicture, cells, 169, 42);
}

void ShopDlg::Refresh()
{
    const PlayerInfo& player = GetCurrentPlayer();
    if (!IsVisible())
    {
        // Every showing starts at the first basket with the switch off.
        browsed = 0;
        payWithJewels = false;
        ShowSwitch();
    }
    const BasketInfo& basket = GetBasket(browsed);
    SetPicture(basketPicture, GetBasketImagePath(basket));
    SetText(cashText, Lumo::FillIn(Lumo::Tr("Your cash : {1}"),
                                   {std::to_string(GetCash(player, payWithJewels))}));
    SetText(volumeText, Lumo::FillIn(Lumo::Tr("Volume : {1}"), {UnsignedText(basket.volume)}));
    SetText(healthText, Lumo::FillIn(Lumo::Tr("Health : {1}"), {UnsignedText(basket.maxHealth)}));
    SetText(priceText, Lumo::FillIn(Lumo::Tr("Price : {1}"),
                                    {std::to_string(GetBasketPrice(player, browsed))}));
    SetText(timeText,
            Lumo::FillIn(Lumo::Tr("Time to play : {1}"), {UnsignedText(basket.timeToPlay)}));
    SetEnabled(buyButton, CanBuyBasket(player, browsed, payWithJewels));
    const BasketMark mark = GetBasketMark(player, browsed);
    SetChildShown(ownedMark, mark == BasketMark::AlreadyOwned);
    SetChildShown(availabilityMark, player.area < basket.availableFromArea);
    SetEnabled(leftArrow, browsed != 0);
    SetEnabled(rightArrow, browsed != GetBasketCount() - 1);
}

void ShopDlg::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(leftArrow) && browsed > 0)
    {
        --browsed;
    }
    else if (buttonId == IdOf(rightArrow) && browsed < GetBasketCount() - 1)
    {
        ++browsed;
    }
    else if (buttonId == IdOf(jewelSwitch))
    {
        payWithJewels = !payWithJewels;
        ShowSwitch();
    }
    else if (buttonId == IdOf(buyButton))
    {
        buyDialog.Show(true);
        return;
    }
    Refresh();
}

void ShopDlg::OnDialogShow(int id, bool shown)
{
    if (id != buyDialog.GetId() || shown || !buyDialog.IsBuyConfirmed())
    {
        return;
    }
    if (BuyBasket(GetCurrentPlayer(), browsed, payWithJewels))
    {
        (void)SaveProgress();
        Show(false);
    }
    else
    {
        // Nothing changed meanwhile in this game, but keep the screen true.
        Refresh();
    }
}

std::string RescueRepairNote(std::int32_t gold)
{
    return Lumo::FillIn(
        Lumo::Tr("You cannot pay for a playable basket, so the full fix takes all your {1} gold."),
        {SignedText(gold)});
}

RepairDlg::RepairDlg(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    // The workshop's own sea-glass picture: its light texts and their
    // shadows read there, and each offer has a recess for its price line
    // and its button.
    SetBackground("images/dialog/repair/dlg.png");
    SetDialogSize(400, 500);
    AddText(Lumo::TrSource("Repair shop"), DialogFont::kArtNouveau26, DialogColor::kSand, 0, -180,
            kDialogButtonLayer);
    damageText =
        AddText("", DialogFont::kPristina18, DialogColor::kPaleYellow, 0, -130, kDialogButtonLayer);
    // Two lines of the smaller font between the damage and the Full fix button.
    rescueNote = AddTextBox(340, 60, 0, -68, kDialogButtonLayer);
    fullFixText =
        AddText("", DialogFont::kPristina18, DialogColor::kWhite, 0, -60, kDialogButtonLayer);
    // Standard buttons: a repair that cannot be paid shows the grey cell,
    // not only another caption colour.
    fullFixButton =
        AddButton(Lumo::TrSource("Full fix"), DialogFont::kSylfaen20, kLightCaptions, 0, -20);
    miniFixText =
        AddText("", DialogFont::kPristina18, DialogColor::kWhite, 0, 40, kDialogButtonLayer);
    miniFixButton =
        AddButton(Lumo::TrSource("Mini fix"), DialogFont::kSylfaen20, kLightCaptions, 0, 80);
    closeButton =
        AddButton(Lumo::TrSource("Close"), DialogFont::kSylfaen20, kLightCaptions, 0, 140);
    SetClosesDialog(closeButton);
    BindKey(kKeyEnter, closeButton);
    BindKey(kKeyEscape, closeButton);
}

void RepairDlg::Refresh()
{
    const PlayerInfo& player = GetCurrentPlayer();
    SetText(damageText, Lumo::FillIn(Lumo::Tr("You has {1} points of damage."),
                                     {UnsignedText(GetBasketDamage(player))}));
    SetText(fullFixText,
            Lumo::FillIn(Lumo::Tr("Full fix for {1} gold."), {SignedText(GetFullFixCost(player))}));
    // A player who cannot pay for a playable basket would be stuck: the
    // price is then whatever gold there is, and the player is told why.
    const bool rescue = NeedsRescueRepair(player);
    SetChildShown(fullFixText, !rescue);
    ClearTextBox(rescueNote);
    if (rescue)
    {
        AddParagraph(rescueNote, RescueRepairNote(GetFullFixCost(player)), DialogFont::kCorsiva14,
                     kAlignCentre, DialogColor::kWhite);
    }
    SetText(miniFixText, Lumo::FillIn(Lumo::Tr("Fix {1} points for {2} gold."),
                                      {UnsignedText(GetOwnedBasket(player).miniFixPoints),
                                       SignedText(GetMiniFixCost(player))}));
    SetEnabled(fullFixButton, CanFullFix(player));
    SetEnabled(miniFixButton, CanMiniFix(player));
}

void RepairDlg::OnButtonClick(int buttonId)
{
    PlayerInfo& player = GetCurrentPlayer();
    const bool repaired = (buttonId == IdOf(fullFixButton) && FullFix(player)) ||
                          (buttonId == IdOf(miniFixButton) && MiniFix(player));
    if (repaired)
    {
        (void)SaveProgress();
    }
    Refresh();
}

} // namespace Gamespace
