// The desktop icon: a jewel sinking through lit water, drawn anew at every size the menus ask for.
// SPDX-License-Identifier: MIT
//
// Each size is drawn from the vectors, not scaled from the largest, so the
// small ones keep a crisp rim. Below 32 px the rays and bubbles are left out:
// they would only blur the jewel.
#include "tools/assetgen/art_objects.h"
#include "tools/assetgen/generators.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AssetGen
{

namespace
{

void DrawIcon(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    const double s = canvas.Width();
    const double inset = s <= 16 ? 0.5 : s * 0.04;
    const double side = s - 2 * inset;
    const double corner = side * 0.2;

    // The water tile.
    RoundedRect(cr, inset, inset, side, side, corner);
    SetLinear(cr, 0, inset, 0, inset + side,
              {{0, Hex(0x5ED6E8)}, {0.45, Hex(0x1C7FB8)}, {1, Hex(0x0A2A5E)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    if (s >= 32)
    {
        // Light falling from the surface.
        for (int i = 0; i < 3; ++i)
        {
            const double x = inset + side * (0.22 + 0.26 * i);
            cairo_move_to(cr, x - side * 0.05, inset);
            cairo_line_to(cr, x + side * 0.05, inset);
            cairo_line_to(cr, x + side * 0.16, inset + side);
            cairo_line_to(cr, x - side * 0.02, inset + side);
            cairo_close_path(cr);
            SetColor(cr, Rgb{1, 1, 1}, 0.10);
            cairo_fill(cr);
        }
    }
    // Sand at the bottom.
    cairo_move_to(cr, inset, inset + side * 0.86);
    cairo_curve_to(cr, inset + side * 0.3, inset + side * 0.8, inset + side * 0.7,
                   inset + side * 0.92, inset + side, inset + side * 0.84);
    cairo_line_to(cr, inset + side, inset + side);
    cairo_line_to(cr, inset, inset + side);
    cairo_close_path(cr);
    SetLinear(cr, 0, inset + side * 0.8, 0, inset + side, {{0, Hex(0xE8C98A)}, {1, Hex(0xB08A4A)}});
    cairo_fill(cr);
    cairo_restore(cr);
    SetColor(cr, Hex(0x061A3A));
    cairo_set_line_width(cr, std::max(1.0, s / 40));
    cairo_stroke(cr);

    // The jewel, the game's first catch, with a gold coin below it.
    if (s >= 32)
    {
        DrawCoin(cr, inset + side * 0.72, inset + side * 0.78, side * 0.11);
    }
    DrawJewel(canvas, 0, s * 0.5, s * 0.46, side / 70.0 * 0.78, s >= 48);

    if (s >= 32)
    {
        struct Bubble
        {
            double x, y, r; // fractions of the tile
        };
        for (const Bubble& b :
             {Bubble{0.2, 0.3, 0.05}, Bubble{0.8, 0.18, 0.035}, Bubble{0.26, 0.16, 0.025}})
        {
            cairo_new_sub_path(cr);
            cairo_arc(cr, inset + side * b.x, inset + side * b.y, side * b.r, 0, 2 * M_PI);
            SetColor(cr, Rgb{1, 1, 1}, 0.25);
            cairo_fill_preserve(cr);
            SetColor(cr, Rgb{1, 1, 1}, 0.75);
            cairo_set_line_width(cr, std::max(1.0, s / 128));
            cairo_stroke(cr);
        }
    }
}

} // namespace

void GenerateDesktopIcons(AssetStore& store)
{
    for (int size : kDesktopIconSizes)
    {
        Canvas canvas(size, size);
        DrawIcon(canvas);
        store.AddPicture(std::to_string(size) + ".png", canvas);
    }
}

} // namespace AssetGen
