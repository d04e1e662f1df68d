// assetgen: makes every picture, font, sound and effect file of the game from
// code and assembles the game folder.
// SPDX-License-Identifier: MIT
//
//   assetgen --stage DIR [--game DIR] [--locale DIR] [--replays DIR]
//                                       generate into DIR, then assemble the game folder;
//                                       with the built catalogues, pictures with words
//                                       come in every language; the recorded replays in
//                                       the replays folder (the attract mode's) are packed
//                                       as replays/NAME.zrp
//   assetgen --contact-sheet OUT.png    every picture on one sheet, with its path
//   assetgen --mockups DIR              a few screens put together from the pictures
//   assetgen --icons DIR                the desktop icon at every size, as DIR/<size>.png
#include "tools/assetgen/font_book.h"
#include "tools/assetgen/game_folder.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: assetgen --stage DIR [--game DIR] [--locale DIR] [--replays DIR]\n"
                         "       assetgen --contact-sheet OUT.png\n"
                         "       assetgen --mockups DIR\n"
                         "       assetgen --icons DIR\n");
    return 2;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    return 1;
}

// The parts run one after another, each into its own store, merged in a
// fixed order. (cairo keeps process-wide pools whose atomics a thread
// checker cannot see; one thread keeps the generator simple to check, and
// the whole run takes a few seconds of processor time.)
bool GenerateAll(AssetGen::AssetStore& store, bool withFontsAndSounds, std::string& error)
{
    AssetGen::GenerateObjects(store);
    AssetGen::GenerateInterface(store);
    AssetGen::GenerateEffects(store);
    AssetGen::GenerateScenes(store);
    if (!withFontsAndSounds)
    {
        return true;
    }
    return AssetGen::GenerateSounds(store, error) && AssetGen::GenerateFonts(store, error);
}

// The replays are not drawn but recorded by the game's own autopilot (see the
// README); they are packed as they are, in name order.
bool AddReplays(AssetGen::AssetStore& store, const std::string& folder, std::string& error)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec))
    {
        if (item.is_regular_file() && item.path().extension() == ".zrp")
        {
            files.push_back(item.path());
        }
    }
    if (ec)
    {
        error = "cannot list " + folder + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        AssetGen::Bytes bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
        {
            error = "cannot read " + file.string();
            return false;
        }
        store.Add("replays/" + file.filename().string(), std::move(bytes));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string stageDir;
    std::string gameDir;
    std::string sheetPath;
    std::string mockupDir;
    std::string iconDir;
    std::string localeDir;
    std::string replayDir;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--stage" && hasValue)
        {
            stageDir = args[++i];
        }
        else if (a == "--game" && hasValue)
        {
            gameDir = args[++i];
        }
        else if (a == "--contact-sheet" && hasValue)
        {
            sheetPath = args[++i];
        }
        else if (a == "--mockups" && hasValue)
        {
            mockupDir = args[++i];
        }
        else if (a == "--locale" && hasValue)
        {
            localeDir = args[++i];
        }
        else if (a == "--replays" && hasValue)
        {
            replayDir = args[++i];
        }
        else if (a == "--icons" && hasValue)
        {
            iconDir = args[++i];
        }
        else
        {
            std::fprintf(stderr, "assetgen: unknown or incomplete option '%s'\n", a.c_str());
            return Usage();
        }
    }
    if (!iconDir.empty())
    {
        // The icons need no fonts and no other picture: drawn on their own.
        AssetGen::AssetStore icons;
        AssetGen::GenerateDesktopIcons(icons);
        std::string error;
        return icons.WriteTree(iconDir, error) ? 0 : Fail(error);
    }
    if (stageDir.empty() && sheetPath.empty() && mockupDir.empty())
    {
        return Usage();
    }

    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!AssetGen::FontBook::Open(error))
    {
        return Fail(error);
    }
    if (!localeDir.empty())
    {
        AssetGen::UseCatalogues(localeDir);
    }
    AssetGen::AssetStore store;
    if (!GenerateAll(store, !stageDir.empty(), error))
    {
        AssetGen::FontBook::Close();
        return Fail(error);
    }
    if (!replayDir.empty() && !AddReplays(store, replayDir, error))
    {
        AssetGen::FontBook::Close();
        return Fail(error);
    }
    if (!AssetGen::WordOverflows().empty())
    {
        AssetGen::FontBook::Close();
        std::string all = "words that do not fit their pictures:";
        for (const std::string& overflow : AssetGen::WordOverflows())
        {
            all += "\n  " + overflow;
        }
        return Fail(all);
    }
    if (!sheetPath.empty() && !AssetGen::WriteContactSheet(store, sheetPath, error))
    {
        AssetGen::FontBook::Close();
        return Fail(error);
    }
    if (!mockupDir.empty() && !AssetGen::WriteScreenMockups(store, mockupDir, error))
    {
        AssetGen::FontBook::Close();
        return Fail(error);
    }
    if (!stageDir.empty())
    {
        if (!store.WriteTree(stageDir, error))
        {
            AssetGen::FontBook::Close();
            return Fail(error);
        }
        if (!gameDir.empty() && !AssetGen::AssembleGameFolder(store, gameDir, error))
        {
            AssetGen::FontBook::Close();
            return Fail(error);
        }
    }
    AssetGen::FontBook::Close();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files in %.1f s\n", store.Files().size(), seconds);
    return 0;
}
