// The profile dialogs: the list of players, a new player's name, and deleting the current player.
// SPDX-License-Identifier: MIT
#include "game/dialogs/dialogs_profiles.h"

#include "controls/button_vo.h"
#include "controls/dialog_vo.h"
#include "controls/edit_box_vo.h"
#include "controls/factory.h"
#include "controls/string_vo.h"
#include "framework/text/translation.h"
#include "game/dialogs/progress_save.h"
#include "game/player_list.h"

#include <algorithm>

namespace Gamespace
{
namespace
{

PlayerList& Players()
{
    return GetPlayerList();
}

bool HasPlayers()
{
    return Players().GetPlayerCount() > 0;
}

} // namespace

bool IsNameCharacter(char character)
{
    const auto code = static_cast<unsigned char>(character);
    // The no-break space and the soft hyphen would look like nothing, or
    // like a blank that is not one.
    return (code >= ' ' && code <= '~') || (code >= 0xA1 && code != 0xAD);
}

std::string CleanName(const std::string& text)
{
    std::string name;
    for (const char character : text)
    {
        if (IsNameCharacter(character) && static_cast<int>(name.size()) < kMaxNameLength)
        {
            name += character;
        }
    }
    return name;
}

bool IsUsableName(const std::string& text)
{
    return !text.empty() && CleanName(text) == text &&
           std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; });
}

NewPlayerDialog::NewPlayerDialog(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/new_player.png");
    SetDialogSize(350, 231);
    ControlLibrary::IStringVO* label =
        AddText(Lumo::TrSource("Enter your name:"), DialogFont::kPristina18,
                DialogColor::kPaleYellow, 0, -50);
    if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
    {
        nameBox = factory->CreateEditBoxVO();
    }
    if (nameBox != nullptr)
    {
        nameBox->SetNoFrame(true);
        nameBox->SetTextOffset(0, -5);
        nameBox->SetMaxLength(kMaxNameLength);
        nameBox->SetFont(GetFont(DialogFont::kCorsiva14));
        nameBox->SetTextColor(DialogColor::kBlack);
        nameBox->SetSize(310, 33);
        nameBox->SetLayer(kDialogTextLayer);
        nameBox->AddEditObserver(this);
        AdoptChild(nameBox, 0, 2);
    }
    blankNameNote = AddText(Lumo::TrSource(kBlankNameNote), DialogFont::kCorsiva14,
                            DialogColor::kPaleYellow, 0, 32);
    SetChildShown(blankNameNote, false);
    // 50 above the bottom edge.
    const int buttonY = 231 - 50 - 231 / 2;
    // Standard buttons: a disabled Create (or the first player's Cancel)
    // shows the grey cell, not only a black caption.
    createButton =
        AddButton(Lumo::TrSource("Create"), DialogFont::kCorsiva14, kLightCaptions, 70, buttonY);
    cancelButton =
        AddButton(Lumo::TrSource("Cancel"), DialogFont::kCorsiva14, kLightCaptions, -70, buttonY);
    SetClosesDialog(cancelButton);
    // Clicks anywhere else must not take the focus from the name.
    for (ControlLibrary::IVisibleObject* other :
         {static_cast<ControlLibrary::IVisibleObject*>(dialog),
          static_cast<ControlLibrary::IVisibleObject*>(label),
          static_cast<ControlLibrary::IVisibleObject*>(createButton),
          static_cast<ControlLibrary::IVisibleObject*>(cancelButton)})
    {
        if (other != nullptr)
        {
            other->SetFocusable(false);
        }
    }
    BindKey(kKeyEnter, createButton);
    BindKey(kKeyEscape, cancelButton);
}

NewPlayerDialog::~NewPlayerDialog()
{
    // The box tells its edit observer (this dialog) when it loses the focus,
    // which giving the dialog back would make it do once this object is half
    // gone: it goes off the screen while the observer is whole.
    if (nameBox != nullptr)
    {
        nameBox->SetVisible(false);
    }
}

std::string NewPlayerDialog::GetTypedName() const
{
    return nameBox != nullptr ? nameBox->GetText() : std::string();
}

void NewPlayerDialog::StartTyping()
{
    if (nameBox != nullptr)
    {
        nameBox->SetText("");
        nameBox->SetFocus(true);
    }
    SetEnabled(createButton, false);
    SetChildShown(blankNameNote, false);
    // The first player cannot be cancelled.
    SetEnabled(cancelButton, HasPlayers());
}

void NewPlayerDialog::Refresh()
{
    StartTyping();
}

void NewPlayerDialog::OnShown()
{
    // The box takes the focus only once it is on screen.
    StartTyping();
}

bool NewPlayerDialog::AcceptChar(char character)
{
    return IsNameCharacter(character);
}

void NewPlayerDialog::OnTextChanged(int id)
{
    (void)id;
    const std::string text = GetTypedName();
    const std::string clean = CleanName(text);
    if (clean != text && nameBox != nullptr)
    {
        // A paste can bring what typing cannot.
        nameBox->SetText(clean);
    }
    SetEnabled(createButton, IsUsableName(clean));
    // Typing only blanks turns nothing on: say why, rather than leave the
    // player pressing a dead button.
    SetChildShown(blankNameNote, !clean.empty() && !IsUsableName(clean));
}

void NewPlayerDialog::Create()
{
    const std::string name = GetTypedName();
    if (!IsUsableName(name))
    {
        return;
    }
    std::unique_ptr<PlayerInfo> record = PlayerList::NewPlayerInfo();
    record->name = name;
    PlayerInfo* added = record.get();
    if (!Players().AddPlayer(std::move(record)))
    {
        errorDialog.Show(true);
        return;
    }
    Players().SetCurrentPlayer(*added, true);
    // The new player and the previous one, who is current no more.
    (void)SaveProgress(SaveScope::AllPlayers);
    Show(false);
}

void NewPlayerDialog::OnButtonClick(int buttonId)
{
    if (buttonId == IdOf(createButton))
    {
        Create();
    }
}

void NewPlayerDialog::OnDialogShow(int id, bool shown)
{
    if (id == errorDialog.GetId() && !shown)
    {
        StartTyping();
    }
}

DeletePlayerDialog::DeletePlayerDialog(ControlLibrary::DialogMessageObserver* owner)
    : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/exit_window.png");
    SetDialogSize(400, 200);
    // Light texts and real buttons: the question's picture is dark sea glass.
    AddText(Lumo::TrSource("Are you sure want to delete:"), DialogFont::kPristina18,
            DialogColor::kPaleYellow, 0, -50);
    nameText = AddText("", DialogFont::kCorsiva14, DialogColor::kWhite, 0, -5);
    deleteButton =
        AddButton(Lumo::TrSource("Delete"), DialogFont::kCorsiva14, kLightCaptions, 60, 40);
    cancelButton =
        AddButton(Lumo::TrSource("Cancel"), DialogFont::kCorsiva14, kLightCaptions, -60, 40);
    SetClosesDialog(cancelButton);
    BindKey(kKeyEscape, cancelButton);
}

void DeletePlayerDialog::Refresh()
{
    SetText(nameText, GetCurrentPlayer().name + "'?");
}

void DeletePlayerDialog::OnButtonClick(int buttonId)
{
    if (buttonId != IdOf(deleteButton))
    {
        return;
    }
    PlayerList& list = Players();
    // With no players the current record is the shared default one, which
    // is not in the list and must stay as it is.
    if (HasPlayers())
    {
        std::unique_ptr<PlayerInfo> removed = list.RemovePlayer(list.GetCurrentPlayer());
        if (removed != nullptr)
        {
            list.DiscardPlayer(std::move(removed));
            // The first remaining player became current.
            (void)SaveProgress(SaveScope::AllPlayers);
        }
    }
    Show(false);
}

ProfilesDialog::ProfilesDialog(ControlLibrary::DialogMessageObserver* owner) : BaseDialog(owner)
{
    UseClickSound();
    SetBackground("images/dialog/profiles.png");
    SetDialogSize(380, 450);
    static constexpr int kSlotY[kMaxListedPlayers] = {-107, -52, 8, 63};
    for (std::size_t i = 0; i < kMaxListedPlayers; ++i)
    {
        slots[i] =
            AddCaptionButton("", DialogFont::kCorsiva14, kLightCaptions, 250, 30, 0, kSlotY[i]);
        SetCells(slots[i], "images/dialog/pl_name_cover.png", CellColumn(0, {0, 0, 0, 0}), 250, 30);
        NameButton(slots[i], "slot " + std::to_string(i + 1));
    }
    newButton = AddPictureButton("images/dialog/btn_new.png", CellColumn(0, {0, 24, 48, 72}), 63,
                                 24, 70, 125);
    deleteButton = AddPictureButton("images/dialog/btn_delete.png", CellColumn(0, {0, 22, 44, 66}),
                                    104, 22, -70, 125);
    // 25 above the bottom edge.
    okButton = AddOkButton(0, 450 / 2 - 25);
    BindKey(kKeyEnter, okButton);
    BindKey(kKeyEscape, okButton);
}

void ProfilesDialog::ColourNames()
{
    PlayerList& list = Players();
    const PlayerInfo& current = list.GetCurrentPlayer();
    for (std::size_t i = 0; i < kMaxListedPlayers; ++i)
    {
        const PlayerInfo* player = list.GetPlayer(i);
        // The current player in dark blue; the others in brown, which reads on
        // the light name slots where white would not.
        CaptionColors colors = kDarkCaptions;
        if (player != nullptr && player == &current)
        {
            colors[0] = DialogColor::kDarkBlue;
        }
        SetCaptionColors(slots[i], colors);
    }
}

void ProfilesDialog::Refresh()
{
    PlayerList& list = Players();
    for (std::size_t i = 0; i < kMaxListedPlayers; ++i)
    {
        const PlayerInfo* player = list.GetPlayer(i);
        SetCaption(slots[i], player != nullptr ? player->name : std::string());
        SetEnabled(slots[i], player != nullptr);
    }
    ColourNames();
    SetEnabled(newButton, list.GetPlayerCount() < kMaxListedPlayers);
}

void ProfilesDialog::AskForFirstPlayer()
{
    if (!HasPlayers() && IsVisible() && !newPlayerDialog.IsVisible())
    {
        newPlayerDialog.Show(true);
    }
}

void ProfilesDialog::OnShown()
{
    // The list first, the name above it.
    AskForFirstPlayer();
}

void ProfilesDialog::OnButtonClick(int buttonId)
{
    for (std::size_t i = 0; i < kMaxListedPlayers; ++i)
    {
        if (buttonId == IdOf(slots[i]))
        {
            if (PlayerInfo* player = Players().GetPlayer(i))
            {
                Players().SetCurrentPlayer(*player, true);
                ColourNames();
                (void)SaveProgress(SaveScope::AllPlayers);
            }
            return;
        }
    }
    if (buttonId == IdOf(newButton))
    {
        newPlayerDialog.Show(true);
    }
    else if (buttonId == IdOf(deleteButton))
    {
        deletePlayerDialog.Show(true);
    }
}

void ProfilesDialog::OnDialogShow(int id, bool shown)
{
    if (shown || (id != newPlayerDialog.GetId() && id != deletePlayerDialog.GetId()))
    {
        return;
    }
    Refresh();
    AskForFirstPlayer();
}

} // namespace Gamespace
