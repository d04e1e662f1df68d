// The language row of the options: it translates at once, and the choice outlives the run.
// SPDX-License-Identifier: MIT
#include "controls/factory.h"
#include "controls/image_vo.h"
#include "framework/text/translation.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/stage_dialogs.h"
#include "game/start_mgr.h"
#include "tests/game/screen_harness.h"

namespace ScreenTest
{
namespace
{

using Gamespace::NextLanguage;

class ScreenLanguage : public ScreenHarness
{
  protected:
    void SetUp() override
    {
        ScreenHarness::SetUp();
        const char* binary = std::getenv("ZADI_BINARY_DIR");
        locale = (fs::path(binary != nullptr ? binary : "") / "game" / "locale").string();
        if (!fs::exists(locale))
        {
            GTEST_SKIP() << "no translations built in " << locale;
        }
        for (const char* name : kVariables)
        {
            const char* value = std::getenv(name);
            saved.emplace_back(value != nullptr, value != nullptr ? value : "");
            unsetenv(name);
        }
        setenv("LANG", "fr_FR.UTF-8", 1);
    }

    void TearDown() override
    {
        ScreenHarness::TearDown();
        Lumo::SetLanguage("");
        for (size_t i = 0; i < saved.size(); ++i)
        {
            if (saved[i].first)
            {
                setenv(kVariables[i], saved[i].second.c_str(), 1);
            }
            else
            {
                unsetenv(kVariables[i]);
            }
        }
    }

    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<bool, std::string>> saved;

    void Start()
    {
        StartGame([this] { Lumo::SetLocaleFolder(locale); });
    }

    std::string locale;
};

TEST(LanguageRow, StepsRoundTheLanguagesBothWays)
{
    const struct
    {
        const char* from;
        int step;
        const char* expected;
    } cases[] = {
        {"", 1, "de"},     {"de", 1, "fr"}, {"it", 1, "pt_BR"},   {"pt_BR", 1, ""},
        {"", -1, "pt_BR"}, {"de", -1, ""},  {"unknown", 1, "de"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(NextLanguage(c.from, c.step), c.expected) << c.from << " " << c.step;
    }
}

TEST_F(ScreenLanguage, TheRowTranslatesAtOnceAndTheChoiceOutlivesTheRun)
{
    Start();
    // The environment's language until the player chooses.
    EXPECT_EQ(Lumo::GetLanguage(), "fr");
    Gamespace::OptionsDialog* options = StartScreen().GetOptionsDialog();
    ASSERT_NE(nullptr, options);
    {
        CommonLibrary::GameLockGuard lock;
        options->Show(true);
    }
    EXPECT_TRUE(options->ShowsText("Langue\xa0:"));
    EXPECT_TRUE(options->ShowsText("Fran\xe7"
                                   "ais"));

    Click(options->FindButton("language down")); // French -> German
    EXPECT_EQ(Lumo::GetLanguage(), "de");
    EXPECT_TRUE(options->ShowsText("Sprache:"));
    EXPECT_TRUE(options->ShowsText("Deutsch"));
    EXPECT_TRUE(options->ShowsText("Musiklautst\xe4rke:"));
    std::string kept;
    {
        CommonLibrary::GameLockGuard lock;
        ASSERT_TRUE(KernelLibrary::GetMainApp()->ReadSettingText(Lumo::kLanguageSetting, kept));
    }
    EXPECT_EQ(kept, "de");
    // A dialog built in French speaks German the next time it is shown.
    Gamespace::RulesDlg* rules = StartScreen().GetRulesDialog();
    ASSERT_NE(nullptr, rules);
    {
        CommonLibrary::GameLockGuard lock;
        rules->Show(true);
        EXPECT_TRUE(rules->ShowsText("Spielregeln."));
        EXPECT_TRUE(rules->ShowsText("  Im Laden kaufst du einen neuen Korb."));
        rules->Show(false);
    }

    Click(options->FindButton("language down")); // German -> English, kept as "en"
    EXPECT_EQ(Lumo::GetLanguage(), "");
    EXPECT_TRUE(options->ShowsText("Language:"));
    EXPECT_TRUE(options->ShowsText("Music volume:"));
    Click(options->FindButton("language up"));
    Click(options->FindButton("language up")); // English -> German -> French
    Click(options->FindButton("language up")); // -> Spanish
    EXPECT_EQ(Lumo::GetLanguage(), "es");
    // On the disk as a quit would leave it.
    EXPECT_TRUE(app->FlushSettings());
    StopGame();

    // The next run takes the choice over the environment's French.
    Lumo::SetLanguage("");
    Start();
    EXPECT_EQ(Lumo::GetLanguage(), "es");
    StopGame();
}

TEST_F(ScreenLanguage, WordsOnTheScreenAndInPicturesFollowTheRowAtOnce)
{
    WriteSave(GameDataTest::MakePlayer("Zo\xeb", 0, 0, 0, 1, 0, 0, true));
    Start();
    ASSERT_EQ(Lumo::GetLanguage(), "fr");
    EXPECT_EQ(StartScreen().GetGreetingText(), "Bienvenue,");
    Gamespace::OptionsDialog* options = StartScreen().GetOptionsDialog();
    ASSERT_NE(nullptr, options);
    {
        CommonLibrary::GameLockGuard lock;
        options->Show(true);
    }
    // The start screen under the options speaks the new language as soon as
    // it is chosen, greeting and link both.
    Click(options->FindButton("language down")); // French -> German
    EXPECT_EQ(StartScreen().GetGreetingText(), "Willkommen,");
    EXPECT_NE(StartScreen().GetProfileLink()->GetText().find("Zo\xeb"), std::string::npos);
    EXPECT_NE(StartScreen().GetProfileLink()->GetText(), "if you not Zo\xeb click here");
    // Buttons keep their English names for whoever presses them by name.
    EXPECT_NE(options->FindButton("btn_ok"), nullptr);

    // A picture with words is the language's own, and English again without one.
    CommonLibrary::GameLockGuard lock;
    Gamespace::FinishDlg finish(nullptr);
    const struct
    {
        const char* language;
        const char* shown; // the verdict's picture, "*" for either verdict
    } cases[] = {
        {"de", "images/*.de.png"},
        {"pt_BR", "images/*.pt_BR.png"},
        {"", "images/*.png"},
        {"xx", "images/*.png"}, // no pictures of its own
    };
    for (const auto& c : cases)
    {
        Lumo::SetLanguage(c.language);
        finish.Show(true);
        const std::string name = finish.GetVerdictPicture()->GetImageName();
        const std::string pattern = c.shown;
        const std::string ending = pattern.substr(pattern.find('*') + 1);
        const bool either =
            name == "images/great_job" + ending || name == "images/try_again" + ending;
        EXPECT_TRUE(either) << c.language << ": " << name;
        finish.Show(false);
    }
}

TEST(LocalisedFileName, PutsTheLanguageBeforeTheExtension)
{
    const struct
    {
        const char* path;
        const char* code;
        const char* expected;
    } cases[] = {
        {"images/play.png", "de", "images/play.de.png"},
        {"images/dialog/achivements.jpg", "pt_BR", "images/dialog/achivements.pt_BR.jpg"},
        {"images/play.png", "", "images/play.png"},
        {"images/v1.2/readme", "fr", "images/v1.2/readme.fr"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Lumo::LocalisedFileName(c.path, c.code), c.expected) << c.path;
    }
}

} // namespace
} // namespace ScreenTest
