// The built translations as the game reads them: found in the game folder's locale/, in Latin-1.
// SPDX-License-Identifier: MIT
#include "framework/text/translation.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace
{

class TranslationCatalogueTest : public ::testing::Test
{
  protected:
    // Looks for the built catalogues under ZADI_BINARY_DIR/game/locale, or under game/locale
    // relative to the working directory when the variable is unset. The test is skipped when the
    // folder is absent.
    void SetUp() override
    {
        const char* binary = std::getenv("ZADI_BINARY_DIR");
        const std::filesystem::path locale =
            std::filesystem::path(binary != nullptr ? binary : "") / "game" / "locale";
        if (!std::filesystem::exists(locale))
        {
            GTEST_SKIP() << "no translations built in " << locale;
        }
        // The old folder is kept so TearDown can put it back for later tests in the same process.
        previousFolder = Lumo::GetLocaleFolder();
        Lumo::SetLocaleFolder(locale.string());
    }

    void TearDown() override
    {
        // Back to English, so no later test inherits a language.
        Lumo::SetLanguage("");
        if (!previousFolder.empty())
        {
            Lumo::SetLocaleFolder(previousFolder);
        }
    }

    std::string previousFolder;
};

TEST_F(TranslationCatalogueTest, EachLanguageReadsItsOwnCatalogueAndSwitchesAtOnce)
{
    struct Case
    {
        const char* language;
        const char* yes;
        const char* question; // "Are you sure want to exit?", as font text
    };
    // Expected texts are Latin-1 bytes, as the game's fonts read them.
    const Case cases[] = {
        {"", "Yes", "Are you sure want to exit?"},
        {"de", "Ja", "Willst du wirklich aufh\xf6ren?"},
        {"fr", "Oui", "Veux-tu vraiment quitter\xa0?"},
        {"es", "S\xed", "\xbfSeguro que quieres salir?"},
        {"it", "S\xec", "Vuoi davvero uscire?"},
        {"pt_BR", "Sim", "Tem certeza de que quer sair?"},
        {"xx", "Yes", "Are you sure want to exit?"}, // no catalogue: English
    };
    // An unknown language is still reported back by GetLanguage but falls back to the English
    // text.
    for (const Case& c : cases)
    {
        Lumo::SetLanguage(c.language);
        EXPECT_EQ(Lumo::GetLanguage(), c.language);
        EXPECT_EQ(Lumo::Tr("Yes"), c.yes) << c.language;
        EXPECT_EQ(Lumo::Tr("Are you sure want to exit?"), c.question) << c.language;
    }
}

TEST_F(TranslationCatalogueTest, PlaceholdersSurviveTranslation)
{
    Lumo::SetLanguage("de");
    // Both placeholders must come through the German text so that FillIn can put 5 and 30 into
    // them.
    EXPECT_EQ(Lumo::FillIn(Lumo::Tr("Fix {1} points for {2} gold."), {"5", "30"}),
              "5 Punkte flicken f\xfcr 30 Gold.");
    // A text the catalogue does not know stays English.
    EXPECT_EQ(Lumo::Tr("No such text in any catalogue"), "No such text in any catalogue");
}

} // namespace
