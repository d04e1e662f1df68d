// The stage module's dialogs behind one small face: show, hide, ask what they answered.
// SPDX-License-Identifier: MIT
#include "game/stage_dialog_set.h"

#include "common/game_lock.h"
#include "game/dialogs/achive_dlg.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/stage_dialogs.h"

namespace Gamespace
{

// Holds every stage dialog by value, so the single allocation in Load makes all eight and the
// single reset in Release destroys them together.
struct StageDialogs::Dialogs
{
    // Each dialog gets the stage module's observer, which is how its hiding reaches the stage
    // module.
    explicit Dialogs(ControlLibrary::DialogMessageObserver* owner)
        : start(owner), newArtefact(owner), result(owner), newArea(owner), final(owner),
          menu(owner), help(owner), map(owner)
    {
    }

    BaseDialog& Get(StageDialog dialog)
    {
        // StageDialog::Map breaks out to the shared return, so the map also answers any value not
        // listed. A new enumerator needs its own case here and an entry in kAll.
        switch (dialog)
        {
        case StageDialog::Start:
            return start;
        case StageDialog::NewArtefact:
            return newArtefact;
        case StageDialog::Result:
            return result;
        case StageDialog::NewArea:
            return newArea;
        case StageDialog::Final:
            return final;
        case StageDialog::Menu:
            return menu;
        case StageDialog::Help:
            return help;
        case StageDialog::Map:
            break;
        }
        return map;
    }

    StartDlg start;
    NewBonusDescrDlg newArtefact;
    FinishDlg result;
    FinishDescrDlg newArea;
    FinishGameDlg final;
    MenuDlg menu;
    HelpDlg help;
    AchiveDlg map;
};

namespace
{

// The order Find searches in, one entry per dialog. The first dialog whose id matches wins.
constexpr StageDialog kAll[] = {StageDialog::Start,   StageDialog::NewArtefact, StageDialog::Result,
                                StageDialog::NewArea, StageDialog::Final,       StageDialog::Menu,
                                StageDialog::Help,    StageDialog::Map};

} // namespace

// Only the observer is kept here; no dialog exists until Load.
StageDialogs::StageDialogs(ControlLibrary::DialogMessageObserver* owner) : owner(owner) {}

StageDialogs::~StageDialogs() = default;

void StageDialogs::Load()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Assignment replaces any earlier set: the old dialogs are destroyed only after the new ones
    // are made.
    dialogs = std::make_unique<Dialogs>(owner);
}

void StageDialogs::Release()
{
    ZADI_REQUIRE_GAME_LOCK();
    dialogs.reset();
}

void StageDialogs::Show(StageDialog dialog, bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Before Load or after Release the call does nothing.
    if (dialogs != nullptr)
    {
        dialogs->Get(dialog).Show(visible);
    }
}

bool StageDialogs::IsVisible(StageDialog dialog) const
{
    // With no dialogs every dialog reads as hidden.
    return dialogs != nullptr && dialogs->Get(dialog).IsVisible();
}

std::optional<StageDialog> StageDialogs::Find(int id) const
{
    // A negative id is treated as belonging to no dialog, so the search is skipped.
    if (dialogs == nullptr || id < 0)
    {
        return std::nullopt;
    }
    for (StageDialog dialog : kAll)
    {
        if (dialogs->Get(dialog).GetId() == id)
        {
            return dialog;
        }
    }
    return std::nullopt;
}

bool StageDialogs::GetReplay() const
{
    return dialogs != nullptr && dialogs->result.GetReplay();
}

Medal StageDialogs::GetMedal() const
{
    // The result dialog's medal number is cast straight to Medal: 0 None, 1 Gold, 2 Silver, 3
    // Bronze.
    return dialogs == nullptr ? Medal::None : static_cast<Medal>(dialogs->result.GetMedal());
}

bool StageDialogs::IsMedalVisible() const
{
    return dialogs != nullptr && dialogs->result.GetMedalDialog().IsVisible();
}

bool StageDialogs::GetBreakStage() const
{
    return dialogs != nullptr && dialogs->menu.GetBreakStage();
}

bool StageDialogs::IsMapOpenToClicks() const
{
    return dialogs != nullptr && dialogs->map.IsOpenToClicks();
}

bool StageDialogs::GetBackToMap() const
{
    return dialogs != nullptr && dialogs->start.GetBackToMap();
}

bool StageDialogs::GetProfilesRequested() const
{
    return dialogs != nullptr && dialogs->map.GetProfilesRequested();
}

void StageDialogs::SetHintPage(int page)
{
    if (dialogs != nullptr)
    {
        dialogs->help.SetHintPage(page);
    }
}

int StageDialogs::GetHintPage() const
{
    // Page 0 when no dialogs exist.
    return dialogs == nullptr ? 0 : dialogs->help.GetHintPage();
}

void StageDialogs::CompleteResultAsOk()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (dialogs != nullptr)
    {
        // Without dialogs there is no result to complete and nothing happens.
        dialogs->result.CompleteAsOk();
    }
}

} // namespace Gamespace
