// The player's language from the option and the environment, and texts turned into font text.
// SPDX-License-Identifier: MIT
#include "framework/text/translation.h"

#include <gtest/gtest.h>

namespace
{

TEST(TranslationTest, LanguageComesFromTheOptionThenTheEnvironment)
{
    struct Case
    {
        const char* what;
        Lumo::LanguageEnvironment environment; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* option;
        const char* expected;
    };
    // A known option wins. Otherwise LANGUAGE is read, but only when a locale is set that is not C
    // or POSIX, and its first language the game has is chosen. After that come LC_ALL, LC_MESSAGES
    // and LANG. English and languages without a translation give "", the source text. Encoding and
    // modifier are dropped, and a country is kept only where the game has that variant, so de_AT
    // gives de and pt_PT gives pt_BR.
    const Case cases[] = {
        {"nothing set", {"", "", "", ""}, "", ""},
        {"LANG alone", {"", "", "", "de_DE.UTF-8"}, "", "de"},
        {"LC_MESSAGES before LANG", {"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "", "fr"},
        {"LC_ALL before both", {"", "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, "", "it"},
        {"LANGUAGE's list before the locale", {"es:fr", "", "", "de_DE.UTF-8"}, "", "es"},
        {"LANGUAGE's first language the game has", {"sv:fr", "", "", "de_DE"}, "", "fr"},
        {"LANGUAGE naming English", {"en_GB:de", "", "", "de_DE.UTF-8"}, "", ""},
        {"the C locale ignores LANGUAGE", {"de", "", "", "C"}, "", ""},
        {"C.UTF-8 is the C locale too", {"de", "C.UTF-8", "", "fr_FR"}, "", ""},
        {"POSIX", {"", "", "", "POSIX"}, "", ""},
        {"no locale at all ignores LANGUAGE", {"de", "", "", ""}, "", ""},
        {"country and modifier", {"", "", "", "pt_BR.UTF-8@x"}, "", "pt_BR"},
        {"Portuguese of Portugal reads Brazilian", {"", "", "", "pt_PT.UTF-8"}, "", "pt_BR"},
        {"Austrian German", {"", "", "", "de_AT.UTF-8"}, "", "de"},
        {"a language without a translation", {"", "", "", "ja_JP.UTF-8"}, "", ""},
        {"the option wins", {"", "", "", "de_DE.UTF-8"}, "it", "it"},
        {"the option wins over C", {"", "", "", "C"}, "pt_BR", "pt_BR"},
        {"English as the option", {"", "", "", "de_DE.UTF-8"}, "en", ""},
        {"an unknown option follows the environment", {"", "", "", "fr_FR"}, "xx", "fr"},
        {"an empty option follows the environment", {"", "", "", "es_MX.UTF-8"}, "", "es"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Lumo::ChooseLanguage(c.environment, c.option), c.expected) << c.what;
    }
}

TEST(TranslationTest, Utf8BecomesFontTextWithAVisibleBoxForWhatLatin1Lacks)
{
    struct Case
    {
        const char* utf8;
        const char* box;  // MissingCharacter::Box
        const char* drop; // MissingCharacter::Drop
    };
    // Each row gives the input and the result under Box and under Drop. Characters the font text
    // lacks get the replacement the row comments name where one exists. Any other character, or a
    // cut or malformed sequence, becomes one box under Box and nothing under Drop.
    const Case cases[] = {
        {"Play", "Play", "Play"},
        {"M\xc3\xb6"
         "chtest",
         "M\xf6"
         "chtest",
         "M\xf6"
         "chtest"},
        {"\xc2\xa0\xc3\xbf\xc2\xbf", "\xa0\xff\xbf", "\xa0\xff\xbf"},
        {"c\xc5\x93ur", "coeur", "coeur"},                  // oe ligature
        {"\xe2\x80\x9eJa\xe2\x80\x9c", "\"Ja\"", "\"Ja\""}, // German quotes
        {"Warte\xe2\x80\xa6", "Warte...", "Warte..."},      // ellipsis
        {"5\xe2\x80\xaf!", "5\xa0!", "5\xa0!"},             // narrow no-break space
        {"\xe6\x97\xa5", "\x7f", ""},                       // a CJK character
        {"a\xf0\x9f\x90\x9f"
         "b",
         "a\x7f"
         "b",
         "ab"},                  // a fish emoji
        {"x\xc3", "x\x7f", "x"}, // cut off
        {"\xff"
         "y",
         "\x7f"
         "y",
         "y"},                   // not UTF-8 at all
        {"\xc3(", "\x7f(", "("}, // a lead byte without its follower
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Lumo::FontTextFromUtf8(c.utf8), c.box) << c.utf8;
        EXPECT_EQ(Lumo::FontTextFromUtf8(c.utf8, Lumo::MissingCharacter::Drop), c.drop) << c.utf8;
    }
    // The reverse conversion turns each upper-half font byte into its two-byte UTF-8 form.
    EXPECT_EQ(Lumo::Utf8FromFontText("Zo\xeb \xa0"), "Zo\xc3\xab \xc2\xa0");
    // Converting to UTF-8 and back gives the same font bytes.
    EXPECT_EQ(Lumo::FontTextFromUtf8(Lumo::Utf8FromFontText("\xc0\xff\xa0 ok")), "\xc0\xff\xa0 ok");
}

TEST(TranslationTest, FillInPutsValuesWhereTheTranslationWantsThem)
{
    EXPECT_EQ(Lumo::FillIn("Fix {1} points for {2} gold.", {"5", "30"}),
              "Fix 5 points for 30 gold.");
    // Numbers count from 1 and say which value goes in, so a translation can change the order.
    EXPECT_EQ(Lumo::FillIn("{2} Gold: {1} Punkte", {"5", "30"}), "30 Gold: 5 Punkte");
    // A value is never read again as a placeholder, and strange braces stay.
    EXPECT_EQ(Lumo::FillIn("{1}{1}", {"{1}"}), "{1}{1}");
    // A placeholder without a value, empty or non-numeric braces and a lone brace are all copied
    // unchanged.
    EXPECT_EQ(Lumo::FillIn("{3} {} {x} {", {"a"}), "{3} {} {x} {");
}

TEST(TranslationTest, EnglishIsTheSourceTextAndTheLanguagesNameThemselves)
{
    // The empty language code selects the source text, so Tr returns its argument as given.
    Lumo::SetLanguage("");
    EXPECT_EQ(Lumo::Tr("Welcom,"), "Welcom,");
    EXPECT_EQ(Lumo::Tr(""), "");
    ASSERT_FALSE(Lumo::GetLanguages().empty());
    // The first listed language is the source language, with the empty code.
    EXPECT_STREQ(Lumo::GetLanguages().front().code, "");
    for (const Lumo::Language& language : Lumo::GetLanguages())
    {
        // Each language's name in its own language must be shown by the font without a missing
        // glyph.
        EXPECT_EQ(Lumo::FontTextFromUtf8(language.nativeName).find(Lumo::kMissingGlyph),
                  std::string::npos)
            << language.code;
    }
}

} // namespace
