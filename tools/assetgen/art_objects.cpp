// The falling objects, baskets, vazes, icons, bubbles, fish and markers, as the game's pictures.
// SPDX-License-Identifier: MIT
//
// Each family is drawn in its own file (art_jewels.cpp, art_gold.cpp,
// art_garbage.cpp, art_artefacts.cpp, art_baskets.cpp, art_sea_life.cpp,
// art_markers.cpp); this one names and sizes every picture.
#include "tools/assetgen/art_objects.h"

#include "tools/assetgen/generators.h"
#include "tools/assetgen/object_parts.h"
#include "tools/assetgen/words.h"

#include <cmath>
#include <string>

namespace AssetGen
{

// Each picture gets a fresh canvas, is drawn, and is then stored under its path. Most families
// number their files from 1.
void GenerateObjects(AssetStore& store)
{
    for (int colour = 0; colour < kJewelColours; ++colour)
    {
        Canvas c(70, 70);
        DrawJewel(c, colour, 35, 35, 1.0);
        // Colours count from 0, so colour 0 is stored as 1.png.
        store.AddPicture("images/objects/1/" + std::to_string(colour + 1) + ".png", c);
    }
    for (int worth = 1; worth <= 6; ++worth)
    {
        Canvas c(70, 70);
        DrawGold(c, worth);
        store.AddPicture("images/obj_jew/" + std::to_string(worth) + ".png", c);
    }
    for (int kind = 1; kind <= 6; ++kind)
    {
        Canvas c(70, 70);
        DrawGarbage(c, kind);
        store.AddPicture("images/obj_bomb/" + std::to_string(kind) + ".png", c);
    }
    for (const char* name : {"health_kit", "speed_up", "speed_down", "trash2zeve", "zeve2jewel",
                             "time", "magic_palka", "extra_line", "time_freeze", "dynamit"})
    {
        Canvas c(70, 70);
        // Each bonus is built in three layers, back of the bubble, then the icon, then the front,
        // so the icon seems to sit inside the bubble.
        ArtefactBubbleBack(c);
        DrawArtefactIcon(c, name);
        ArtefactBubbleFront(c);
        store.AddPicture(std::string("images/bonuses/") + name + ".png", c);
    }
    for (int size : {1, 2, 4})
    {
        Canvas c(95, 33);
        DrawBasket(c, size);
        store.AddPicture("images/baskets/" + std::to_string(size) + ".png", c);
    }
    // The order of these names is the medal kind passed to DrawVaze, so kind 0 is stored as
    // zeve.png.
    const char* medalNames[] = {"zeve", "silver", "bronz"};
    for (int kind = 0; kind < 3; ++kind)
    {
        Canvas c(100, 100);
        DrawVaze(c, kind, 0, 0, 100);
        store.AddPicture(std::string("images/medals/") + medalNames[kind] + ".png", c);
    }
    {
        Canvas c(36, 36);
        // The shadow is traced as a circle with the coin's own centre and radius and is offset 1,
        // 1.5, so it hugs the coin.
        SoftShadow(
            c, [](cairo_t* x) { cairo_arc(x, 18, 18, 15, 0, 2 * M_PI); }, Hex(0x000810), 0.5, 2, 1,
            1.5);
        DrawCoin(c.Cr(), 18, 18, 15);
        store.AddPicture("images/zeve_cp.png", c);
    }
    {
        Canvas c(36, 36);
        // At scale 0.52 the jewel radius is 29 × 0.52 ≈ 15, which fits the 36 px icon around (18,
        // 18).
        DrawJewel(c, 0, 18, 18, 0.52, false);
        store.AddPicture("images/jewel_cp.png", c);
    }
    {
        Canvas c(36, 36);
        DrawHealthIcon(c);
        store.AddPicture("images/health_cp.png", c);
    }
    {
        // The bonus-line counter's sign: a short line of jewels on a brass
        // rod, smallest at the tail as the line is drawn.
        Canvas c(36, 36);
        cairo_t* cr = c.Cr();
        RoundedRect(cr, 2, 24, 32, 4, 2);
        SetLinear(cr, 0, 24, 0, 28, {{0, Hex(0xFFF0A8)}, {1, Hex(0x7A5410)}});
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x2A1206));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The radii are about 5.5, 6.4 and 7.8 px. They are drawn left to right, so each larger
        // jewel overlaps the one before it.
        DrawJewel(c, 2, 7, 17, 0.19, false);
        DrawJewel(c, 1, 17, 16, 0.22, false);
        DrawJewel(c, 0, 28, 14, 0.27, false);
        store.AddPicture("images/line_cp.png", c);
    }
    // File numbers 1 to 4 stand for bubble sizes 10, 14, 18 and 24. The canvas is exactly the
    // bubble's size.
    const int bubbleSizes[] = {10, 14, 18, 24};
    for (int i = 0; i < 4; ++i)
    {
        Canvas c(bubbleSizes[i], bubbleSizes[i]);
        DrawBubble(c, bubbleSizes[i]);
        store.AddPicture("images/bubbles/" + std::to_string(i + 1) + ".png", c);
    }
    {
        Canvas c(60, 20);
        DrawFish(c);
        store.AddPicture("images/fishes.png", c);
        // The same fish mirrored, for the ones swimming to the right.
        Canvas turned(60, 20);
        // Translating by the width and then scaling x by -1 maps each x to 60 - x, which mirrors
        // the fish within the same 60 px frame.
        cairo_translate(turned.Cr(), 60, 0);
        cairo_scale(turned.Cr(), -1, 1);
        DrawFish(turned);
        store.AddPicture("images/fishes_right.png", turned);
    }
    {
        Canvas c(100, 60);
        DrawSnow(c);
        store.AddPicture("images/snow.png", c);
    }
    // Each state yields a 20 px dot and a 28 px star.
    for (int state = 1; state <= 3; ++state)
    {
        Canvas dot(20, 20);
        DrawWaypoint(dot, state, false);
        store.AddPicture("images/waypt/" + std::to_string(state) + ".png", dot);
        Canvas star(28, 28);
        DrawWaypoint(star, state, true);
        store.AddPicture("images/waypt/star_" + std::to_string(state) + ".png", star);
    }
    // The 240 × 50 size matches the centre at (120, 25) that DrawVerdict draws around.
    AddInEveryLanguage(store, "images/great_job.png", 240, 50,
                       [](Canvas& c) { DrawVerdict(c, Word("Great job!"), true); });
    AddInEveryLanguage(store, "images/try_again.png", 240, 50,
                       [](Canvas& c) { DrawVerdict(c, Word("Try again"), false); });
}

} // namespace AssetGen
