// Markers: map waypoints, the panel's health icon and the stage verdict words.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/art_objects.h"
#include "tools/assetgen/font_book.h"
#include "tools/assetgen/object_parts.h"
#include "tools/assetgen/words.h"

#include <cmath>
#include <string>

namespace AssetGen
{

// Each state picks a gradient: 1 is gold with a tick on plain dots, 2 is blue-grey, and 3 or any
// other value is red with a yellow glow. The canvas is taken as square, since c serves as both the
// x and the y centre.
void DrawWaypoint(Canvas& canvas, int state, bool star)
{
    cairo_t* cr = canvas.Cr();
    const double c = canvas.Width() / 2.0;
    // 1 passed, 2 ahead, 3 current.
    const double r = star ? c - 2 : c - 3;
    // The glow, the fill and the rim all trace this one shape, so they line up exactly.
    auto shape = [&](cairo_t* x)
    {
        if (star)
        {
            // The first point is straight up (-π/2), the inner radius is 0.45 r, and the whole
            // star sits 1 px low.
            Star(x, c, c + 1, r, r * 0.45, 5, -M_PI / 2);
        }
        else
        {
            cairo_arc(x, c, c, r, 0, 2 * M_PI);
        }
    };
    if (state == 3)
    {
        SoftShadow(canvas, shape, Hex(0xFFF080), 1.0, 3, 0, 0);
    }
    shape(cr);
    if (state == 1)
    {
        // The gradient starts at a point up and to the left of the centre, matching the light, and
        // runs out to the full radius.
        SetRadial(cr, c - r * 0.3, c - r * 0.3, 1, c, c, r, {{0, kGoldLight}, {1, kGoldDark}});
    }
    else if (state == 2)
    {
        SetRadial(cr, c - r * 0.3, c - r * 0.3, 1, c, c, r,
                  {{0, Hex(0xD8E4EC)}, {1, Hex(0x6A7E90)}});
    }
    else
    {
        SetRadial(cr, c - r * 0.3, c - r * 0.3, 1, c, c, r,
                  {{0, Hex(0xFFF0F0)}, {0.5, Hex(0xFF5A3A)}, {1, Hex(0xA01810)}});
    }
    // The path is kept so the dark rim can be stroked on the same outline.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2A1A10));
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (state == 1 && !star)
    {
        // A tick for a stage already done.
        cairo_move_to(cr, c - r * 0.45, c);
        cairo_line_to(cr, c - r * 0.1, c + r * 0.4);
        cairo_line_to(cr, c + r * 0.5, c - r * 0.4);
        SetColor(cr, Hex(0x5A3806));
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The glint goes in the upper left, after the rim and the tick, so it lies on top.
    cairo_arc(cr, c - r * 0.3, c - r * 0.35, r * 0.2, 0, 2 * M_PI);
    SetColor(cr, Rgb{1, 1, 1}, 0.7);
    cairo_fill(cr);
}

// The coordinates are fixed for a 36 × 36 canvas: the heart is centred near (18, 19) and the white
// cross on (18, 18) with 14 px arms.
void DrawHealthIcon(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    auto heart = [](cairo_t* c) { Heart(c, 18, 19, 15); };
    // The shadow falls down and to the right, away from the light, and is drawn before the heart
    // so it lies beneath it.
    SoftShadow(canvas, heart, Hex(0x000810), 0.5, 2, 1, 1.5);
    heart(cr);
    SetRadial(cr, 12, 12, 1, 18, 18, 17,
              {{0, Hex(0xFF9A9A)}, {0.6, Hex(0xE02030)}, {1, Hex(0x8A0A14)}});
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3A0408));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 18, 11);
    cairo_line_to(cr, 18, 25);
    cairo_move_to(cr, 11, 18);
    cairo_line_to(cr, 25, 18);
    SetColor(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
}

// The words are centred on (120, 25), the middle of the 240 × 50 picture.
void DrawVerdict(Canvas& canvas, const std::string& words, bool good)
{
    cairo_t* cr = canvas.Cr();
    TextStyle style;
    style.face = Face::Display;
    // The whole picture's width but the rim and the shadow.
    style.size = FittedSize(cr, words, style.face, 40, canvas.Width() - 12);
    style.outlineWidth = 3;
    SoftShadow(
        canvas,
        [&](cairo_t* c)
        {
            TextStyle s = style;
            // The shadow's outline is thicker than the drawn outline of 3, so the shadow spreads
            // past the letter edges.
            s.outlineWidth = 5;
            DrawText(c, words, 120, 25, s, Rgb{0, 0, 0}, Rgb{0, 0, 0});
        },
        Hex(0x000814), 0.6, 3, 1, 2);
    if (good)
    {
        // The outlined words are drawn into a group first and then painted in one go.
        cairo_push_group(cr);
        DrawText(cr, words, 120, 25, style, Hex(0xFFD84A), Hex(0x5A2A04));
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        // Gold gradient over the letters only.
        cairo_save(cr);
        // The same face and size as the words are set again, so the glyph path laid over them has
        // the same shape.
        FontBook::Use(cr, style.face, style.size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, words.c_str(), &e);
        // The bearings and extents place the centre of the ink box on (120, 25).
        cairo_move_to(cr, 120 - e.x_bearing - e.width / 2, 25 - e.y_bearing - e.height / 2);
        cairo_text_path(cr, words.c_str());
        // This vertical gold ramp runs from y 8 to y 42, which roughly spans the lettering.
        SetLinear(cr, 0, 8, 0, 42, {{0, Hex(0xFFF6B8)}, {0.5, Hex(0xFFCC30)}, {1, Hex(0xD07A08)}});
        cairo_fill(cr);
        // Restoring drops the gradient source and the font set above.
        cairo_restore(cr);
        Sparkle(cr, 22, 12, 7);
        Sparkle(cr, 220, 38, 6);
    }
    else
    {
        // Plain words get a pale blue fill and a dark blue outline, with no gradient and no
        // sparkles.
        DrawText(cr, words, 120, 25, style, Hex(0xB8E0FF), Hex(0x0E2A4A));
    }
}

} // namespace AssetGen
