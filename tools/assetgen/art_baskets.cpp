// The baskets the player buys and the vazes a stage wins.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/art_objects.h"
#include "tools/assetgen/object_parts.h"

#include <cmath>

namespace AssetGen
{

// Draws a shop basket, picked by size: 1, 2 and 4 each have their own look, and any other value
// takes the width of size 4 with the straw colour and weave of size 1. The body spans y 7 to 31,
// under a rim from y 4 to 11.
void DrawBasket(Canvas& canvas, int size)
{
    cairo_t* cr = canvas.Cr();
    // Sizes 1, 2, 4: wider and richer baskets.
    const double w = size == 1 ? 70 : (size == 2 ? 82 : 93);
    // Width is 70 for size 1, 82 for 2 and 93 otherwise, and x0 = (95 - w) / 2 centres the body on
    // x 47.5. Size 1 gives x0 12.5, size 2 gives 6.5 and size 4 gives 1.
    const double x0 = (95 - w) / 2;
    const double top = 7;
    const double bottom = 31;
    // The first basket is pale straw weave, the second dark red-brown
    // staves like a little tub, the third golden weave with stones: three
    // looks told apart at a glance in the shop, not three sizes of one.
    const Rgb wicker = size == 4 ? Hex(0xC8843A) : (size == 2 ? Hex(0x8A3A1E) : Hex(0xDDB878));
    // body is replayed three times: for the fill, as the clip for staves and weave, and for the
    // final outline, so all three always match.
    auto body = [&](cairo_t* c)
    {
        cairo_move_to(c, x0, top + 2);
        cairo_line_to(c, x0 + w, top + 2);
        cairo_curve_to(c, x0 + w - 2, bottom - 6, x0 + w - 6, bottom, x0 + w - 10, bottom);
        cairo_line_to(c, x0 + 10, bottom);
        cairo_curve_to(c, x0 + 6, bottom, x0 + 2, bottom - 6, x0, top + 2);
        cairo_close_path(c);
    };
    body(cr);
    SetLinear(cr, 0, top, 0, bottom, {{0, Lighten(wicker, 0.15)}, {1, Darken(wicker, 0.35)}});
    cairo_fill_preserve(cr);
    // The clip sits inside save/restore, so it limits only the staves and weave. The bands and rim
    // drawn after restore can reach beyond the body.
    cairo_save(cr);
    cairo_clip(cr);
    if (size == 2)
    {
        // Staves: vertical planks with dark seams and a lit edge each.
        for (double x = x0 + 3; x < x0 + w; x += 7)
        {
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + (x - (x0 + w / 2)) * -0.05, bottom);
            SetColor(cr, Darken(wicker, 0.6), 0.9);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_move_to(cr, x + 1.5, top);
            cairo_line_to(cr, x + 1.5 + (x - (x0 + w / 2)) * -0.05, bottom);
            SetColor(cr, Lighten(wicker, 0.35), 0.6);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
    // Weave: rows of staggered ovals.
    for (int row = 0; row < 4 && size != 2; ++row)
    {
        const double y = top + 5 + row * 6.2;
        for (double x = x0 - 4 + (row % 2) * 4.5; x < x0 + w + 4; x += 9)
        {
            Ellipse(cr, x, y, 4.2, 2.6);
            SetColor(cr, Lighten(wicker, 0.28), 0.9);
            cairo_fill_preserve(cr);
            SetColor(cr, Darken(wicker, 0.5), 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Every size of 2 or more gets two bands; only size 4 makes them gold.
    if (size >= 2)
    {
        // Brass bands.
        for (double y : {15.5, 25.5})
        {
            // Each band is inset by (y - top) * 0.15 on both sides so its ends follow the sloping
            // walls. At y 25.5 the inset is 2 + 2.775.
            cairo_move_to(cr, x0 + 2 + (y - top) * 0.15, y);
            cairo_line_to(cr, x0 + w - 2 - (y - top) * 0.15, y);
        }
        SetColor(cr, Hex(0x3A2206));
        cairo_set_line_width(cr, 3.4);
        cairo_stroke(cr);
        // The same lines are redrawn narrower over the 3.4-wide dark stroke, leaving a dark edge
        // on each side.
        for (double y : {15.5, 25.5})
        {
            cairo_move_to(cr, x0 + 2 + (y - top) * 0.15, y);
            cairo_line_to(cr, x0 + w - 2 - (y - top) * 0.15, y);
        }
        SetColor(cr, size == 4 ? kGold : Hex(0xB8C0C4));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // The outline goes on after the bands so it covers their ends.
    body(cr);
    SetColor(cr, Hex(0x2A1808));
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Rim with the dark opening.
    RoundedRect(cr, x0 - 1.5, top - 3, w + 3, 7, 3.5);
    SetLinear(cr, 0, top - 3, 0, top + 4,
              {{0, size == 4 ? kGoldLight : Lighten(wicker, 0.35)},
               {1, size == 4 ? kGoldDark : Darken(wicker, 0.2)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2A1808));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (size == 4)
    {
        // The middle jewel sits at x 47.5, the basket's centre, and the two smaller ones sit 24
        // units to either side on the rim.
        DrawJewel(canvas, 0, 47.5, 20.5, 0.17, false);
        DrawJewel(canvas, 2, 47.5 - 24, 20.5, 0.13, false);
        DrawJewel(canvas, 1, 47.5 + 24, 20.5, 0.13, false);
    }
}

// Draws a vaze whose shapes are laid out in a 100 × 100 box. (x, y) is where that box's origin
// lands, and size/100 scales it, so size 50 halves every coordinate and line width. kind 0 and 1
// pick their own palettes, and every other kind takes the third.
void DrawVaze(Canvas& canvas, int kind, double x, double y, double size)
{
    cairo_t* cr = canvas.Cr();
    const Rgb light = kind == 0 ? kGoldLight : (kind == 1 ? Hex(0xFFFFFF) : Hex(0xF6C8A0));
    const Rgb mid = kind == 0 ? kGold : (kind == 1 ? Hex(0xB8C4CC) : Hex(0xC07A42));
    const Rgb dark = kind == 0 ? kGoldDark : (kind == 1 ? Hex(0x5A6670) : Hex(0x6A3614));
    const Rgb rim = kind == 0 ? kGoldRim : (kind == 1 ? Hex(0x242A30) : Hex(0x341604));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    auto body = [](cairo_t* c)
    {
        cairo_move_to(c, 38, 12);
        cairo_line_to(c, 62, 12);
        cairo_curve_to(c, 60, 20, 57, 24, 58, 30);
        cairo_curve_to(c, 78, 38, 82, 58, 70, 74);
        cairo_curve_to(c, 66, 80, 60, 82, 58, 84);
        cairo_line_to(c, 66, 92);
        cairo_line_to(c, 34, 92);
        cairo_line_to(c, 42, 84);
        cairo_curve_to(c, 40, 82, 34, 80, 30, 74);
        cairo_curve_to(c, 18, 58, 22, 38, 42, 30);
        cairo_curve_to(c, 43, 24, 40, 20, 38, 12);
        cairo_close_path(c);
    };
    cairo_restore(cr);
    // The shadow callback applies the same translate and scale itself before tracing body, so the
    // glow lines up with the vaze. Its fifth argument, size * 0.06, grows with the vaze: 6 at size
    // 100.
    SoftShadow(
        canvas,
        [&](cairo_t* c)
        {
            cairo_translate(c, x, y);
            cairo_scale(c, size / 100.0, size / 100.0);
            body(c);
        },
        kind == 0 ? Hex(0xFFE070) : (kind == 1 ? Hex(0xE0F0FF) : Hex(0xFFB070)), 0.6, size * 0.06,
        0, 0);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    // Handles.
    for (double s : {-1.0, 1.0})
    {
        cairo_move_to(cr, 50 + s * 9, 22);
        cairo_curve_to(cr, 50 + s * 30, 14, 50 + s * 34, 30, 50 + s * 24, 40);
        SetColor(cr, rim);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, 50 + s * 9, 22);
        cairo_curve_to(cr, 50 + s * 30, 14, 50 + s * 34, 30, 50 + s * 24, 40);
        SetColor(cr, mid);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    body(cr);
    // The light stop at 0.3 falls near x 39, left of the centre line at 50, matching light from
    // the upper left.
    SetLinear(cr, 22, 0, 80, 0, {{0, dark}, {0.3, light}, {0.55, mid}, {1, dark}});
    cairo_fill_preserve(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Lip.
    RoundedRect(cr, 34, 8, 32, 7, 3);
    SetLinear(cr, 34, 0, 66, 0, {{0, dark}, {0.35, light}, {1, dark}});
    cairo_fill_preserve(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Wave band and a medallion.
    cairo_move_to(cr, 27, 50);
    for (int i = 0; i < 8; ++i)
    {
        const double x0 = 27 + i * 5.8;
        cairo_curve_to(cr, x0 + 1.5, 46, x0 + 4.3, 46, x0 + 5.8, 50);
    }
    SetColor(cr, rim, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, 50, 63, 7, 0, 2 * M_PI);
    SetColor(cr, dark);
    cairo_fill_preserve(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Star(cr, 50, 63.5, 5, 2.2, 5, -M_PI / 2);
    SetColor(cr, light);
    cairo_fill(cr);
    // Shine.
    cairo_move_to(cr, 33, 44);
    cairo_curve_to(cr, 30, 54, 31, 64, 36, 72);
    SetColor(cr, Rgb{1, 1, 1}, 0.65);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace AssetGen
