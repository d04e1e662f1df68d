// The player's language: which one, and the translated texts in the fonts' character set.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - Every text a player reads goes through Tr (or TrUtf8 where the text
//   leaves the game's own fonts: a system message box, the terminal). The
//   source texts are the English ones; xgettext finds them by these names
//   (Tr, TrUtf8, TrMark, TrSource), so a call must name its text literally.
// - Translations are gettext catalogues of the domain "saltmere-zadi"
//   (<locale folder>/<language>/LC_MESSAGES/saltmere-zadi.mo), written in
//   UTF-8. The image fonts draw Latin-1; FontTextFromUtf8 is the one place
//   where text becomes font text. A character Latin-1 lacks is spelt the
//   nearest plain way where there is one ("…" as "...") and otherwise drawn
//   as kMissingGlyph, a box every font has, never dropped silently.
// - The language is English until SetLanguage names another; a language
//   without a catalogue reads English. ChooseLanguage decides it from the
//   player's option and the environment the way gettext programs do.
// - Any thread may translate. SetLanguage changes the process environment
//   (LANGUAGE), so it is called where nothing else translates at the same
//   time: at start-up, or on the main thread with the game lock held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

// Drawn for a character no font of the game has.
constexpr char kMissingGlyph = '\x7f';

enum class MissingCharacter
{
    Box,  // kMissingGlyph takes its place (texts to show)
    Drop, // it is left out (typed text: a name cannot hold a box)
};

// UTF-8 as the image fonts' character set (Latin-1). A malformed byte counts
// as a missing character.
[[nodiscard]] std::string FontTextFromUtf8(std::string_view utf8,
                                           MissingCharacter missing = MissingCharacter::Box);
// The other way, for texts the game writes where UTF-8 is read.
[[nodiscard]] std::string Utf8FromFontText(std::string_view fontText);

struct Language
{
    const char* code;       // gettext's name, "" for English
    const char* nativeName; // UTF-8, as its speakers write it
};

// English first, then every language the game is translated into.
[[nodiscard]] const std::vector<Language>& GetLanguages();

// The variables gettext reads, as the process had them.
struct LanguageEnvironment
{
    std::string language; // LANGUAGE: a colon list, "de:fr"
    std::string lcAll;
    std::string lcMessages;
    std::string lang;
};
// The variables as the player set them: LANGUAGE, which SetLanguage
// overwrites to steer gettext, reads as it was before.
[[nodiscard]] LanguageEnvironment ReadLanguageEnvironment();

// The language to use: the player's option when it names a language of
// GetLanguages() ("en" for English), else the first of LANGUAGE's list and then the locale
// (LC_ALL, LC_MESSAGES, LANG, the first one set) that the game has, matched
// by language and country ("pt_BR"), then by language alone ("pt" finds
// "pt_BR"). The C locale means English whatever LANGUAGE says, as for every
// gettext program. "" (English) when nothing matches.
[[nodiscard]] std::string ChooseLanguage(const LanguageEnvironment& environment,
                                         const std::string& option);

// The application setting that keeps the player's choice: a code of
// GetLanguages() or "en"; absent or empty, the environment decides.
constexpr const char* kLanguageSetting = "Language";

// Where the catalogues are; called once before the first translation.
void SetLocaleFolder(const std::string& folder);
[[nodiscard]] std::string GetLocaleFolder();
// Translations from now on are in this language ("" English).
void SetLanguage(const std::string& code);
[[nodiscard]] std::string GetLanguage();

// The translation of an English source text, as font text.
[[nodiscard]] std::string Tr(const char* source);
// The same in UTF-8.
[[nodiscard]] std::string TrUtf8(const char* source);
// Marks a source text kept in a table for xgettext; translated where shown.
constexpr const char* TrMark(const char* source)
{
    return source;
}

// An English source text handed on untranslated, for whoever shows it to
// translate in the language of the moment (a dialog built once translates
// it again each time it is shown after the language changed).
struct Source
{
    const char* english;
};
constexpr Source TrSource(const char* english)
{
    return {english};
}

// Pictures with words drawn in them come in one file per language: the
// English one under its own name, each translation beside it with the
// language before the extension ("images/a.png", "images/a.de.png").
[[nodiscard]] std::string LocalisedFileName(const std::string& path, const std::string& code);
// The game data file to show in the language of the moment: the language's
// own picture when the game's data has one, else the English one (the path
// as given). Main thread or any thread the package layer allows.
[[nodiscard]] std::string LocalisedFile(const std::string& path);

// Puts values into a translated text: "{1}" becomes values[0], "{2}"
// values[1] and so on, wherever the translation placed them.
[[nodiscard]] std::string FillIn(std::string text, const std::vector<std::string>& values);

} // namespace Lumo
