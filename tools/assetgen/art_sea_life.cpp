// Sea life over the stage: bubbles, the fish strip and drifting snow.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/object_parts.h"

#include <cmath>

namespace AssetGen
{

void DrawBubble(Canvas& canvas, double d)
{
    // The canvas is treated as square, so its half width is both centre coordinates. The radius
    // sits 0.8 inside d/2. For d = 32 the radius is 15.2 and the rim line is max(0.8, 2) = 2 wide.
    cairo_t* cr = canvas.Cr();
    const double c = canvas.Width() / 2.0;
    const double r = d / 2 - 0.8;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    // Nearly clear in the middle and densest at the rim, so the water shows through the bubble
    // while its edge still reads.
    SetRadial(cr, c, c, 0, c, c, r,
              {{0, Hex(0xBFEFFF), 0.08}, {0.75, Hex(0xBFEFFF), 0.22}, {1, Hex(0xE8FFFF), 0.85}});
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xE8FFFF), 0.9);
    cairo_set_line_width(cr, std::max(0.8, d / 16));
    cairo_stroke(cr);
    // The highlight goes to the upper left, where the light comes from, and a smaller, fainter
    // glint goes to the lower right.
    Ellipse(cr, c - r * 0.38, c - r * 0.4, r * 0.3, r * 0.2);
    SetColor(cr, Rgb{1, 1, 1}, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, c + r * 0.35, c + r * 0.42, r * 0.1, 0, 2 * M_PI);
    SetColor(cr, Rgb{1, 1, 1}, 0.6);
    cairo_fill(cr);
}

void DrawFish(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // Facing left; body, tail and fins.
    auto body = [](cairo_t* c)
    {
        cairo_move_to(c, 3, 10);
        cairo_curve_to(c, 10, 1.5, 30, 1, 44, 8);
        cairo_line_to(c, 57, 2);
        cairo_curve_to(c, 55, 8, 55, 12, 57, 18);
        cairo_line_to(c, 44, 12);
        cairo_curve_to(c, 30, 19, 10, 18.5, 3, 10);
        cairo_close_path(c);
    };
    // fill_preserve keeps this path so the clip below can use it. The clip uses the path up, so
    // body is built again before the outline stroke.
    body(cr);
    SetLinear(cr, 0, 2, 0, 18, {{0, Hex(0xFFC060)}, {0.5, Hex(0xFF8A2A)}, {1, Hex(0xC85018)}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Two bands, each 4 wide and bowed to the right, start at x 18 and 30. They run past the
    // body's top and bottom, and the clip trims them to its shape. The restore removes the clip
    // before the outline is drawn.
    for (double x : {18.0, 30.0})
    {
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 3, 7, x + 3, 13, x, 20);
        cairo_line_to(cr, x + 4, 20);
        cairo_curve_to(cr, x + 7, 13, x + 7, 7, x + 4, 0);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0xFFF4E0), 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
    body(cr);
    SetColor(cr, Hex(0x4A1A06));
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Fin.
    cairo_move_to(cr, 24, 4);
    cairo_curve_to(cr, 28, 0, 34, 0, 38, 5);
    SetColor(cr, Hex(0xE06A20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Eye.
    cairo_arc(cr, 10, 8.5, 2.4, 0, 2 * M_PI);
    SetColor(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, 9.6, 8.6, 1.3, 0, 2 * M_PI);
    SetColor(cr, Hex(0x101010));
    cairo_fill(cr);
}

void DrawSnow(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // Offsets of 0, 0 make this shadow an even glow around the block rather than a cast shadow.
    SoftShadow(
        canvas, [](cairo_t* c) { RoundedRect(c, 8, 6, 84, 48, 20); }, Hex(0xE8F8FF), 0.7, 6, 0, 0);
    RoundedRect(cr, 12, 10, 76, 40, 16);
    SetLinear(cr, 0, 10, 0, 50, {{0, Hex(0xFFFFFF), 0.35}, {1, Hex(0xBFE8FF), 0.3}});
    cairo_fill(cr);
    // Icicles along the top edge.
    Rng rng(777);
    // Icicles are spaced by random steps and given random lengths. The same rng goes on to place
    // the specks below, so changing this loop also moves the specks.
    for (double x = 14; x < 88; x += rng.Range(6, 10))
    {
        const double len = rng.Range(5, 12);
        cairo_move_to(cr, x - 3, 7);
        cairo_line_to(cr, x + 3, 7);
        cairo_line_to(cr, x, 7 + len);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xF0FCFF), 0.85);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x7AB8E0), 0.8);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    // The white cap is painted after the icicles so that it covers their flat tops.
    RoundedRect(cr, 6, 3, 88, 6, 3);
    SetColor(cr, Rgb{1, 1, 1}, 0.9);
    cairo_fill(cr);
    // Each snowflake is drawn twice at the same spot: a wide dark pass and then a thin white one
    // on top, which leaves a dark rim around the white.
    Snowflake(cr, 16, 42, 7, Hex(0x5A9AD0), 2.4);
    Snowflake(cr, 16, 42, 7, Rgb{1, 1, 1}, 1.1);
    Snowflake(cr, 85, 40, 8, Hex(0x5A9AD0), 2.4);
    Snowflake(cr, 85, 40, 8, Rgb{1, 1, 1}, 1.1);
    Snowflake(cr, 50, 53, 4, Rgb{1, 1, 1}, 1);
    for (int i = 0; i < 14; ++i)
    {
        cairo_arc(cr, rng.Range(10, 90), rng.Range(12, 55), rng.Range(0.6, 1.4), 0, 2 * M_PI);
        SetColor(cr, Rgb{1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

} // namespace AssetGen
