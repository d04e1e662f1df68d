// The shop with its buy confirmation, and the workshop that repairs the owned basket.
// SPDX-License-Identifier: MIT
//
// Rules of this module: those of base_dialog.h. The achievements map owns
// both and refreshes its totals when they hide. The prices and repair costs
// are the economy's (baskets.h), including the rescue prices of a player who
// could not go on otherwise. A purchase and every repair change the current
// player at once and are saved at once.
#pragma once

#include "game/dialogs/base_dialog.h"

#include <cstdint>
#include <string>

namespace Gamespace
{

// "Are you sure want to buy this basket?" with Yes and No (Escape).
class ShopBuyDlg : public BaseDialog
{
  public:
    explicit ShopBuyDlg(ControlLibrary::DialogMessageObserver* owner);

    // Set by Yes; false whenever the dialog is shown.
    bool IsBuyConfirmed() const { return buyConfirmed; }

  protected:
    void Refresh() override;
    void OnButtonClick(int buttonId) override;

  private:
    ControlLibrary::IButtonVO* yesButton = nullptr;
    ControlLibrary::IButtonVO* noButton = nullptr;
    bool buyConfirmed = false;
};

// The basket catalogue, one basket at a time, and the purchase. Every showing
// starts at basket 0 with the jewel switch off. Escape returns.
class ShopDlg : public BaseDialog
{
  public:
    explicit ShopDlg(ControlLibrary::DialogMessageObserver* owner);

    int GetBrowsedBasket() const { return browsed; }
    bool IsPayingWithJewels() const { return payWithJewels; }
    ShopBuyDlg& GetBuyDialog() { return buyDialog; }

  protected:
    void Refresh() override;
    void OnButtonClick(int buttonId) override;
    void OnDialogShow(int id, bool shown) override;

  private:
    void ShowSwitch();

    ControlLibrary::IStringVO* cashText = nullptr;
    ControlLibrary::IImageVO* basketPicture = nullptr;
    ControlLibrary::IButtonVO* leftArrow = nullptr;
    ControlLibrary::IButtonVO* rightArrow = nullptr;
    ControlLibrary::IStringVO* volumeText = nullptr;
    ControlLibrary::IStringVO* healthText = nullptr;
    ControlLibrary::IStringVO* priceText = nullptr;
    ControlLibrary::IStringVO* timeText = nullptr;
    ControlLibrary::IButtonVO* jewelSwitch = nullptr;
    ControlLibrary::IStringVO* ownedMark = nullptr;
    ControlLibrary::IStringVO* availabilityMark = nullptr;
    ControlLibrary::IButtonVO* buyButton = nullptr;
    ControlLibrary::IButtonVO* returnButton = nullptr;
    ShopBuyDlg buyDialog{this};
    int browsed = 0;
    bool payWithJewels = false;
};

// What the workshop says instead of the full fix's price when it repairs a
// basket for all the player's gold: that basket could not be played otherwise.
std::string RescueRepairNote(std::int32_t gold);

// The workshop: full and small repairs of the owned basket. Enter and Escape
// close it.
class RepairDlg : public BaseDialog
{
  public:
    explicit RepairDlg(ControlLibrary::DialogMessageObserver* owner);

  protected:
    void Refresh() override;
    void OnButtonClick(int buttonId) override;

  private:
    ControlLibrary::IStringVO* damageText = nullptr;
    // Why a full fix costs all the player's gold, shown only for the rescue,
    // in place of the full fix's price.
    ControlLibrary::ITextBoxVO* rescueNote = nullptr;
    ControlLibrary::IStringVO* fullFixText = nullptr;
    ControlLibrary::IStringVO* miniFixText = nullptr;
    ControlLibrary::IButtonVO* fullFixButton = nullptr;
    ControlLibrary::IButtonVO* miniFixButton = nullptr;
    ControlLibrary::IButtonVO* closeButton = nullptr;
};

} // namespace Gamespace
