// Gold: coins, ingots, crowns and the chest, by worth.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/art_objects.h"
#include "tools/assetgen/object_parts.h"

#include <cmath>

namespace AssetGen
{

// Full-face coin of radius r: a radial gradient bright at the upper left, a rim, an inner ring,
// the shell mark and a shine arc. Line widths scale with r but have floors so small coins keep
// visible lines. The rim width max(1, 0.09r) is 1.89 at r 21 and falls to the floor of 1 at r 7.5.
void DrawCoin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRadial(cr, cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r,
              {{0, kGoldLight}, {0.55, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldRim);
    cairo_set_line_width(cr, std::max(1.0, r * 0.09));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    // The inner ring's gradient runs from dark at the upper left to light at the lower right, the
    // reverse of the face.
    SetLinear(cr, cx - r, cy - r, cx + r, cy + r, {{0, kGoldDark}, {1, kGoldLight}});
    cairo_set_line_width(cr, std::max(0.8, r * 0.08));
    cairo_stroke(cr);
    // An embossed scallop shell, the sea's own mint mark; no star, so that
    // no coin is taken for the star-cut jewel.
    auto shell = [&](double ox, double oy)
    {
        // The shell is a fan: a half circle of radius 0.52r over the upper half (negative angles
        // point up), closed back to a centre 0.3r below the coin's centre.
        const double sx = cx + ox;
        const double sy = cy + oy + r * 0.3;
        cairo_move_to(cr, sx, sy);
        cairo_arc(cr, sx, sy, r * 0.52, -M_PI * 0.92, -M_PI * 0.08);
        cairo_close_path(cr);
    };
    // A dark copy shifted by (0.04r, 0.05r) down and right goes first. The light shell on top
    // leaves it showing as an edge on that side.
    shell(0.04 * r, 0.05 * r);
    SetColor(cr, kGoldDark, 0.9);
    cairo_fill(cr);
    shell(0, 0);
    SetColor(cr, Hex(0xFFE27A));
    cairo_fill(cr);
    // Five ribs at angles from -0.18π to -0.82π in steps of 0.16π, the middle one straight up.
    // Each is 0.48r long, so it stops inside the 0.52r shell.
    for (int i = 0; i < 5; ++i)
    {
        const double a = -M_PI * (0.18 + 0.16 * i);
        cairo_move_to(cr, cx, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.48 * std::cos(a), cy + r * 0.3 + r * 0.48 * std::sin(a));
    }
    SetColor(cr, kGoldDark, 0.85);
    cairo_set_line_width(cr, std::max(0.7, r * 0.06));
    cairo_stroke(cr);
    // Shine.
    cairo_arc(cr, cx, cy, r * 0.86, M_PI * 1.05, M_PI * 1.45);
    SetColor(cr, Rgb{1, 1, 1}, 0.7);
    cairo_set_line_width(cr, std::max(0.8, r * 0.1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Four-point white star with a warm dot 0.22 × size across at its centre; both parts use alpha.
void Sparkle(cairo_t* cr, double x, double y, double size, double alpha)
{
    Star(cr, x, y, size, size * 0.18, 4, 0);
    SetColor(cr, Rgb{1, 1, 1}, alpha);
    cairo_fill(cr);
    cairo_arc(cr, x, y, size * 0.22, 0, 2 * M_PI);
    SetColor(cr, Rgb{1, 1, 0.85}, alpha);
    cairo_fill(cr);
}

namespace
{

// Shadow colour used only under the single coin of worth 1.
const Rgb kInk = Hex(0x1E1A2E);

// A coin seen from the side at an angle: an ellipse with a thickness.
void DrawCoinTilted(cairo_t* cr, double cx, double cy, double rx, double ry, double thick)
{
    // Edge.
    cairo_new_path(cr);
    // Edge band: down the left side, along the lower half of the bottom ellipse (with y down,
    // arc_negative from π to 0 passes through the bottom), up the right side, and back along the
    // lower half of the top ellipse. Only the part below the face is traced, since the face covers
    // the rest. The new_path above drops any path the caller left, which this fill would otherwise
    // include.
    cairo_move_to(cr, cx - rx, cy);
    cairo_line_to(cr, cx - rx, cy + thick);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + thick);
    // The scale is undone by restore before stroking, so the arc comes out elliptical while the
    // 1.2 line width stays even all round.
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, cy);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    SetLinear(cr, cx - rx, cy, cx + rx, cy, {{0, kGoldDark}, {0.4, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldRim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Face.
    Ellipse(cr, cx, cy, rx, ry);
    SetLinear(cr, cx - rx, cy - ry, cx + rx, cy + ry,
              {{0, kGoldLight}, {0.6, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldRim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Inner ring at 0.68rx by 0.6ry, stroked over the face drawn just before.
    Ellipse(cr, cx, cy, rx * 0.68, ry * 0.6);
    SetColor(cr, kGoldDark, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// Glow disc for a gold picture. Each case in DrawGold calls it before drawing, so the gold paints
// over it.
void GoldGlow(Canvas& canvas, double cx, double cy, double r)
{
    SoftShadow(
        canvas, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, Hex(0xFFE070), 0.55, 8,
        0, 0);
}

// A gold bar (ingot) with its top face; (x, y) is the top-left of the top face.
void DrawIngot(cairo_t* cr, double x, double y, double w, double d, double h)
{
    // Front face.
    cairo_move_to(cr, x - d * 0.5, y + d);
    // The front face is a trapezoid whose top edge, from x - d/2 to x + w + d/2 at y + d, is also
    // the top face's lower edge, and which widens to ±0.9d at the bottom. For DrawIngot(9, 40, 21,
    // 7, 11): the top face spans 9 to 30 at y 40, the shared edge 5.5 to 33.5 at y 47, and the
    // bottom 2.7 to 36.3 at y 58.
    cairo_line_to(cr, x + w + d * 0.5, y + d);
    cairo_line_to(cr, x + w + d * 0.9, y + d + h);
    cairo_line_to(cr, x - d * 0.9, y + d + h);
    cairo_close_path(cr);
    SetLinear(cr, 0, y + d, 0, y + d + h, {{0, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldRim);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Top face.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w + d * 0.5, y + d);
    cairo_line_to(cr, x - d * 0.5, y + d);
    cairo_close_path(cr);
    SetLinear(cr, x, y, x + w, y + d, {{0, kGoldLight}, {1, Hex(0xFFD866)}});
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldRim);
    cairo_stroke(cr);
    // Stamp on the top.
    RoundedRect(cr, x + w * 0.3, y + d * 0.25, w * 0.4, d * 0.5, 1.5);
    SetColor(cr, kGoldDark, 0.6);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// A round gold stud in place of a stone: gold never shows a jewel, so that
// every picture tells its kind at a glance.
void DrawStud(cairo_t* cr, double cx, double cy, double r)
{
    // Radial gradient from a near-white point up and to the left out to the dark gold edge,
    // outlined at width 1.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRadial(cr, cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r,
              {{0, Hex(0xFFFFF0)}, {0.4, kGoldLight}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldRim);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

} // namespace

// worth 1 to 5 picks a picture, and any other value, 0 and 6 included, draws the chest. Each case
// draws its glow first and then the gold, and pieces drawn later cover earlier ones.
void DrawGold(Canvas& canvas, int worth)
{
    cairo_t* cr = canvas.Cr();
    switch (worth)
    {
    case 1: // one coin
        GoldGlow(canvas, 35, 35, 20);
        // The single coin also gets a shadow offset down and to the right, in kInk.
        SoftShadow(
            canvas, [](cairo_t* c) { cairo_arc(c, 35, 35, 21, 0, 2 * M_PI); }, kInk, 0.45, 3, 1.5,
            2.5);
        DrawCoin(cr, 35, 35, 21);
        Sparkle(cr, 24, 22, 7);
        break;
    case 2: // a stack of coins and one leaning
        GoldGlow(canvas, 35, 40, 24);
        // Five tilted coins stacked from y 56 upward in 6.5 steps to y 30, bottom first so each
        // covers the one below. Odd ones shift 1.5 to the right to look uneven.
        for (int i = 0; i < 5; ++i)
        {
            DrawCoinTilted(cr, 30 + (i % 2) * 1.5, 56 - i * 6.5, 17, 6.5, 5);
        }
        DrawCoin(cr, 50, 44, 13);
        Sparkle(cr, 21, 24, 7);
        break;
    case 3: // three ingots
        GoldGlow(canvas, 35, 40, 26);
        // The two lower ingots come first, then the upper one. Its front face reaches y 42, over
        // the lower pair's top faces at y 40 to 47, so it reads as stacked on them.
        DrawIngot(cr, 9, 40, 21, 7, 11);
        DrawIngot(cr, 38, 40, 21, 7, 11);
        DrawIngot(cr, 23, 24, 22, 7, 11);
        Sparkle(cr, 29, 26, 7);
        Sparkle(cr, 52, 43, 5);
        break;
    case 4: // a heap of coins with two gems
    {
        GoldGlow(canvas, 35, 42, 28);
        // Mound outline from (5, 60) to (65, 60), peaking at y 16.
        cairo_move_to(cr, 5, 60);
        cairo_curve_to(cr, 12, 30, 28, 16, 35, 16);
        cairo_curve_to(cr, 42, 16, 58, 30, 65, 60);
        cairo_close_path(cr);
        SetLinear(cr, 0, 16, 0, 60, {{0, kGold}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        SetColor(cr, kGoldRim);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Rng rng(404);
        for (int i = 0; i < 22; ++i)
        {
            // t sets both height and spread: y = 22 + 36t and the sideways range is ±(4 + 27t).
            // Coins near the top stay close to the middle, and those at y 58 spread up to 31 each
            // way, following the mound's slopes.
            const double t = rng.Uniform();
            const double yy = 22 + 36 * t;
            const double half = 4 + 27 * t;
            DrawCoinTilted(cr, 35 + rng.Range(-half, half), yy, rng.Range(5, 7.5),
                           rng.Range(2.2, 3.2), 1.5);
        }
        DrawCoin(cr, 26, 40, 8);
        DrawCoin(cr, 45, 46, 7.5);
        Sparkle(cr, 33, 20, 7);
        Sparkle(cr, 55, 33, 5);
        break;
    }
    case 5: // a crown
    {
        GoldGlow(canvas, 35, 38, 27);
        const double base = 54;
        // Crown outline with three points, at x 7, 35 and 63.
        cairo_move_to(cr, 10, base);
        cairo_line_to(cr, 7, 22);
        cairo_line_to(cr, 21, 36);
        cairo_line_to(cr, 35, 14);
        cairo_line_to(cr, 49, 36);
        cairo_line_to(cr, 63, 22);
        cairo_line_to(cr, 60, base);
        cairo_close_path(cr);
        SetLinear(cr, 0, 14, 0, base, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        SetColor(cr, kGoldRim);
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Band.
        RoundedRect(cr, 8, 44, 54, 12, 3);
        SetLinear(cr, 0, 44, 0, 56, {{0, kGoldLight}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        SetColor(cr, kGoldRim);
        cairo_stroke(cr);
        // Round knobs on the three points, each one unit above the tip it sits on.
        for (const auto& [x, y] : {std::pair{7.0, 21.0}, {35.0, 13.0}, {63.0, 21.0}})
        {
            cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
            SetRadial(cr, x - 1.5, y - 1.5, 0.5, x, y, 4, {{0, Rgb{1, 1, 1}}, {1, Hex(0xF2D9A0)}});
            cairo_fill_preserve(cr);
            SetColor(cr, kGoldRim);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        DrawStud(cr, 35, 50, 4);
        DrawStud(cr, 20, 50, 3);
        DrawStud(cr, 50, 50, 3);
        DrawStud(cr, 35, 33, 3.5);
        Sparkle(cr, 18, 30, 6);
        break;
    }
    default: // an open chest spilling gold
    {
        GoldGlow(canvas, 35, 36, 30);
        // Lid (open, leaning back).
        cairo_move_to(cr, 10, 30);
        cairo_line_to(cr, 14, 10);
        cairo_curve_to(cr, 30, 4, 42, 4, 58, 10);
        cairo_line_to(cr, 60, 30);
        cairo_close_path(cr);
        SetLinear(cr, 0, 6, 0, 30, {{0, Hex(0x8A4A20)}, {1, Hex(0x4E240C)}});
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x2A1206));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Gold inside.
        cairo_move_to(cr, 8, 36);
        cairo_curve_to(cr, 16, 18, 54, 18, 62, 36);
        cairo_close_path(cr);
        SetLinear(cr, 0, 20, 0, 36, {{0, kGoldLight}, {1, kGold}});
        cairo_fill(cr);
        Rng rng(606);
        // Twelve small tilted coins scattered over the gold, then two full coins on top.
        for (int i = 0; i < 12; ++i)
        {
            DrawCoinTilted(cr, rng.Range(14, 56), rng.Range(25, 34), 5, 2.2, 1.2);
        }
        DrawCoin(cr, 25, 27, 6);
        DrawCoin(cr, 45, 26, 6);
        // Body.
        RoundedRect(cr, 8, 34, 54, 28, 3);
        SetLinear(cr, 0, 34, 0, 62, {{0, Hex(0xA0582A)}, {1, Hex(0x5A2A10)}});
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x2A1206));
        cairo_stroke(cr);
        // Wood planks and gold bands.
        for (double y : {43.0, 52.0})
        {
            cairo_move_to(cr, 9, y);
            cairo_line_to(cr, 61, y);
        }
        SetColor(cr, Hex(0x3A1A08), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Gold straps 6 wide at x 12 and 52, running the full height of the body.
        for (double x : {12.0, 52.0})
        {
            RoundedRect(cr, x, 34, 6, 28, 1);
            SetLinear(cr, x, 0, x + 6, 0, {{0, kGoldLight}, {1, kGoldDark}});
            cairo_fill_preserve(cr);
            SetColor(cr, kGoldRim);
            cairo_stroke(cr);
        }
        // Lock plate centred on x 35 with a keyhole dot at (35, 46).
        RoundedRect(cr, 30, 40, 10, 12, 2);
        SetLinear(cr, 30, 40, 40, 52, {{0, kGoldLight}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        SetColor(cr, kGoldRim);
        cairo_stroke(cr);
        cairo_arc(cr, 35, 46, 1.8, 0, 2 * M_PI);
        SetColor(cr, Hex(0x2A1206));
        cairo_fill(cr);
        // Coins spilling in front.
        DrawCoinTilted(cr, 17, 63, 7, 2.8, 1.5);
        DrawCoinTilted(cr, 55, 64, 6, 2.5, 1.5);
        Sparkle(cr, 30, 21, 7);
        Sparkle(cr, 56, 15, 5);
        break;
    }
    }
}

} // namespace AssetGen
