// The stage module's dialogs behind one small face: show, hide, ask what they answered.
// SPDX-License-Identifier: MIT
//
// Until the dialogs themselves exist this keeps only their visibility and
// answers, and reports each hiding to the owner as a dialog would.
#include "game/stage_dialog_set.h"

#include "common/game_lock.h"

#include <array>

namespace Gamespace
{

namespace
{

constexpr int kDialogCount = 8;
constexpr int kFirstId = -1000;

int IdOf(StageDialog dialog)
{
    return kFirstId - static_cast<int>(dialog);
}

} // namespace

struct StageDialogs::Dialogs
{
    std::array<bool, kDialogCount> visible{};
    int hintPage = 0;
};

StageDialogs::StageDialogs(ControlLibrary::DialogMessageObserver* owner)
    : owner(owner), dialogs(std::make_unique<Dialogs>())
{
}

StageDialogs::~StageDialogs() = default;

void StageDialogs::Load() {}

void StageDialogs::Release()
{
    dialogs->visible = {};
}

void StageDialogs::Show(StageDialog dialog, bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    bool& shown = dialogs->visible[static_cast<std::size_t>(dialog)];
    if (shown == visible)
    {
        return;
    }
    shown = visible;
    owner->OnDialogShow(IdOf(dialog), visible);
}

bool StageDialogs::IsVisible(StageDialog dialog) const
{
    return dialogs->visible[static_cast<std::size_t>(dialog)];
}

std::optional<StageDialog> StageDialogs::Find(int id) const
{
    const int index = kFirstId - id;
    if (index < 0 || index >= kDialogCount)
    {
        return std::nullopt;
    }
    return static_cast<StageDialog>(index);
}

bool StageDialogs::GetReplay() const
{
    return false;
}

Medal StageDialogs::GetMedal() const
{
    return Medal::None;
}

bool StageDialogs::GetBreakStage() const
{
    return false;
}

bool StageDialogs::GetProfilesRequested() const
{
    return false;
}

void StageDialogs::SetHintPage(int page)
{
    dialogs->hintPage = page;
}

int StageDialogs::GetHintPage() const
{
    return dialogs->hintPage;
}

void StageDialogs::CompleteResultAsOk()
{
    Show(StageDialog::Result, false);
}

} // namespace Gamespace
