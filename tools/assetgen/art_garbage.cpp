// Garbage: six kinds of junk with a dark rim, rust and weed.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/art_objects.h"

#include <array>
#include <cmath>
#include <functional>

namespace AssetGen
{

namespace
{

// Outline colour shared by all six junk pictures, also used for the can's dent, the pot's cracks
// and the fish bone's rim.
const Rgb kJunkRim = Hex(0x1A1A18);

// Strokes and clears the current path in the junk outline colour. The round join it sets stays in
// the cairo state for later strokes.
void Outline(cairo_t* cr, double width = 1.8)
{
    SetColor(cr, kJunkRim);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Every junk picture passes the same colour and the same last two arguments, 1.5 and 2.5. shape
// must trace its own path and apply any transform it needs, as the bottle's callback does.
void JunkShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape)
{
    SoftShadow(canvas, shape, Hex(0x000810), 0.5, 3, 1.5, 2.5);
}

// S-shaped strand growing upward from (x, y). The control points sit bend to one side and then to
// the other, and the end lands len above the base and bend/2 across. A negative bend mirrors it,
// as for the boot.
void Weed(cairo_t* cr, double x, double y, double len, double bend)
{
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + bend, y - len * 0.3, x - bend, y - len * 0.7, x + bend * 0.5, y - len);
    SetColor(cr, Hex(0x4E7A2A), 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Dented tin can, open and bent lid.
void DrawTinCan(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    auto body = [](cairo_t* c)
    {
        cairo_move_to(c, 17, 20);
        cairo_line_to(c, 19, 58);
        cairo_curve_to(c, 28, 63, 44, 63, 53, 58);
        cairo_line_to(c, 54, 20);
        cairo_close_path(c);
    };
    // The body lambda traces the outline once for the shadow and once for the fill, so the two
    // cannot drift apart.
    JunkShadow(canvas, body);
    body(cr);
    SetLinear(
        cr, 17, 0, 54, 0,
        {{0, Hex(0x6E7478)}, {0.3, Hex(0xD8DEE0)}, {0.55, Hex(0x9AA2A6)}, {1, Hex(0x4A5054)}});
    cairo_fill_preserve(cr);
    Outline(cr);
    // Faded label.
    cairo_move_to(cr, 18, 30);
    cairo_line_to(cr, 54, 30);
    cairo_line_to(cr, 54, 47);
    cairo_curve_to(cr, 44, 49, 28, 49, 18.5, 47);
    cairo_close_path(cr);
    SetLinear(cr, 18, 0, 54, 0, {{0, Hex(0x7A2E22)}, {0.35, Hex(0xC2684A)}, {1, Hex(0x5A2018)}});
    cairo_fill(cr);
    cairo_move_to(cr, 24, 39);
    cairo_line_to(cr, 40, 39);
    SetColor(cr, Hex(0xE8C890), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Rust.
    Rng rng(101);
    for (int i = 0; i < 9; ++i)
    {
        cairo_arc(cr, rng.Range(20, 52), rng.Range(22, 58), rng.Range(1, 2.8), 0, 2 * M_PI);
        SetColor(cr, Hex(0x8A4A1A), 0.75);
        cairo_fill(cr);
    }
    // Dent.
    cairo_move_to(cr, 44, 50);
    cairo_curve_to(cr, 47, 53, 50, 52, 52, 49);
    SetColor(cr, kJunkRim, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Opening and the bent lid.
    Ellipse(cr, 35.5, 20, 18.5, 5);
    SetColor(cr, Hex(0x2A2E30));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    // The lid joins near the right of the opening, from (48, 18) to (52, 22), and bends up and out
    // to x 64.
    cairo_move_to(cr, 48, 18);
    cairo_curve_to(cr, 56, 8, 62, 6, 64, 9);
    cairo_curve_to(cr, 60, 14, 56, 19, 52, 22);
    cairo_close_path(cr);
    SetLinear(cr, 48, 6, 64, 22, {{0, Hex(0xE0E6E8)}, {1, Hex(0x7A8286)}});
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    // Weed rooted at the can's lower left corner.
    Weed(cr, 20, 58, 16, 3);
}

// Old boot with a hole.
void DrawOldBoot(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // The shaft runs from x 20 to 42, then the foot curves out to the toe at x 64.
    auto boot = [](cairo_t* c)
    {
        cairo_move_to(c, 20, 8);
        cairo_line_to(c, 42, 8);
        cairo_line_to(c, 42, 38);
        cairo_curve_to(c, 52, 40, 63, 44, 64, 52);
        cairo_line_to(c, 64, 58);
        cairo_line_to(c, 12, 58);
        cairo_line_to(c, 14, 40);
        cairo_close_path(c);
    };
    JunkShadow(canvas, boot);
    boot(cr);
    SetLinear(cr, 12, 8, 60, 58, {{0, Hex(0x8A5A34)}, {0.5, Hex(0x6A3E20)}, {1, Hex(0x3E2210)}});
    cairo_fill_preserve(cr);
    Outline(cr);
    // Sole.
    RoundedRect(cr, 10, 56, 56, 7, 2.5);
    SetColor(cr, Hex(0x2A1E16));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    // Top cuff.
    RoundedRect(cr, 18, 6, 26, 6, 2);
    SetColor(cr, Hex(0x4E2E16));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    // Laces.
    for (int i = 0; i < 4; ++i)
    {
        const double y = 16 + i * 6;
        cairo_move_to(cr, 33, y);
        cairo_line_to(cr, 41, y + 3);
        cairo_move_to(cr, 33, y + 3);
        cairo_line_to(cr, 41, y);
    }
    SetColor(cr, Hex(0xD8C8A0));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Loose lace end.
    cairo_move_to(cr, 41, 14);
    cairo_curve_to(cr, 50, 10, 48, 22, 56, 18);
    // The lace end is stroked with the colour and width left from the laces.
    cairo_stroke(cr);
    // Patch and hole.
    RoundedRect(cr, 17, 26, 10, 9, 1.5);
    SetColor(cr, Hex(0x5E6A3A));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetColor(cr, Hex(0xD8C8A0));
    // Dashed stitching around the patch. The dash is cleared right after, since it stays in the
    // cairo state and would dash every later stroke.
    cairo_set_dash(cr, std::array<double, 2>{1.5, 1.5}.data(), 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Hole near the toe.
    Ellipse(cr, 52, 49, 4.5, 3);
    SetColor(cr, Hex(0x1A0E06));
    cairo_fill(cr);
    // Creases.
    cairo_move_to(cr, 16, 46);
    cairo_curve_to(cr, 24, 44, 30, 48, 36, 45);
    SetColor(cr, Hex(0x2A160A), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Weed at the toe end, mirrored by its negative bend.
    Weed(cr, 62, 56, 14, -3);
}

// Murky bottle with a cork.
void DrawBottle(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // The bottle is drawn in a frame at (35, 37) turned by 0.45 rad, which is clockwise on screen
    // since y points down.
    cairo_save(cr);
    cairo_translate(cr, 35, 37);
    cairo_rotate(cr, 0.45);
    auto bottle = [](cairo_t* c)
    {
        cairo_move_to(c, -5, -30);
        cairo_line_to(c, 5, -30);
        cairo_line_to(c, 5, -17);
        cairo_curve_to(c, 13, -12, 13, -6, 13, 0);
        cairo_line_to(c, 13, 26);
        cairo_curve_to(c, 13, 30, -13, 30, -13, 26);
        cairo_line_to(c, -13, 0);
        cairo_curve_to(c, -13, -6, -13, -12, -5, -17);
        cairo_close_path(c);
    };
    cairo_restore(cr);
    // The shadow callback repeats the same translate and rotate before tracing bottle.
    SoftShadow(
        canvas,
        [&](cairo_t* c)
        {
            cairo_translate(c, 35, 37);
            cairo_rotate(c, 0.45);
            bottle(c);
        },
        Hex(0x000810), 0.5, 3, 1.5, 2.5);
    // Everything up to the final restore is in bottle coordinates, so the label, cork, shine and
    // chip all tilt with it.
    cairo_save(cr);
    cairo_translate(cr, 35, 37);
    cairo_rotate(cr, 0.45);
    bottle(cr);
    SetLinear(cr, -13, 0, 13, 0,
              {{0, Hex(0x1E4A22)}, {0.3, Hex(0x5A9A4A)}, {0.6, Hex(0x2E6A2A)}, {1, Hex(0x153A18)}});
    cairo_fill_preserve(cr);
    Outline(cr);
    // Dirty water line inside.
    cairo_rectangle(cr, -12, 12, 24, 15);
    SetColor(cr, Hex(0x3A3A14), 0.45);
    cairo_fill(cr);
    // Torn label.
    cairo_move_to(cr, -12, 0);
    cairo_line_to(cr, 12, 0);
    cairo_line_to(cr, 12, 8);
    cairo_line_to(cr, 6, 11);
    cairo_line_to(cr, 2, 8);
    cairo_line_to(cr, -4, 12);
    cairo_line_to(cr, -12, 10);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xCABF94));
    cairo_fill_preserve(cr);
    Outline(cr, 1);
    // Cork.
    RoundedRect(cr, -5, -36, 10, 8, 2);
    SetColor(cr, Hex(0xB07A48));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    // Glass shine.
    cairo_move_to(cr, -8, -4);
    cairo_line_to(cr, -8, 22);
    SetColor(cr, Rgb{1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A chip off the base.
    cairo_move_to(cr, 8, 29);
    cairo_line_to(cr, 13, 22);
    cairo_line_to(cr, 13, 29);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x0E2A10));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fish bone.
void DrawFishBone(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // Round caps are set first so both the ribs and the spine get them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Ribs.
    for (int i = 0; i < 5; ++i)
    {
        const double x = 24 + i * 6.5;
        const double h = 13 - i * 1.3;
        cairo_move_to(cr, x, 35);
        cairo_curve_to(cr, x + 1, 35 - h * 0.5, x + 3, 35 - h, x + 4, 35 - h);
        cairo_move_to(cr, x, 35);
        cairo_curve_to(cr, x + 1, 35 + h * 0.5, x + 3, 35 + h, x + 4, 35 + h);
    }
    // Ribs and spine share one path. A 5-wide rim stroke is kept with stroke_preserve and a
    // 2.6-wide bone stroke goes on top, so every bone gets its outline in two strokes.
    cairo_move_to(cr, 14, 35);
    cairo_line_to(cr, 56, 35);
    SetColor(cr, kJunkRim);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xEDE8D8));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    // Tail.
    cairo_move_to(cr, 54, 35);
    cairo_line_to(cr, 66, 24);
    cairo_line_to(cr, 63, 35);
    cairo_line_to(cr, 66, 46);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE2DCC8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    // Head.
    cairo_move_to(cr, 19, 22);
    cairo_curve_to(cr, 8, 24, 3, 31, 3, 36);
    cairo_curve_to(cr, 5, 42, 10, 47, 19, 48);
    cairo_curve_to(cr, 22, 40, 22, 30, 19, 22);
    cairo_close_path(cr);
    SetLinear(cr, 3, 22, 21, 48, {{0, Hex(0xF6F2E4)}, {1, Hex(0xB8B09A)}});
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    cairo_arc(cr, 12, 32, 3, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2A2A28));
    cairo_fill(cr);
    cairo_move_to(cr, 4, 38);
    cairo_line_to(cr, 10, 39);
    SetColor(cr, kJunkRim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Old tyre.
void DrawTyre(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // The outer circle runs clockwise and the inner one counterclockwise in separate subpaths, so
    // the middle stays a hole under either fill rule.
    auto ring = [](cairo_t* c)
    {
        cairo_arc(c, 35, 35, 27, 0, 2 * M_PI);
        cairo_new_sub_path(c);
        cairo_arc_negative(c, 35, 35, 12, 2 * M_PI, 0);
    };
    JunkShadow(canvas, ring);
    // Tread blocks.
    for (int i = 0; i < 20; ++i)
    {
        const double a = 2 * M_PI * i / 20;
        cairo_save(cr);
        cairo_translate(cr, 35 + 26 * std::cos(a), 35 + 26 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -2.5, -3.5, 5, 7);
        cairo_restore(cr);
    }
    SetColor(cr, Hex(0x1A1A1C));
    cairo_fill(cr);
    ring(cr);
    // Even-odd is set for this fill and put back to winding afterwards, because the fill rule
    // stays in the cairo state.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetRadial(cr, 30, 30, 8, 35, 35, 27,
              {{0, Hex(0x5A5A60)}, {0.5, Hex(0x3A3A40)}, {1, Hex(0x18181A)}});
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Rim groove and highlights.
    cairo_arc(cr, 35, 35, 18, 0, 2 * M_PI);
    SetColor(cr, Hex(0x101012), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Highlight arc on the upper-left part of the tyre, toward the light.
    cairo_arc(cr, 35, 35, 22, M_PI * 1.1, M_PI * 1.5);
    SetColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Algae.
    Rng rng(505);
    // Angles between 0.2 and 2.8 rad have a positive sine, so with y pointing down the algae sit
    // on the lower half of the tread, at radius 24.
    for (int i = 0; i < 6; ++i)
    {
        const double a = rng.Range(0.2, 2.8);
        cairo_arc(cr, 35 + 24 * std::cos(a), 35 + 24 * std::sin(a), rng.Range(2, 3.5), 0, 2 * M_PI);
        SetColor(cr, Hex(0x4E7A2A), 0.8);
        cairo_fill(cr);
    }
}

// Broken clay pot.
void DrawBrokenPot(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // The top edge zigzags for the broken rim, then the sides curve out to the widest point near y
    // 42 and back in to the base.
    auto pot = [](cairo_t* c)
    {
        cairo_move_to(c, 20, 14);
        cairo_line_to(c, 27, 18);
        cairo_line_to(c, 31, 12);
        cairo_line_to(c, 38, 19);
        cairo_line_to(c, 44, 13);
        cairo_line_to(c, 50, 14);
        cairo_curve_to(c, 49, 20, 62, 28, 61, 42);
        cairo_curve_to(c, 60, 54, 50, 62, 35, 62);
        cairo_curve_to(c, 20, 62, 10, 54, 9, 42);
        cairo_curve_to(c, 8, 28, 21, 20, 20, 14);
        cairo_close_path(c);
    };
    JunkShadow(canvas, pot);
    pot(cr);
    SetLinear(cr, 9, 0, 61, 0, {{0, Hex(0x8A4222)}, {0.35, Hex(0xD07A48)}, {1, Hex(0x5E2A14)}});
    cairo_fill_preserve(cr);
    Outline(cr);
    // Inside shows through the broken rim.
    cairo_move_to(cr, 21, 15);
    cairo_line_to(cr, 27, 19);
    cairo_line_to(cr, 31, 13);
    cairo_line_to(cr, 38, 20);
    cairo_line_to(cr, 44, 14);
    cairo_line_to(cr, 49, 15);
    cairo_curve_to(cr, 44, 22, 26, 22, 21, 15);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x3A1A0C));
    cairo_fill(cr);
    // Painted band, faded.
    cairo_move_to(cr, 11, 38);
    cairo_curve_to(cr, 25, 42, 45, 42, 59, 38);
    SetColor(cr, Hex(0x2A3A4A), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Cracks.
    cairo_move_to(cr, 31, 14);
    cairo_line_to(cr, 29, 26);
    cairo_line_to(cr, 33, 33);
    cairo_line_to(cr, 30, 45);
    cairo_move_to(cr, 33, 33);
    cairo_line_to(cr, 40, 38);
    SetColor(cr, kJunkRim);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // A shard lying beside.
    cairo_move_to(cr, 52, 58);
    cairo_line_to(cr, 64, 55);
    cairo_line_to(cr, 66, 64);
    cairo_line_to(cr, 55, 66);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xB0643A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.3);
}

} // namespace

// Table of drawers in kind order 1 to 6. Kinds 1 to 5 index kind - 1, and any other value (0, 6 or
// a negative, say) picks index 5, the pot. Example: kind 3 gives index 2, DrawBottle.
void DrawGarbage(Canvas& canvas, int kind)
{
    // Kinds 1..5 in order; any other kind is the pot, the sixth picture.
    constexpr void (*kDrawers[])(Canvas&) = {DrawTinCan,   DrawOldBoot, DrawBottle,
                                             DrawFishBone, DrawTyre,    DrawBrokenPot};
    const int index = kind >= 1 && kind <= 5 ? kind - 1 : 5;
    kDrawers[index](canvas);
}

} // namespace AssetGen
