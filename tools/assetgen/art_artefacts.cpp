// Artefacts: an icon for each magic object, floating in a glassy bubble.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/art_objects.h"
#include "tools/assetgen/object_parts.h"

#include <cmath>
#include <string>

namespace AssetGen
{

namespace
{

// Strokes, and so clears, the current path with the shared outline colour at width w. The round
// join and cap it sets stay in the cairo state after it returns, so later strokes by the caller
// also get round ends unless they set their own.
void IconStroke(cairo_t* cr, double w)
{
    SetColor(cr, Hex(0x10141E));
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Builds one closed band shaped like a chevron. Its outer edge runs from the arm ends (0.25h) to
// the tip (-0.55h), and the same edge shifted by t = h/2 closes it, so the band is half as thick
// as h. With up false, d flips every y about cy. For the speed_up call (cy 27, h 14) the arms are
// at y 30.5 and 37.5 and the tip at 19.3 and 26.3.
void Chevron(cairo_t* cr, double cx, double cy, double w, double h, bool up, Rgb light, Rgb dark)
{
    const double t = h * 0.5;
    const double d = up ? 1.0 : -1.0;
    auto py = [&](double y) { return cy + d * y; };
    cairo_move_to(cr, cx - w, py(0.25 * h));
    cairo_line_to(cr, cx, py(-0.55 * h));
    cairo_line_to(cr, cx + w, py(0.25 * h));
    cairo_line_to(cr, cx + w, py(0.25 * h + t));
    cairo_line_to(cr, cx, py(-0.55 * h + t));
    cairo_line_to(cr, cx - w, py(0.25 * h + t));
    cairo_close_path(cr);
    // The gradient always runs top to bottom over cy ± h. Swapping the stops when pointing down
    // keeps the light colour at the tip end in both directions.
    SetLinear(cr, 0, cy - h, 0, cy + h, {{0, up ? light : dark}, {1, up ? dark : light}});
    cairo_fill_preserve(cr);
    IconStroke(cr, 1.6);
}

// Draws a clock of radius r: a face with an upper-left highlight, a coloured rim, twelve ticks and
// two hands set at one fixed time. The rim width, ticks and hands scale with r, but the centre dot
// stays 1.8 units.
void ClockFace(cairo_t* cr, double cx, double cy, double r, Rgb rim, Rgb face)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRadial(cr, cx - r * 0.3, cy - r * 0.3, 1, cx, cy, r, {{0, Rgb{1, 1, 1}}, {1, face}});
    cairo_fill_preserve(cr);
    SetColor(cr, rim);
    cairo_set_line_width(cr, 3);
    // The 3-wide rim stroke keeps the circle, and IconStroke then draws a 1-wide outline down the
    // middle of that same path.
    cairo_stroke_preserve(cr);
    IconStroke(cr, 1.0);
    // Angle 0 points right, and angles grow clockwise because y grows downward. Every third tick
    // (i = 0, 3, 6, 9) starts at 0.7r instead of 0.8r, so the four quarter marks are longer, and
    // all ticks end at 0.88r. With r 17, quarter ticks span 11.9 to 14.96 and the others 13.6 to
    // 14.96.
    for (int i = 0; i < 12; ++i)
    {
        const double a = 2 * M_PI * i / 12;
        const double inner = i % 3 == 0 ? r * 0.7 : r * 0.8;
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + r * 0.88 * std::cos(a), cy + r * 0.88 * std::sin(a));
    }
    // All twelve ticks sit in one path and get a single stroke. Their round cap comes from the
    // IconStroke call above.
    SetColor(cr, Hex(0x30384A));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Both hands start at the centre and share one path: a long one straight up (0.62r) and a
    // short one to the right and slightly down.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.12);
    SetColor(cr, Hex(0x1A2030));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The red centre dot goes on last so it covers where the hands meet.
    cairo_arc(cr, cx, cy, 1.8, 0, 2 * M_PI);
    SetColor(cr, Hex(0xC02020));
    cairo_fill(cr);
}

// Round badge with a white plus. Each arm reaches 0.55r from the centre and is 0.38r wide, so with
// r 9 the arms reach 4.95 and are 3.42 wide; the round caps add half the width to each end.
void PlusBadge(cairo_t* cr, double cx, double cy, double r, Rgb fill)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRadial(cr, cx - r * 0.3, cy - r * 0.3, 1, cx, cy, r, {{0, Lighten(fill, 0.5)}, {1, fill}});
    cairo_fill_preserve(cr);
    IconStroke(cr, 1.4);
    cairo_move_to(cr, cx - r * 0.55, cy);
    cairo_line_to(cr, cx + r * 0.55, cy);
    cairo_move_to(cr, cx, cy - r * 0.55);
    cairo_line_to(cr, cx, cy + r * 0.55);
    SetColor(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, r * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Draws the arc from a0 to a1 as a 6.5-wide outline and then a 3.8-wide colour line on the same
// arc, which leaves 1.35 of outline showing on each side. Butt caps keep both strokes from running
// past a0 and a1; round caps would extend them by half their width.
void CurvedArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, Rgb color)
{
    cairo_arc(cr, cx, cy, r, a0, a1);
    SetColor(cr, Hex(0x10141E));
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    SetColor(cr, color);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke(cr);
    // Head at a1, pointing along the circle.
    const double hx = cx + r * std::cos(a1);
    const double hy = cy + r * std::sin(a1);
    // (tx, ty) is the tangent in the direction of growing angle and (nx, ny) the outward normal.
    // The tip therefore lies 7 units ahead of the arc end, and the base spans 6 units in and out
    // across the line. For a1 = 1.75π on radius 18 at (35, 35), the arc end is about (47.7, 22.3)
    // and the tip about (52.7, 27.2).
    const double tx = -std::sin(a1);
    const double ty = std::cos(a1);
    const double nx = std::cos(a1);
    const double ny = std::sin(a1);
    cairo_move_to(cr, hx + tx * 7, hy + ty * 7);
    cairo_line_to(cr, hx + nx * 6, hy + ny * 6);
    cairo_line_to(cr, hx - nx * 6, hy - ny * 6);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill_preserve(cr);
    IconStroke(cr, 1.3);
}

} // namespace

// The glassy bubble every artefact floats in.
void ArtefactBubbleBack(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // The SoftShadow circle has the same centre and radius 31 as the fill below, so the glow rings
    // the bubble. On the 70 × 70 picture this leaves a 4-unit margin.
    SoftShadow(
        canvas, [](cairo_t* c) { cairo_arc(c, 35, 35, 31, 0, 2 * M_PI); }, Hex(0xB8FFF4), 0.55, 5,
        0, 0);
    cairo_arc(cr, 35, 35, 31, 0, 2 * M_PI);
    // Alpha rises from 0.55 near the upper-left focal point to 0.85 at the edge, so the middle
    // lets more through and the rim reads as thicker glass.
    SetRadial(cr, 30, 28, 4, 35, 35, 31,
              {{0, Hex(0x2E6E8A), 0.55}, {0.75, Hex(0x1A4A6E), 0.62}, {1, Hex(0x7FE8F0), 0.85}});
    cairo_fill(cr);
}

// Only strokes, no fills, so anything painted earlier inside the circle stays visible through it.
void ArtefactBubbleFront(Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // Gold ring with a dark edge marks it as magic.
    cairo_arc(cr, 35, 35, 31.5, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2A1A04));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_arc(cr, 35, 35, 31.5, 0, 2 * M_PI);
    // The diagonal gradient puts the light gold at the upper left, where the light comes from.
    SetLinear(cr, 5, 5, 65, 65, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Glass reflections.
    cairo_arc(cr, 35, 35, 26, M_PI * 1.08, M_PI * 1.42);
    SetColor(cr, Rgb{1, 1, 1}, 0.75);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, 35, 35, 26, M_PI * 0.15, M_PI * 0.3);
    SetColor(cr, Rgb{1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Six arms, the first pointing straight down (π/2) and the rest every π/3. Each arm carries two
// pairs of side twigs, at half and at three quarters of its length, each 0.28r long and turned
// ±0.7 rad from the arm. Everything goes into one path with a single stroke at the end, and
// time_freeze calls it twice (wide dark, then thin white) to give the lines an outline.
void Snowflake(cairo_t* cr, double cx, double cy, double r, Rgb color, double width)
{
    for (int i = 0; i < 6; ++i)
    {
        const double a = M_PI / 2 + M_PI * i / 3;
        const double ex = cx + r * std::cos(a);
        const double ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (double t : {0.5, 0.75})
        {
            const double px = cx + r * t * std::cos(a);
            const double py = cy + r * t * std::sin(a);
            for (double s : {-1.0, 1.0})
            {
                const double b = a + s * 0.7;
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + r * 0.28 * std::cos(b), py + r * 0.28 * std::sin(b));
            }
        }
    }
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Picks the picture by exact string match. Any name not listed, the empty string included, falls
// through to the last branch. All branches draw in coordinates centred near (35, 35).
void DrawArtefactIcon(Canvas& canvas, const std::string& name)
{
    cairo_t* cr = canvas.Cr();
    if (name == "health_kit")
    {
        // The handle comes first, as a thick outline and then a thinner light stroke on the same
        // rounded rect. The box body drawn next starts at y 19 and covers its lower end.
        RoundedRect(cr, 28, 13, 14, 8, 3);
        IconStroke(cr, 4.5);
        RoundedRect(cr, 28, 13, 14, 8, 3);
        SetColor(cr, Hex(0xD8DCE0));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        RoundedRect(cr, 15, 19, 40, 32, 5);
        SetLinear(cr, 0, 19, 0, 51, {{0, Rgb{1, 1, 1}}, {1, Hex(0xC8D0D8)}});
        cairo_fill_preserve(cr);
        IconStroke(cr, 2);
        // Two overlapping rectangles filled together form the cross, 10 wide and 22 long around
        // (35, 35).
        cairo_rectangle(cr, 30, 24, 10, 22);
        cairo_rectangle(cr, 24, 30, 22, 10);
        SetColor(cr, Hex(0xE02028));
        cairo_fill(cr);
    }
    else if (name == "speed_up")
    {
        // Two identical chevrons 16 units apart. The speed_down version changes only the direction
        // and the colours.
        Chevron(cr, 35, 27, 17, 14, true, Hex(0xB8FF8A), Hex(0x1E9A2A));
        Chevron(cr, 35, 43, 17, 14, true, Hex(0xB8FF8A), Hex(0x1E9A2A));
    }
    else if (name == "speed_down")
    {
        Chevron(cr, 35, 27, 17, 14, false, Hex(0xFFD08A), Hex(0xD0481A));
        Chevron(cr, 35, 43, 17, 14, false, Hex(0xFFD08A), Hex(0xD0481A));
    }
    else if (name == "trash2zeve")
    {
        // Two arcs of 0.8π each, the second starting π after the first, so the pair looks the same
        // after a half turn about the coin. The coin is drawn last at radius 10, inside the
        // arrows' inner edge at about 14.75.
        CurvedArrow(cr, 35, 35, 18, M_PI * 0.95, M_PI * 1.75, Hex(0x5AD84A));
        CurvedArrow(cr, 35, 35, 18, M_PI * -0.05, M_PI * 0.75, Hex(0x5AD84A));
        DrawCoin(cr, 35, 35, 10);
    }
    else if (name == "zeve2jewel")
    {
        DrawCoin(cr, 20, 37, 10);
        // The shaft is a 6-wide outline and then a 3-wide white line. The head triangle starts at
        // x 38, over the shaft end, and points to 45.
        cairo_move_to(cr, 30, 37);
        cairo_line_to(cr, 40, 37);
        IconStroke(cr, 6);
        cairo_move_to(cr, 30, 37);
        cairo_line_to(cr, 40, 37);
        SetColor(cr, Rgb{1, 1, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 38, 31);
        cairo_line_to(cr, 45, 37);
        cairo_line_to(cr, 38, 43);
        cairo_close_path(cr);
        SetColor(cr, Rgb{1, 1, 1});
        cairo_fill_preserve(cr);
        IconStroke(cr, 1.2);
        DrawJewel(canvas, 2, 52, 37, 0.3, false);
    }
    else if (name == "time")
    {
        // The clock is shifted up and left of centre so the badge at (48, 48) overlaps its lower
        // right without hiding the hands.
        ClockFace(cr, 32, 33, 17, Hex(0x2E7AD0), Hex(0xDCEBFA));
        PlusBadge(cr, 48, 48, 9, Hex(0x22A83A));
    }
    else if (name == "magic_palka")
    {
        // The wand shaft is an 8-wide outline and a 5-wide body on the same line. The last
        // stretch, from (41, 30), is then repainted white as the tip, under the star.
        cairo_move_to(cr, 18, 53);
        cairo_line_to(cr, 46, 25);
        IconStroke(cr, 8);
        cairo_move_to(cr, 18, 53);
        cairo_line_to(cr, 46, 25);
        SetColor(cr, Hex(0x3A2A5A));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_move_to(cr, 41, 30);
        cairo_line_to(cr, 46, 25);
        SetColor(cr, Rgb{1, 1, 1});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        Star(cr, 49, 21, 10, 4, 5, -M_PI / 2);
        SetColor(cr, Hex(0xFFE040));
        cairo_fill_preserve(cr);
        IconStroke(cr, 1.2);
        Sparkle(cr, 30, 20, 5);
        Sparkle(cr, 56, 38, 4.5);
        Sparkle(cr, 40, 13, 3.5);
    }
    else if (name == "extra_line")
    {
        for (int i = 0; i < 3; ++i)
        {
            // The kind argument works out to i, so the three jewels are kinds 0, 1 and 2 at x 20,
            // 32 and 44.
            DrawJewel(canvas, i == 0 ? 0 : (i == 1 ? 1 : 2), 20 + i * 12, 44, 0.2, false);
        }
        PlusBadge(cr, 35, 24, 10, Hex(0x22A83A));
    }
    else if (name == "time_freeze")
    {
        ClockFace(cr, 35, 35, 19, Hex(0x6AB8E8), Hex(0xC8E8FF));
        // A translucent fill over the finished face tints it, ticks and hands included, before the
        // snowflake goes on top.
        cairo_arc(cr, 35, 35, 19, 0, 2 * M_PI);
        SetColor(cr, Hex(0xCFF4FF), 0.45);
        cairo_fill(cr);
        Snowflake(cr, 35, 35, 15, Hex(0x1A4A7A), 3.4);
        Snowflake(cr, 35, 35, 15, Rgb{1, 1, 1}, 1.6);
    }
    else // dynamit
    {
        // The stick is drawn in a frame moved to (34, 40) and turned by -0.5 rad, so its
        // coordinates are local and centred on the stick.
        cairo_save(cr);
        cairo_translate(cr, 34, 40);
        cairo_rotate(cr, -0.5);
        RoundedRect(cr, -9, -17, 18, 34, 3);
        SetLinear(cr, -9, 0, 9, 0, {{0, Hex(0x8A0E0E)}, {0.35, Hex(0xF04A3A)}, {1, Hex(0x6A0808)}});
        cairo_fill_preserve(cr);
        IconStroke(cr, 1.8);
        // Two dark bands 4 high, centred 8 above and 8 below the stick's middle.
        for (double y : {-8.0, 8.0})
        {
            cairo_rectangle(cr, -9, y - 2, 18, 4);
        }
        SetColor(cr, Hex(0x2A2A2A), 0.85);
        cairo_fill(cr);
        RoundedRect(cr, -9, -19, 18, 5, 2);
        SetColor(cr, Hex(0xE8D8B0));
        cairo_fill_preserve(cr);
        IconStroke(cr, 1.2);
        // The fuse curves from the cap's top centre to the local point (12, -30).
        cairo_move_to(cr, 0, -19);
        cairo_curve_to(cr, 3, -26, 10, -24, 12, -30);
        SetColor(cr, Hex(0x3A3024));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Spark at the end of the fuse.
        const double sx = 34 + 12 * std::cos(-0.5) + 30 * std::sin(-0.5);
        const double sy = 40 + 12 * std::sin(-0.5) - 30 * std::cos(-0.5);
        Star(cr, sx, sy, 9, 3.5, 6, 0.3);
        SetColor(cr, Hex(0xFFB020));
        cairo_fill(cr);
        Star(cr, sx, sy, 5, 2, 6, 0);
        SetColor(cr, Hex(0xFFF6B0));
        cairo_fill(cr);
    }
}

} // namespace AssetGen
