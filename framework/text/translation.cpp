// The player's language: which one, and the translated texts in the fonts' character set.
// SPDX-License-Identifier: MIT
#include "framework/text/translation.h"

#include "framework/pak/pak_interface.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <mutex>

namespace Lumo
{

namespace
{

// The gettext text domain that every binding and lookup uses.
constexpr const char* kDomain = "saltmere-zadi";

// One process-wide record shared by every function below, always read and written under its mutex.
struct TranslationState
{
    std::mutex lock;
    std::string localeFolder;
    std::string language;
    bool messagesLocaleSet = false;
    // LANGUAGE is how the language reaches gettext; what the player's
    // environment said before is kept for ReadLanguageEnvironment.
    bool languageWritten = false;
    // The value last written to LANGUAGE, compared against the environment to tell this code's own
    // write from anyone else's.
    std::string writtenLanguage;
    // LANGUAGE as it was before this code wrote it, or as something else set it since.
    std::string environmentLanguage;
};

TranslationState& GetState()
{
    // A function-local static, created on first use. Its initialisation is thread-safe in C++11
    // and later.
    static TranslationState state;
    return state;
}

// Characters Latin-1 lacks that translations use, spelt the plain way.
struct Spelling
{
    char32_t codePoint;
    const char* text; // Latin-1
};
constexpr Spelling kSpellings[] = {
    {0x0152, "OE"}, {0x0153, "oe"},   {0x2010, "-"},    {0x2011, "-"},   {0x2013, "-"},
    {0x2014, "-"},  {0x2018, "'"},    {0x2019, "'"},    {0x201A, ","},   {0x201C, "\""},
    {0x201D, "\""}, {0x201E, "\""},   {0x2022, "\xb7"}, {0x2026, "..."}, {0x2039, "<"},
    {0x203A, ">"},  {0x202F, "\xa0"}, {0x20AC, "EUR"},  {0x2122, "TM"},
};

// The next code point of the text at `at`, moving past it; a malformed
// sequence gives a code point no font has.
char32_t NextCodePoint(std::string_view utf8, size_t& at)
{
    // A value above the Unicode range, so FontTextFromUtf8 finds no match and boxes or drops it.
    constexpr char32_t kMalformed = 0x110000;
    // Precondition: at is below the size. The lead byte is always consumed.
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    int extra = 0;
    char32_t codePoint = 0;
    if (lead < 0x80)
    {
        return lead;
    }
    // For example, the bytes C3 A9 give 0x03 from the lead, then (0x03 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0)
    {
        codePoint = lead & 0x1F;
        extra = 1;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        codePoint = lead & 0x0F;
        extra = 2;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        codePoint = lead & 0x07;
        extra = 3;
    }
    else
    {
        // A continuation byte, or a byte of 0xF8 or above, as the lead.
        return kMalformed;
    }
    for (; extra > 0; --extra)
    {
        // A sequence that is cut short or broken returns without consuming the offending byte, so
        // that byte is read again as a new lead.
        if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80)
        {
            return kMalformed;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
    }
    return codePoint;
}

// "de_DE.UTF-8@euro" as "de_DE".
std::string WithoutCodeset(const std::string& locale)
{
    // Cuts at the first '.' or '@'. With neither, npos keeps the whole string.
    return locale.substr(0, locale.find_first_of(".@"));
}

bool IsCLocale(const std::string& locale)
{
    const std::string name = WithoutCodeset(locale);
    // The C and POSIX locales mean that no language was chosen.
    return name == "C" || name == "POSIX";
}

// The language of GetLanguages() a gettext name stands for, or null.
const Language* FindLanguage(const std::string& wanted)
{
    const std::string name = WithoutCodeset(wanted);
    if (name.empty())
    {
        return nullptr;
    }
    const std::string base = name.substr(0, name.find('_'));
    // Any English name, such as "en_GB", maps to the front entry, the English one.
    if (base == "en")
    {
        return &GetLanguages().front();
    }
    for (const Language& language : GetLanguages())
    {
        // An exact match is tried first, so "pt_BR" matches exactly instead of by its base.
        if (name == language.code)
        {
            return &language;
        }
    }
    for (const Language& language : GetLanguages())
    {
        const std::string code = language.code;
        // Then by base: "de_AT" finds "de" and "pt" finds "pt_BR". The English entry's empty code
        // is skipped.
        if (!code.empty() && code.substr(0, code.find('_')) == base)
        {
            return &language;
        }
    }
    return nullptr;
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable counts as empty.
    return value != nullptr ? value : "";
}

} // namespace

std::string FontTextFromUtf8(std::string_view utf8, MissingCharacter missing)
{
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size())
    {
        const char32_t codePoint = NextCodePoint(utf8, at);
        // ASCII and 0xA0..0xFF are the same values in Latin-1 and are copied as one byte.
        // 0x80..0x9F fall through to the table.
        if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        {
            out += static_cast<char>(codePoint);
            continue;
        }
        const char* spelt = nullptr;
        for (const Spelling& spelling : kSpellings)
        {
            if (spelling.codePoint == codePoint)
            {
                spelt = spelling.text;
            }
        }
        // A code point that the table lacks becomes kMissingGlyph when missing is Box, and is
        // dropped otherwise.
        if (spelt != nullptr)
        {
            out += spelt;
        }
        else if (missing == MissingCharacter::Box)
        {
            out += kMissingGlyph;
        }
    }
    return out;
}

std::string Utf8FromFontText(std::string_view fontText)
{
    std::string out;
    out.reserve(fontText.size());
    for (const char c : fontText)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
        {
            out += c;
        }
        else
        {
            // Each byte above 0x7F becomes two UTF-8 bytes, so 0xE9 gives 0xC3 0xA9. This reverses
            // FontTextFromUtf8 for every character Latin-1 holds.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

const std::vector<Language>& GetLanguages()
{
    // The first entry must stay English with an empty code, because FindLanguage returns front()
    // for any "en" name.
    static const std::vector<Language> languages = {
        {"", "English"},        {"de", "Deutsch"},  {"fr", "Fran\u00e7ais"},
        {"es", "Espa\u00f1ol"}, {"it", "Italiano"}, {"pt_BR", "Portugu\u00eas (Brasil)"},
    };
    return languages;
}

LanguageEnvironment ReadLanguageEnvironment()
{
    std::string language = EnvironmentValue("LANGUAGE");
    {
        TranslationState& state = GetState();
        const std::scoped_lock guard(state.lock);
        // If LANGUAGE still holds what SetLanguage wrote, the earlier environment value is
        // returned instead, so this process's own write does not sway the choice.
        if (state.languageWritten && language == state.writtenLanguage)
        {
            language = state.environmentLanguage;
        }
    }
    return {language, EnvironmentValue("LC_ALL"), EnvironmentValue("LC_MESSAGES"),
            EnvironmentValue("LANG")};
}

std::string ChooseLanguage(const LanguageEnvironment& environment, const std::string& option)
{
    // An explicit option wins whenever it names a known language.
    if (const Language* chosen = FindLanguage(option))
    {
        return chosen->code;
    }
    // The locale is the first non-empty value among LC_ALL, LC_MESSAGES and LANG.
    std::string locale = environment.lcAll;
    if (locale.empty())
    {
        locale = environment.lcMessages;
    }
    if (locale.empty())
    {
        locale = environment.lang;
    }
    // With no locale, or the C locale, the result is English, and LANGUAGE is never consulted.
    if (locale.empty() || IsCLocale(locale))
    {
        return "";
    }
    std::vector<std::string> wanted;
    size_t start = 0;
    // Splits LANGUAGE on colons, so "it:de" gives "it" and then "de". An empty value gives one
    // empty name, which FindLanguage rejects. The locale is tried last, so with LANG "fr_FR.UTF-8"
    // the result is still "it".
    while (start <= environment.language.size())
    {
        const size_t end =
            std::min(environment.language.find(':', start), environment.language.size());
        wanted.push_back(environment.language.substr(start, end - start));
        start = end + 1;
    }
    wanted.push_back(locale);
    for (const std::string& name : wanted)
    {
        if (const Language* language = FindLanguage(name))
        {
            return language->code;
        }
    }
    return "";
}

void SetLocaleFolder(const std::string& folder)
{
    TranslationState& state = GetState();
    const std::scoped_lock guard(state.lock);
    state.localeFolder = folder;
    // Binding the domain with UTF-8 makes dgettext return UTF-8, which Tr then converts to font
    // text.
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
}

std::string GetLocaleFolder()
{
    TranslationState& state = GetState();
    const std::scoped_lock guard(state.lock);
    return state.localeFolder;
}

void SetLanguage(const std::string& code)
{
    TranslationState& state = GetState();
    const std::scoped_lock guard(state.lock);
    // setlocale is tried on each call until it succeeds once.
    if (!state.messagesLocaleSet)
    {
        // gettext ignores LANGUAGE in the C locale; the UTF-8 variant of C
        // exists on every glibc system and changes nothing else. Only the
        // messages category: numbers keep reading with a full stop.
        state.messagesLocaleSet = std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr;
    }
    state.language = code;
    const std::string current = EnvironmentValue("LANGUAGE");
    // The earlier LANGUAGE is saved on the first call, or when something else has changed it
    // since. Otherwise the saved value is kept.
    if (!state.languageWritten || current != state.writtenLanguage)
    {
        state.environmentLanguage = current;
    }
    state.languageWritten = true;
    // The stored language stays empty for English, while LANGUAGE is given "en".
    state.writtenLanguage = code.empty() ? "en" : code;
    setenv("LANGUAGE", state.writtenLanguage.c_str(), 1);
    // Naming the domain again makes gettext forget the texts it looked up.
    textdomain(kDomain);
}

std::string GetLanguage()
{
    TranslationState& state = GetState();
    const std::scoped_lock guard(state.lock);
    return state.language;
}

std::string Tr(const char* source)
{
    return FontTextFromUtf8(TrUtf8(source));
}

std::string TrUtf8(const char* source)
{
    // A null or empty source gives an empty string.
    if (source == nullptr || *source == '\0')
    {
        return ""; // gettext would answer the empty text with the catalogue's header
    }
    // gettext's dgettext returns the source itself when no translation is found.
    return dgettext(kDomain, source);
}

std::string LocalisedFileName(const std::string& path, const std::string& code)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (code.empty())
    {
        return path;
    }
    // A dot counts only in the last path part. "music/title.ogg" with "de" gives
    // "music/title.de.ogg", while "data.v1/readme" with "fr" gives "data.v1/readme.fr".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return path + "." + code;
    }
    return path.substr(0, dot) + "." + code + path.substr(dot);
}

std::string LocalisedFile(const std::string& path)
{
    const std::string language = GetLanguage();
    // For English or an empty path there is no lookup.
    if (language.empty() || path.empty())
    {
        return path;
    }
    const std::string own = LocalisedFileName(path, language);
    const PakFilePtr file(PakFOpen(own.c_str(), "rb"));
    // The file is opened only to see whether the package layer has it. Otherwise the plain path is
    // returned.
    return file != nullptr ? own : path;
}

std::string FillIn(std::string text, const std::vector<std::string>& values)
{
    for (size_t at = 0; (at = text.find('{', at)) != std::string::npos;)
    {
        const size_t close = text.find('}', at);
        // Only a single digit 1..9 between braces with a matching value is replaced. "{1} of {2}"
        // with {"3","5"} gives "3 of 5", while "{0}", "{10}", or "{3}" with two values stay as
        // written.
        if (close == at + 2 && text[at + 1] >= '1' && text[at + 1] <= '9' &&
            static_cast<size_t>(text[at + 1] - '1') < values.size())
        {
            const std::string& value = values[static_cast<size_t>(text[at + 1] - '1')];
            text.replace(at, 3, value);
            // Moving past the inserted value means braces inside a value are never filled in.
            at += value.size();
        }
        else
        {
            ++at;
        }
    }
    return text;
}

} // namespace Lumo
