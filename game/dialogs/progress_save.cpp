// Saving the players' progress as it happens, and telling the player once when a save fails.
// SPDX-License-Identifier: MIT
#include "game/dialogs/progress_save.h"

#include "common/game_lock.h"
#include "framework/app/player_folder.h"
#include "framework/text/translation.h"
#include "game/player_list.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

namespace Gamespace
{
namespace
{

ISaveFailureReporter* failureReporter = nullptr;
// Set by a reported failure, cleared by the next save that works.
bool failureShown = false;

bool IsListed(PlayerList& list, const PlayerInfo& record)
{
    for (std::size_t i = 0; i < list.GetPlayerCount(); ++i)
    {
        if (list.GetPlayer(i) == &record)
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool SaveProgress(SaveScope scope)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!CommonLibrary::IsMainThread())
    {
        // A clock notification never flushes to disk: the window thread saves
        // at the start of its next step.
        if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
        {
            app->PostToMainThread(
                [scope]
                {
                    CommonLibrary::GameLockGuard lock;
                    (void)SaveProgress(scope);
                });
        }
        return true;
    }
    PlayerList& list = GetPlayerList();
    bool saved = true;
    if (scope == SaveScope::AllPlayers)
    {
        saved = list.SavePlayers();
    }
    else if (PlayerInfo& current = list.GetCurrentPlayer(); IsListed(list, current))
    {
        saved = list.SavePlayer(current);
    }
    if (saved)
    {
        failureShown = false;
        return true;
    }
    if (!failureShown && failureReporter != nullptr)
    {
        failureShown = true;
        failureReporter->ReportSaveFailure(list.GetLastError());
    }
    return false;
}

void SetSaveFailureReporter(ISaveFailureReporter* reporter)
{
    failureReporter = reporter;
}

std::string SaveFailureMessage(const std::string& reason)
{
    return Lumo::FillIn(Lumo::TrUtf8("Your progress could not be saved: {1}"), {reason});
}

SaveFailureNotice::SaveFailureNotice()
{
    SetSaveFailureReporter(this);
    message.MakeSystemNotice();
}

SaveFailureNotice::~SaveFailureNotice()
{
    if (failureReporter == this)
    {
        SetSaveFailureReporter(nullptr);
    }
}

void SaveFailureNotice::ReportSaveFailure(const std::string& reason)
{
    // The player list reported the same failure to the player folder, whose
    // notice the start screen shows: the player hears of it here instead.
    (void)Lumo::TakePlayerFolderNotice();
    ShowNotice(SaveFailureMessage(reason));
}

void SaveFailureNotice::ShowNotice(const std::string& text)
{
    // Notices carry paths and system messages, which are UTF-8.
    message.SetMessage(Lumo::FontTextFromUtf8(text));
    message.Show(true);
}

} // namespace Gamespace
