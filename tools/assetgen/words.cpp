// Words drawn into pictures, in every language the game speaks.
// SPDX-License-Identifier: MIT
#include "tools/assetgen/words.h"

#include "framework/text/translation.h"

#include <cmath>

namespace AssetGen
{

namespace
{

// WordState is shared by every function in this file through State(). Its function-local static
// lives until the program ends.
struct WordState
{
    // Set by UseCatalogues. Without it, AddInEveryLanguage stops at the first language with a
    // non-empty code.
    bool catalogues = false;
    std::string picture; // the file being drawn, for the overflow report
    bool ownWords = false;
    std::vector<std::string> overflows;
};

WordState& State()
{
    static WordState state;
    return state;
}

} // namespace

void UseCatalogues(const std::string& localeFolder)
{
    Lumo::SetLocaleFolder(localeFolder);
    State().catalogues = true;
}

std::string Word(const char* english)
{
    std::string word = Lumo::TrUtf8(english);
    // ownWords stays true once any word differs from its English, until AddInEveryLanguage clears
    // it for the next language.
    State().ownWords = State().ownWords || word != english;
    return word;
}

double FittedSize(cairo_t* cr, const std::string& text, Face face, double size, double room)
{
    double fitted = size;
    const double smallest = size * kSmallestWordScale;
    // The size drops in 0.5 steps while the text is too wide, but never below kSmallestWordScale ×
    // size: size 20 stops at 14, after at most 12 steps. Text that is still too wide is recorded
    // as an overflow, yet the smallest size is still returned.
    while (fitted - 0.5 >= smallest && InkWidth(cr, text, face, fitted) > room)
    {
        fitted -= 0.5;
    }
    const double width = InkWidth(cr, text, face, fitted);
    if (width > room)
    {
        State().overflows.push_back(State().picture + ": '" + text + "' " +
                                    std::to_string(static_cast<int>(std::ceil(width))) + " px in " +
                                    std::to_string(static_cast<int>(room)));
    }
    return fitted;
}

void AddInEveryLanguage(AssetStore& store, const std::string& path, int width, int height,
                        const std::function<void(Canvas&)>& draw)
{
    WordState& state = State();
    // The English picture, with an empty code, is always stored. A translation is stored only when
    // at least one of its words reads differently from English.
    for (const Lumo::Language& language : Lumo::GetLanguages())
    {
        const std::string code = language.code;
        if (!code.empty() && !state.catalogues)
        {
            break;
        }
        Lumo::SetLanguage(code);
        state.picture = Lumo::LocalisedFileName(path, code);
        state.ownWords = false;
        Canvas canvas(width, height);
        draw(canvas);
        if (code.empty() || state.ownWords)
        {
            store.AddPicture(state.picture, canvas);
        }
    }
    // The language is set back to English afterwards, so Word calls made outside this loop return
    // the English text.
    Lumo::SetLanguage("");
    state.picture.clear();
}

const std::vector<std::string>& WordOverflows()
{
    return State().overflows;
}

} // namespace AssetGen
