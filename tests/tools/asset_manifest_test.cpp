// Walks every data file the game opens through the built game folder: pictures, fonts and effect
// files inside data.pak, sounds loose under sounds/.
// SPDX-License-Identifier: MIT
#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/images/image_loader.h"
#include "framework/pak/pak_interface.h"
#include "framework/text/translation.h"
#include "game/attract_replays.h"
#include "game/game_impl.h"
#include "game/game_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using Bytes = std::vector<uint8_t>;

// The game folder of the build: tests run in <build>/tests.
std::string GameDir()
{
    // When ZADI_BINARY_DIR is unset, ".." is taken relative to the working directory, so the
    // result is "../game".
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    return std::string(binary != nullptr ? binary : "..") + "/game";
}

// Pictures with their size: exact, or at least / at most (cell layouts need "at least").
struct PictureCase
{
    // The path is looked up inside data.pak, not on disk.
    std::string path;
    // The bounds are inclusive. For an exact size, minimum and maximum are equal, so both have to
    // match.
    int minW, minH, maxW, maxH;
};

// An upper bound larger than any picture, so a case that uses it checks only the minimum on that
// side.
constexpr int kAny = 100000;

std::vector<PictureCase> PictureCases()
{
    std::vector<PictureCase> cases;
    // exact(p, 70, 70) pushes {p, 70, 70, 70, 70}, which only a 70 x 70 picture passes.
    auto exact = [&](const std::string& p, int w, int h) { cases.push_back({p, w, h, w, h}); };
    // Only the minimum binds, because both maxima are kAny.
    auto atLeast = [&](const std::string& p, int w, int h) {
        cases.push_back({p, w, h, kAny, kAny});
    };
    // One range serves both sides. within(p, 8, 24) accepts any width and any height from 8 to 24,
    // so the picture need not be square.
    auto within = [&](const std::string& p, int lo, int hi) {
        cases.push_back({p, lo, lo, hi, hi});
    };
    // Makes 1.png to 6.png in each of three folders, eighteen cases in all.
    for (int i = 1; i <= 6; ++i)
    {
        const std::string n = std::to_string(i) + ".png";
        exact("images/objects/1/" + n, 70, 70);
        exact("images/obj_jew/" + n, 70, 70);
        exact("images/obj_bomb/" + n, 70, 70);
    }
    for (const char* a : {"health_kit", "speed_up", "speed_down", "trash2zeve", "zeve2jewel",
                          "time", "magic_palka", "extra_line", "time_freeze", "dynamit"})
    {
        exact(std::string("images/bonuses/") + a + ".png", 70, 70);
    }
    for (const char* b : {"1", "2", "4"})
    {
        exact(std::string("images/baskets/") + b + ".png", 95, 33);
    }
    for (int i = 1; i <= 4; ++i)
    {
        atLeast("images/game_fon/ocean_" + std::to_string(i) + ".png", 1280, 800);
        // Built by hand because the sides differ: width at least 1280 with no maximum, and height
        // anywhere from 1 to 400.
        cases.push_back(
            {"images/game_fon/layer_" + std::to_string(i) + ".png", 1280, 1, kAny, 400});
        within("images/bubbles/" + std::to_string(i) + ".png", 8, 24);
    }
    exact("images/fishes.png", 60, 20);
    exact("images/fishes_right.png", 60, 20); // the same fish, mirrored
    // The panel tablet stands from 190 above the screen's middle to below its
    // bottom edge at 1280 x 800, wide enough for the figures at x 40..140.
    cases.push_back({"images/panel_cp.png", 150, 590, 200, kAny});
    // Width from 80 to 130 and height from 40 to 80.
    cases.push_back({"images/snow.png", 80, 40, 130, 80});
    // Any size from 200 x 100 up to 1024 x 768.
    cases.push_back({"images/load.png", 200, 100, 1024, 768});
    for (const char* icon : {"zeve_cp", "jewel_cp", "health_cp", "line_cp"})
    {
        within(std::string("images/") + icon + ".png", 28, 44);
    }
    exact("images/fon_start.jpg", 1280, 800);
    for (const char* b : {"play", "rules", "options"})
    {
        atLeast(std::string("images/") + b + ".png", 480, 120);
    }
    atLeast("images/quit.png", 360, 90);
    atLeast("images/btn_def.png", 108, 108);
    atLeast("images/btn_opt_tab.png", 120, 108);
    atLeast("images/btn_left.png", 104, 35);
    atLeast("images/btn_right.png", 104, 35);
    exact("images/dialog/achivements.jpg", 1024, 768);
    for (const char* w : {"1", "2", "3"})
    {
        within(std::string("images/waypt/") + w + ".png", 16, 24);
        within(std::string("images/waypt/star_") + w + ".png", 24, 32);
    }
    atLeast("images/dialog/btn_achive_play.png", 140, 202);
    atLeast("images/dialog/shop.png", 106, 156);
    atLeast("images/dialog/workshop.png", 140, 156);
    exact("images/dialog/exit_window.png", 380, 250);
    atLeast("images/dialog/btn_yes.png", 74, 132);
    atLeast("images/dialog/btn_no.png", 65, 132);
    atLeast("images/dialog/btn_ok.png", 76, 152);
    exact("images/dialog/shop/dlg_finish.png", 350, 250);
    exact("images/dialog/message.png", 420, 250);
    exact("images/dialog/shop/dlg.png", 460, 580);
    exact("images/dialog/repair/dlg.png", 400, 500);
    exact("images/dialog/clear/dlg_2.png", 420, 350);
    exact("images/dialog/stage_start/dlg.png", 380, 250);
    exact("images/dialog/stage_finish/dlg.png", 420, 350);
    atLeast("images/dialog/stage_finish/replay.png", 97, 104);
    atLeast("images/dialog/stage_finish/ok.png", 50, 104);
    cases.push_back({"images/great_job.png", 180, 36, 300, 70});
    cases.push_back({"images/try_again.png", 180, 36, 300, 70});
    exact("images/dialog/bonus/dlg.png", 400, 500);
    for (const char* m : {"zeve", "silver", "bronz"})
    {
        exact(std::string("images/medals/") + m + ".png", 100, 100);
    }
    exact("images/dialog/rules/dlg.png", 800, 600);
    exact("images/dialog/game_menu/menu.png", 250, 303);
    atLeast("images/dialog/btn_full_screen.png", 166, 186);
    exact("images/dialog/profiles.png", 380, 450);
    exact("images/dialog/pl_name_cover.png", 250, 30);
    atLeast("images/dialog/btn_new.png", 63, 96);
    atLeast("images/dialog/btn_delete.png", 104, 88);
    exact("images/dialog/new_player.png", 350, 231);
    exact("images/dialog_add_del.png", 400, 200);
    // The minimum is written as sums: at least 123 wide and 191 tall.
    atLeast("images/dialog/btn_buy.png", 14 + 109, 153 + 38);
    atLeast("images/dialog/btn_return.png", 14 + 108, 155 + 38);
    atLeast("images/dialog/btn_use_jewels.png", 15 + 169, 194 + 42);
    return cases;
}

// Each name stands for fonts/<name>.txt inside data.pak.
const char* const kFonts[] = {"ArtNouveau-Bistro26Bold",
                              "GiddyupStd26",
                              "MonotypeCorsiva14Italics",
                              "Pristina18",
                              "Sylfaen19Bold",
                              "Sylfaen20",
                              "a_BosaNova14",
                              "a_BosaNova20"};

// Loose files under <game>/sounds. Names ending in .wav are checked for a RIFF header, and the
// rest are parsed as Ogg Vorbis.
const char* const kSounds[] = {
    "back.ogg",        "menu.ogg",       "bubble.ogg",  "click1.wav",    "jewel1.wav",
    "jewel2.ogg",      "zeve.ogg",       "garbage.ogg", "bonus.ogg",     "clock_tick.ogg",
    "stage_start.ogg", "explosion.ogg",  "goal.ogg",    "stage_win.ogg", "stage_fail.ogg",
    "vaze.wav",        "finish_game.ogg"};

// Byte at + 3 is read without a bounds check, so callers must keep it inside the vector. For
// example, the bytes 0x44 0xAC 0x00 0x00 give 44100.
uint32_t LittleEndian32(const Bytes& b, size_t at)
{
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
           (uint32_t{b[at + 3]} << 24);
}

// SetUp mounts data.pak into this fixture's own PakInterface. Each test therefore reads through a
// fresh mount, and every test is skipped when the package has not been built.
class AssetManifestTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string pak = GameDir() + "/data.pak";
        if (!std::filesystem::exists(pak))
        {
            // A skip inside SetUp stops the test there, so its body never runs.
            GTEST_SKIP() << "no " << pak << " (configure with -DZADI_BUILD_DATA=ON and build)";
        }
        // A failed mount ends the test before its body runs.
        ASSERT_TRUE(pakInterface.AddPakFile(pak)) << pak;
    }

    // The whole file, read through the package layer; only packaged files count.
    std::optional<Bytes> ReadPackaged(const std::string& path)
    {
        // A file that exists only outside the package still returns nullopt here.
        if (!pakInterface.IsPackaged(path))
        {
            return std::nullopt;
        }
        Lumo::PakHandle* h = pakInterface.FOpen(path.c_str(), "rb");
        if (h == nullptr)
        {
            return std::nullopt;
        }
        Bytes out;
        uint8_t chunk[4096];
        size_t got = 0;
        // Reads until FRead returns 0. A 10000-byte file takes reads of 4096, 4096 and 1808 bytes,
        // then a fourth read that returns 0.
        while ((got = pakInterface.FRead(chunk, 1, sizeof chunk, h)) > 0)
        {
            out.insert(out.end(), chunk, chunk + got);
        }
        // Closes only on the path where FOpen succeeded.
        pakInterface.FClose(h);
        return out;
    }

    Lumo::PakInterface pakInterface;
};

TEST_F(AssetManifestTest, EveryPictureIsPackagedAndLoadsWithItsSize)
{
    // The ASSERTs below return from the whole test body, not just this iteration. The first
    // missing or unreadable picture therefore stops the checks on every later case.
    for (const PictureCase& c : PictureCases())
    {
        // Adds the path to every failure message raised in this iteration.
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(pakInterface.IsPackaged(c.path)) << "missing from data.pak";
        const Lumo::ImageLib::ImagePtr image = Lumo::ImageLib::LoadImageFile(c.path, false);
        ASSERT_NE(image, nullptr) << "the image loader cannot read it";
        EXPECT_GE(image->width, c.minW);
        EXPECT_GE(image->height, c.minH);
        EXPECT_LE(image->width, c.maxW);
        EXPECT_LE(image->height, c.maxH);
        bool anyVisible = false;
        // Alpha sits in the top 8 bits of each ARGB pixel. One pixel with nonzero alpha is enough
        // for the picture to pass.
        for (uint32_t argb : image->bits)
        {
            anyVisible = anyVisible || (argb >> 24) != 0;
        }
        EXPECT_TRUE(anyVisible) << "fully transparent";
    }
}

TEST_F(AssetManifestTest, EveryFontLoadsThroughTheFontLoader)
{
    for (const char* name : kFonts)
    {
        SCOPED_TRACE(name);
        const std::string path = std::string("fonts/") + name + ".txt";
        // These bytes feed only the kerning check at the end; FontData loads the font from the
        // path by itself.
        const std::optional<Bytes> text = ReadPackaged(path);
        ASSERT_TRUE(text.has_value()) << "missing from data.pak";
        auto data = std::make_shared<Lumo::FontData>();
        ASSERT_TRUE(data->Load(path)) << data->GetErrorText();
        Lumo::ImageFont font(data);
        // A font that fails to load ends the test, so the fonts after it in kFonts go unchecked.
        ASSERT_TRUE(font.IsLoaded());
        EXPECT_GT(font.GetHeight(), 0);
        // All of Latin-1, so translations and accented names read in every font.
        for (int c = 33; c <= 255; ++c)
        {
            // Checks 33 to 126 and 161 to 255. The range 127 to 160 is skipped: 127 is the box
            // reference below, 128 to 159 must draw the box, and 0xA0 is checked on its own.
            if (c < 127 || c > 0xA0)
            {
                // Codes above 127 become negative where char is signed. The font is asked through
                // char either way.
                EXPECT_GT(font.CharWidth(static_cast<char>(c)), 0) << "character " << c;
            }
        }
        EXPECT_GT(font.CharWidth(' '), 0);
        EXPECT_GT(font.CharWidth('\xa0'), 0) << "no-break space";
        // A code without a letter draws the box of a missing character, never nothing.
        const int box = font.CharWidth('\x7f');
        EXPECT_GT(box, 0);
        // These are the two ends of the 0x01 to 0x1F range and of the 0x80 to 0x9F range. Each
        // must draw exactly the box.
        for (const char c : {'\x01', '\x1f', '\x80', '\x9f'})
        {
            EXPECT_EQ(font.CharWidth(c), box) << "code " << (static_cast<int>(c) & 0xFF);
        }
        const std::string descriptor(text->begin(), text->end());
        // A plain text search of the descriptor for the kerning section name.
        EXPECT_NE(descriptor.find("LayerSetKerningPairs"), std::string::npos) << "no kerning pairs";
    }
}

// Every picture with words drawn in it comes in the translated languages
// (not where a language writes its words as English does: "No" in Spanish
// and Italian), as large as the English one, so the game's places for it hold.
TEST_F(AssetManifestTest, EveryPictureWithWordsComesInEveryLanguage)
{
    // The locale folder in the game folder is the sign that translations were built.
    if (!std::filesystem::exists(GameDir() + "/locale"))
    {
        GTEST_SKIP() << "no translations built";
    }
    const char* const pictures[] = {
        "images/play.png",
        "images/rules.png",
        "images/options.png",
        "images/quit.png",
        "images/load.png",
        "images/great_job.png",
        "images/try_again.png",
        "images/dialog/achivements.jpg",
        "images/dialog/btn_achive_play.png",
        "images/dialog/shop.png",
        "images/dialog/workshop.png",
        "images/dialog/btn_yes.png",
        "images/dialog/btn_no.png",
        "images/dialog/btn_ok.png",
        "images/dialog/stage_finish/replay.png",
        "images/dialog/stage_finish/ok.png",
        "images/dialog/btn_new.png",
        "images/dialog/btn_delete.png",
        "images/dialog/btn_buy.png",
        "images/dialog/btn_return.png",
        "images/dialog/btn_full_screen.png",
        "images/dialog/btn_use_jewels.png",
        "images/dialog/stage_start/dlg.png",
        "images/dialog/stage_finish/dlg.png",
        "images/dialog/profiles.png",
    };
    for (const char* picture : pictures)
    {
        // The English picture sits at the plain path and is the size every translation must match.
        const Lumo::ImageLib::ImagePtr english = Lumo::ImageLib::LoadImageFile(picture, false);
        ASSERT_NE(english, nullptr) << picture;
        int languages = 0;
        for (const char* language : {"de", "fr", "es", "it", "pt_BR"})
        {
            // Maps the plain path and a language code to that language's file. A language with no
            // packaged file is skipped, not failed.
            const std::string own = Lumo::LocalisedFileName(picture, language);
            SCOPED_TRACE(own);
            if (!pakInterface.IsPackaged(own))
            {
                continue;
            }
            ++languages;
            const Lumo::ImageLib::ImagePtr image = Lumo::ImageLib::LoadImageFile(own, false);
            ASSERT_NE(image, nullptr);
            // The translated picture must have the exact width and height of the English one, not
            // merely a similar size.
            EXPECT_EQ(image->width, english->width);
            EXPECT_EQ(image->height, english->height);
        }
        // At least three of the five languages must be present. For example, btn_no without es and
        // it still leaves de, fr and pt_BR.
        EXPECT_GE(languages, 3) << picture;
    }
}

// The value of `key` in `text` as the effect reader takes it: from the first occurrence up to
// a quote, NUL or carriage return.
std::optional<std::string> EffValue(std::string_view text, std::string_view key, bool quoted)
{
    // Takes only the first occurrence anywhere in the text, not from a line start. A key can
    // therefore also match at the end of a longer key.
    const size_t at = text.find(key);
    if (at == std::string_view::npos)
    {
        return std::nullopt;
    }
    // For a quoted value, one character after the key is skipped as the opening quote. In
    // image="a.png" the scan starts at 'a' and stops at the closing quote, giving a.png. In
    // frame_w=64 followed by \r, it gives 64.
    size_t start = at + key.size() + (quoted ? 1 : 0);
    size_t end = start;
    while (end < text.size() && text[end] != '"' && text[end] != '\0' && text[end] != '\r')
    {
        ++end;
    }
    // An empty value counts the same as a missing key.
    if (end == start)
    {
        return std::nullopt;
    }
    return std::string(text.substr(start, end - start));
}

TEST_F(AssetManifestTest, EveryEffectFileIsWellFormedAndItsFramesExist)
{
    for (const char* name : {"boom", "t2g", "g2j"})
    {
        SCOPED_TRACE(name);
        const std::optional<Bytes> data = ReadPackaged(std::string("effects/") + name + ".eff");
        ASSERT_TRUE(data.has_value()) << "missing from data.pak";
        const std::string text(data->begin(), data->end());
        ASSERT_NE(text.find("[animation]"), std::string::npos);
        const size_t firstEffect = text.find("[effect]");
        ASSERT_NE(firstEffect, std::string::npos);
        // The header is everything before the first [effect]. This keeps the image= search from
        // hitting a frame's image= later in the file.
        const std::string_view header(text.data(), firstEffect);
        ASSERT_TRUE(EffValue(header, "image=", true));
        const auto frameW = EffValue(header, "frame_w=", false);
        const auto frameH = EffValue(header, "frame_h=", false);
        ASSERT_TRUE(frameW && frameH);
        // atoi returns 0 for text that is not a number, so a non-numeric size also fails.
        EXPECT_GT(std::atoi(frameW->c_str()), 0);
        EXPECT_GT(std::atoi(frameH->c_str()), 0);
        const std::string_view section(text.data() + firstEffect, text.size() - firstEffect);
        // Starting the search at 8, the length of "[effect]", skips the section's own marker. Any
        // later hit means a second effect.
        EXPECT_EQ(section.find("[effect]", 8), std::string_view::npos) << "one animation expected";
        // An absent name becomes "" and so fails the comparison instead of throwing.
        EXPECT_EQ(EffValue(section, "[effect]=", true).value_or(""), name);
        // A missing autohide defaults to "0" and fails. Only the first character is compared, so
        // any value starting with 1 passes.
        EXPECT_EQ(EffValue(section, "autohide=", false).value_or("0").substr(0, 1), "1");
        int frames = 0;
        size_t at = section.find("[frame]");
        while (at != std::string_view::npos)
        {
            // 7 is the length of "[frame]". Each frame spans up to the next marker, and the last
            // frame runs to the end of the section, because substr with npos takes the rest.
            size_t next = section.find("[frame]", at + 7);
            const std::string_view frame =
                section.substr(at, next == std::string_view::npos ? next : next - at);
            ++frames;
            EXPECT_TRUE(EffValue(frame, "index=", false));
            EXPECT_TRUE(EffValue(frame, "time=", false));
            const auto image = EffValue(frame, "image=", true);
            ASSERT_TRUE(image);
            // Each frame's image must itself be packaged and readable by the image loader.
            EXPECT_TRUE(pakInterface.IsPackaged(*image)) << *image;
            EXPECT_NE(Lumo::ImageLib::LoadImageFile(*image, false), nullptr) << *image;
            at = next;
        }
        // An effect must have between 6 and 10 frames, inclusive.
        EXPECT_GE(frames, 6);
        EXPECT_LE(frames, 10);
    }
}

// The replays the start screen shows when left alone: one of each area for each screen size,
// whole, and of this version of the game (an older one would be refused, and the attract mode
// lose it).
TEST_F(AssetManifestTest, EveryShippedReplayIsPackagedWholeForThisVersion)
{
    std::string version;
    // The expected version comes from the running game code, so the replays must be regenerated
    // whenever it changes.
    Gamespace::GameImpl().GetVersion(version);
    for (const Gamespace::Resolution& screen : Gamespace::kResolutions)
    {
        // Replay numbers start at 1, while areas start at 0, so replay 1 must hold area 0.
        for (int number = 1; number <= Gamespace::kShippedReplayCount; ++number)
        {
            const std::string name =
                Gamespace::ShippedReplayName(number, screen.width, screen.height);
            SCOPED_TRACE(name);
            const std::optional<Bytes> data = ReadPackaged(name);
            ASSERT_TRUE(data.has_value()) << "missing from data.pak";
            const Gamespace::ReplayReadResult read = Gamespace::DecodeReplay(*data);
            ASSERT_TRUE(read.replay.has_value()) << read.error;
            EXPECT_EQ(read.replay->gameVersion, version);
            EXPECT_EQ(read.replay->area, number - 1);
            EXPECT_EQ(read.replay->screenWidth, screen.width);
            EXPECT_EQ(read.replay->screenHeight, screen.height);
            // More than 20 entries are required.
            EXPECT_GT(read.replay->entries.size(), 20u) << "the autopilot plays it";
        }
    }
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the line from parsing as a function declaration. A missing file
    // gives an empty vector, because the stream fails at once.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Length in seconds of an Ogg Vorbis stream: the last page's granule over the rate.
double OggSeconds(const Bytes& b)
{
    // 64 bytes cover every fixed-offset read below: the identification packet at 28 and the rate
    // at bytes 40 to 43.
    if (b.size() < 64 || std::memcmp(b.data(), "OggS", 4) != 0)
    {
        return -1;
    }
    // The first page header is 27 bytes followed by a one-byte segment table. The first packet
    // therefore starts at 28, assuming a single segment.
    const size_t ident = 28; // first page body: packet type 1, "vorbis"
    if (b[ident] != 1 || std::memcmp(&b[ident + 1], "vorbis", 6) != 0)
    {
        return -1;
    }
    // The rate follows the packet type (1 byte), "vorbis" (6), the version (4) and the channel
    // count (1), which puts it at offset 12 into the packet.
    const uint32_t rate = LittleEndian32(b, ident + 12);
    // Scans backward for the last "OggS" page.
    for (size_t i = b.size() - 4; i > 0; --i)
    {
        // i + 14 <= size keeps the eight granule bytes at page offsets 6 to 13 inside the buffer.
        if (std::memcmp(&b[i], "OggS", 4) == 0 && i + 14 <= b.size())
        {
            uint64_t granule = 0;
            for (int k = 7; k >= 0; --k)
            {
                // Builds the granule little-endian, from the highest byte down. A granule of
                // 1323000 at 44100 Hz gives 30 seconds.
                granule = (granule << 8) | b[i + 6 + k];
            }
            return rate > 0 ? static_cast<double>(granule) / rate : -1;
        }
    }
    return -1;
}

TEST_F(AssetManifestTest, EverySoundIsALooseFileTheAudioLibraryCanOpen)
{
    for (const char* name : kSounds)
    {
        SCOPED_TRACE(name);
        const std::string path = GameDir() + "/sounds/" + name;
        const Bytes b = ReadFile(path);
        // 44 bytes is the size of a plain WAV header. Requiring more also keeps the reads at
        // offsets 0 to 15 in range.
        ASSERT_GT(b.size(), 44u) << "missing or empty: " << path;
        const std::string n(name);
        if (n.ends_with(".wav"))
        {
            EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
            // Bytes 8 to 15 must be "WAVE" followed directly by a "fmt " chunk.
            EXPECT_EQ(std::memcmp(&b[8], "WAVEfmt ", 8), 0);
        }
        else
        {
            // Any parse failure returns -1, which fails this check just as a sound that is too
            // short does.
            EXPECT_GT(OggSeconds(b), 0.05);
        }
    }
    // back.ogg is read a second time so its length can be held to a stricter bound of at least 30
    // seconds.
    EXPECT_GE(OggSeconds(ReadFile(GameDir() + "/sounds/back.ogg")), 30.0)
        << "the stage music is too short";
    // The game folder must also contain the save directory.
    EXPECT_TRUE(std::filesystem::is_directory(GameDir() + "/save"));
}

std::string BinaryDir()
{
    // Same source and fallback as GameDir, without the /game suffix.
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    return binary != nullptr ? binary : "..";
}

// A second run of the generator writes the same bytes as the build's run, package included.
TEST(AssetGeneratorTest, SecondRunWritesTheSameFiles)
{
    namespace fs = std::filesystem;
    const std::string generator = BinaryDir() + "/tools/assetgen/assetgen";
    const fs::path stage = BinaryDir() + "/assetgen/stage";
    const std::string pak = GameDir() + "/data.pak";
    // The generator binary, its staged output and the package must all exist, otherwise the test
    // is skipped.
    if (!fs::exists(generator) || !fs::exists(stage) || !fs::exists(pak))
    {
        GTEST_SKIP() << "no generated game data in this build";
    }
    // The process id keeps concurrent runs apart, and remove_all clears what an earlier run left
    // behind.
    const fs::path work =
        fs::temp_directory_path() / ("assetgen-rerun-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const char* source = std::getenv("ZADI_SOURCE_DIR");
    // Each path is single-quoted for the shell, and stdout is discarded. Locale comes from the
    // built game folder and replays from ZADI_SOURCE_DIR, falling back to "..".
    const std::string command = "'" + generator + "' --stage '" + (work / "stage").string() +
                                "' --game '" + (work / "game").string() + "' --locale '" +
                                GameDir() + "/locale' --replays '" +
                                (source != nullptr ? source : "..") + "/data/replays' > /dev/null";
    // std::system returns the shell's status, and only 0 counts as success.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Paths are stored relative to each stage root so that the two trees can be compared name by
    // name.
    for (const auto& e : fs::recursive_directory_iterator(stage))
    {
        if (e.is_regular_file())
        {
            first.push_back(fs::relative(e.path(), stage).string());
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(work / "stage"))
    {
        if (e.is_regular_file())
        {
            second.push_back(fs::relative(e.path(), work / "stage").string());
        }
    }
    // Directory iteration order is unspecified, so both lists are sorted before comparing.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
    // More than 150 files are required.
    EXPECT_GT(first.size(), 150u);
    for (const std::string& name : first)
    {
        // Every file is compared byte for byte, not just by name.
        EXPECT_TRUE(ReadFile((stage / name).string()) == ReadFile((work / "stage" / name).string()))
            << name;
    }
    // The rebuilt package must match the build's data.pak byte for byte.
    EXPECT_TRUE(ReadFile(pak) == ReadFile((work / "game" / "data.pak").string())) << "data.pak";
    // Removes the temporary folder once the checks have run.
    fs::remove_all(work);
}

} // namespace
