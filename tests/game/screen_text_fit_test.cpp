// Every text of every dialog, in every language, fits where the dialog draws it.
// SPDX-License-Identifier: MIT
#include "framework/text/translation.h"
#include "game/baskets.h"
#include "game/catalogue.h"
#include "game/dialogs/achive_dlg.h"
#include "game/dialogs/dialogs_profiles.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/player_finished_dlg.h"
#include "game/dialogs/progress_save.h"
#include "game/dialogs/simple_dialogs.h"
#include "game/dialogs/stage_dialogs.h"
#include "tests/game/screen_harness.h"

#include <functional>
#include <memory>

namespace Gamespace
{
namespace
{

using ScreenTest::ScreenHarness;
namespace fs = std::filesystem;

// Fixture over ScreenHarness whose start helper picks a language and a player record, and whose
// teardown puts the language back once the harness has stopped the game.
class ScreenTextFit : public ScreenHarness
{
  protected:
    void TearDown() override
    {
        ScreenHarness::TearDown();
        // The loop below switches the language for every case, so resetting it here keeps a failed
        // or skipped run from leaving later tests in a translated language; the empty code is the
        // one the trace below labels English.
        Lumo::SetLanguage("");
    }

    // Starts the game in the language with a player whose figures are as
    // long as they get, so every number takes its widest room.
    void StartIn(const std::string& language)
    {
        // The record is built so its figures reach their longest lengths; finalScore is set again
        // separately because the finished-player dialog reads that field.
        PlayerInfo player =
            GameDataTest::MakePlayer("Wilhelmina", 0, 0, 2, 1, 1234567, 65000, true);
        player.finalScore = 65000;
        WriteSave(player);
        // With ZADI_BINARY_DIR unset the path falls back to the relative "game/locale".
        const char* binary = std::getenv("ZADI_BINARY_DIR");
        const std::string locale =
            (fs::path(binary != nullptr ? binary : "") / "game" / "locale").string();
        // The folder is set before the language inside the start callback, so the language is
        // looked up among the built catalogues rather than the default ones.
        StartGame(
            [&]
            {
                Lumo::SetLocaleFolder(locale);
                Lumo::SetLanguage(language);
            });
    }
};

// Shows the dialog and lists what overflows in it.
void Check(BaseDialog& dialog, const char* what, std::vector<std::string>& found)
{
    // Overflows are measured while the dialog is shown, and it is hidden afterwards so every check
    // begins from a hidden dialog; each overflow text is converted from font text to UTF-8 and
    // prefixed with the label, so the failure names the dialog.
    dialog.Show(true);
    for (const std::string& overflow : dialog.FindOverflows())
    {
        found.push_back(std::string(what) + ": " + Lumo::Utf8FromFontText(overflow));
    }
    dialog.Show(false);
}

TEST_F(ScreenTextFit, NoTextLeavesItsPlaceInAnyLanguage)
{
    // Without built catalogues there is nothing to compare, so the test is skipped rather than
    // failed.
    if (!fs::exists(fs::path(std::getenv("ZADI_BINARY_DIR")) / "game" / "locale"))
    {
        GTEST_SKIP() << "no translations built";
    }
    // Every language gets a freshly started game, so no text laid out in one language is reused in
    // the next.
    for (const Lumo::Language& language : Lumo::GetLanguages())
    {
        SCOPED_TRACE(language.code[0] != '\0' ? language.code : "English");
        StartIn(language.code);
        // If the language did not take, every check below would measure the wrong texts, so the
        // iteration stops here.
        ASSERT_EQ(Lumo::GetLanguage(), language.code);
        std::vector<std::string> found;
        {
            // The lock is declared before the dialogs, so it is released last and the dialogs are
            // also destroyed under it; the failures are reported only after it is released.
            CommonLibrary::GameLockGuard lock;
            // No observer is attached, so answers from these dialogs go nowhere; they are only
            // shown and measured.
            ControlLibrary::DialogMessageObserver* owner = nullptr;
            ExitDialog exitDialog(owner);
            Check(exitDialog, "exit question", found);
            MessageDlg message(owner);
            message.SetMessage(Lumo::Tr(GetStageStartMessage(StageStartCheck::VolumeTooSmall)));
            Check(message, "message", found);
            ErrorDialog error(owner);
            Check(error, "name taken", found);
            OptionsDialog options(owner);
            Check(options, "options", found);
            RulesDlg rules(owner);
            Check(rules, "rules", found);
            MenuDlg menu(owner);
            Check(menu, "pause menu", found);
            HelpDlg help(owner);
            // The help dialog is measured once per hint page, since each page lays out a different
            // text.
            for (const int page : {kTimerHint, kBonusLineHint, kKeysHint})
            {
                help.SetHintPage(page);
                Check(help, "hint", found);
            }
            NewPlayerDialog newPlayer(owner);
            Check(newPlayer, "new player", found);
            DeletePlayerDialog deletePlayer(owner);
            Check(deletePlayer, "delete player", found);
            ProfilesDialog profiles(owner);
            Check(profiles, "profiles", found);
            PlayerFinishedDlg finished(owner);
            Check(finished, "player finished", found);
            AchiveDlg map(owner);
            Check(map, "map", found);
            Check(map.GetShopDialog(), "shop", found);
            Check(map.GetShopDialog().GetBuyDialog(), "buy question", found);
            Check(map.GetRepairDialog(), "workshop", found);
            StartDlg start(owner);
            Check(start, "stage start", found);
            FinishDlg finish(owner);
            Check(finish, "stage result", found);
            // Kinds 1 to 3 give one medal dialog per kind, each checked under the same label.
            for (std::uint16_t kind = 1; kind <= 3; ++kind)
            {
                finish.GetMedalDialog().SetKind(kind);
                Check(finish.GetMedalDialog(), "vaze", found);
            }
            // Every area's name, and every artefact where a stage introduces it.
            FinishDescrDlg newArea(owner);
            NewBonusDescrDlg newArtefact(owner);
            PlayerInfo& player = GetCurrentPlayer();
            // The dialogs read the current player's area and stage, so those fields are set before
            // each check; the new-area dialog is skipped for the last area, where no further area
            // exists.
            for (int area = 0; area < GetAreaCount(); ++area)
            {
                player.area = static_cast<std::uint16_t>(area);
                if (area + 1 < GetAreaCount())
                {
                    Check(newArea, "new area", found);
                }
                for (std::uint16_t stage = 0; stage < GetArea(player.area).stages.size(); ++stage)
                {
                    player.stage = stage;
                    StageInfo info;
                    GetStage(player.area, stage, info);
                    // Only stages that list new artefacts are checked, so every introduced
                    // artefact text is measured once at its stage.
                    if (!info.newArtefacts.empty())
                    {
                        Check(newArtefact, "new artefact", found);
                    }
                }
            }
            // Back to the first stage, so the game-finished dialog and the teardown do not see the
            // last stage index from the loop.
            player.area = 0;
            player.stage = 0;
            FinishGameDlg finishGame(owner);
            Check(finishGame, "game finished", found);
        }
        for (const std::string& overflow : found)
        {
            ADD_FAILURE() << overflow;
        }
        // The game is stopped at the end of every language, because StartIn starts a new one for
        // the next.
        StopGame();
    }
}

} // namespace
} // namespace Gamespace
