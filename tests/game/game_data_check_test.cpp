// The start's check of the game's package: missing, unreadable, cut short, damaged or incomplete.
// SPDX-License-Identifier: MIT
#include "game/game_data_check.h"

#include "framework/pak/pak_interface.h"
#include "game_data_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace
{

using GameDataTest::Bytes;
namespace fs = std::filesystem;

// The package the build made is read once into memory in SetUp; each case writes its own damaged
// copy into a scratch folder that is removed with everything in it afterwards.
class GamePackageCheck : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char* binary = std::getenv("ZADI_BINARY_DIR");
        // With ZADI_BINARY_DIR unset the path falls back to game/data.pak relative to the working
        // directory, because an empty path joined with "game" gives just "game".
        const fs::path built = fs::path(binary != nullptr ? binary : "") / "game" / "data.pak";
        if (!fs::exists(built))
        {
            // GTEST_SKIP in SetUp marks the test skipped rather than failed, so no case runs
            // without a built package.
            GTEST_SKIP() << "the game data is not built: " << built;
        }
        package = GameDataTest::ReadBytes(built.string());
    }

    // The built package with one of its stored names changed by one letter:
    // the directory still holds together, but that file is no longer there.
    Bytes WithNameSpoilt(const std::string& name) const
    {
        Bytes stored;
        for (char c : name)
        {
            // Stored names have each byte XORed with Lumo::kPakXorKey, so the search must look for
            // that form rather than the plain text.
            stored.push_back(static_cast<std::uint8_t>(c) ^ Lumo::kPakXorKey);
        }
        Bytes spoilt = package;
        // Only the first match is changed; if the name is not found the failure is recorded and
        // the copy goes back unchanged.
        const auto at = std::search(spoilt.begin(), spoilt.end(), stored.begin(), stored.end());
        EXPECT_NE(at, spoilt.end()) << name << " is not in the built package";
        if (at != spoilt.end())
        {
            *(at + static_cast<std::ptrdiff_t>(name.size()) - 1) ^= 0x01; // ".eff" -> ".efg"
        }
        return spoilt;
    }

    Bytes package;
    GameDataTest::ScratchFolder folder;
};

TEST_F(GamePackageCheck, TellsWhatIsWrongWithThePackage)
{
    const struct
    {
        const char* what;
        std::function<void(const std::string& path)> make; // writes data.pak at path
        const char* says;                                  // empty: the package passes
    } cases[] = {
        {"the package as built",
         [&](const std::string& path) { GameDataTest::WriteBytes(path, package); }, ""},
        {"no package", [](const std::string&) {}, "is missing"},
        {"an empty file", [](const std::string& path) { GameDataTest::WriteBytes(path, {}); },
         "is empty"},
        {"a folder in its place", [](const std::string& path) { fs::create_directories(path); },
         "is not a regular file"},
        {"cut short in the middle of its data",
         [&](const std::string& path) {
             // Keeps only the first half of the built file, so whatever the package points to past
             // that point is gone.
             GameDataTest::WriteBytes(path,
                                      Bytes(package.begin(), package.begin() + package.size() / 2));
         },
         "is damaged"},
        {"cut short in its directory",
         [&](const std::string& path)
         { GameDataTest::WriteBytes(path, Bytes(package.begin(), package.begin() + 100)); },
         "is damaged"},
        {"its header overwritten",
         [&](const std::string& path)
         {
             Bytes damaged = package;
             // The first eight bytes zeroed while every later byte stays as built.
             std::fill(damaged.begin(), damaged.begin() + 8, 0);
             GameDataTest::WriteBytes(path, damaged);
         },
         "is damaged"},
        {"a name length in its directory overwritten",
         [&](const std::string& path)
         {
             Bytes damaged = package;
             // The byte is stored XORed with the key, so writing 0 ^ key makes it read back as 0.
             damaged[9] = 0 ^ Lumo::kPakXorKey; // the first entry's name length: 0
             GameDataTest::WriteBytes(path, damaged);
         },
         "is damaged"},
        {"a needed file gone",
         [&](const std::string& path)
         { GameDataTest::WriteBytes(path, WithNameSpoilt("effects/boom.eff")); },
         "lacks 1 file the game needs (effects/boom.eff)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets its own subfolder named after its description, so nothing one case writes
        // is seen by the next.
        const std::string path = folder.Path(std::string(c.what) + "/data.pak");
        // The folder is made here for every case, so the "no package" case ends with an existing
        // folder and no file in it.
        fs::create_directories(fs::path(path).parent_path());
        c.make(path);
        // An empty string means the package passes; otherwise the message must hold the case's
        // wording and also the full path of the file.
        const std::string problem = Gamespace::CheckGamePackage(path);
        if (*c.says == 0)
        {
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        EXPECT_NE(problem.find(path), std::string::npos)
            << "the file is named in full: " << problem;
    }
}

} // namespace
