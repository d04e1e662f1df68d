// The six jewel cuts: outline, facets, glow.
// SPDX-License-Identifier: MIT
//
// Light comes from the upper left everywhere. Objects have a dark rim so that
// they stand out from the water at 70 × 70 and still read at 30 × 30.
#include "tools/assetgen/art_objects.h"

#include <cmath>
#include <vector>

namespace AssetGen
{

namespace
{

struct Pt
{
    double x;
    double y;
};

// Unit direction of the light (upper left).
constexpr double kLightX = -0.6;
constexpr double kLightY = -0.8;

void PathFrom(cairo_t* cr, const std::vector<Pt>& pts)
{
    cairo_new_sub_path(cr);
    for (const Pt& p : pts)
    {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// The outline of each jewel cut, as a polygon around (0, 0) of radius ~1.
std::vector<Pt> JewelOutline(int colour)
{
    std::vector<Pt> pts;
    switch (colour)
    {
    case 0: // round brilliant
        for (int i = 0; i < 14; ++i)
        {
            const double a = -M_PI / 2 + 2 * M_PI * i / 14;
            pts.push_back({std::cos(a), std::sin(a)});
        }
        break;
    case 1: // square emerald cut
    {
        const double a = 0.86;
        const double c = 0.26;
        pts = {{-a + c, -a}, {a - c, -a}, {a, -a + c}, {a, a - c},
               {a - c, a},   {-a + c, a}, {-a, a - c}, {-a, -a + c}};
        break;
    }
    case 2: // drop, point up
        for (int i = 0; i < 16; ++i)
        {
            const double t = 2 * M_PI * i / 16;
            pts.push_back({0.95 * std::sin(t) * std::sin(t / 2), -1.0 * std::cos(t) + 0.12});
        }
        break;
    case 3: // five-pointed star
        for (int i = 0; i < 10; ++i)
        {
            const double a = -M_PI / 2 + M_PI * i / 5;
            const double r = (i % 2 == 0) ? 1.08 : 0.5;
            pts.push_back({r * std::cos(a), r * std::sin(a) + 0.08});
        }
        break;
    case 4: // heart
        for (int i = 0; i < 20; ++i)
        {
            const double t = 2 * M_PI * i / 20;
            const double x = 16 * std::pow(std::sin(t), 3);
            const double y =
                -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
            pts.push_back({x / 16.5, (y + 3) / 16.5});
        }
        break;
    default: // hexagon, flat top
        for (int i = 0; i < 6; ++i)
        {
            const double a = 2 * M_PI * i / 6;
            pts.push_back({0.98 * std::cos(a), 0.98 * std::sin(a)});
        }
        break;
    }
    return pts;
}

} // namespace

Palette JewelPalette(int colour)
{
    switch (colour)
    {
    case 0:
        return {Hex(0xFF9AA4), Hex(0xE3223E), Hex(0x6E0716)};
    case 1:
        return {Hex(0xA8F5B0), Hex(0x1FB04C), Hex(0x0A4E20)};
    case 2:
        return {Hex(0xA6C6FF), Hex(0x2C62EA), Hex(0x0C2470)};
    case 3: // lemon, cool and clear beside the warm orange-yellow of gold
        return {Hex(0xFAFFD8), Hex(0xE2EE2A), Hex(0x5E6A00)};
    case 4:
        return {Hex(0xFFA6EE), Hex(0xD42AB4), Hex(0x640856)};
    default:
        return {Hex(0xD4FFFF), Hex(0x30D2DC), Hex(0x0A5E70)};
    }
}

void DrawJewel(Canvas& canvas, int colour, double cx, double cy, double scale, bool glow)
{
    cairo_t* cr = canvas.Cr();
    const Palette pal = JewelPalette(colour);
    const double r = 29.0 * scale;
    std::vector<Pt> outer;
    for (const Pt& p : JewelOutline(colour))
    {
        outer.push_back({cx + p.x * r, cy + p.y * r});
    }
    // The table (top facet) sits a little towards the light.
    const double tableScale = colour == 3 ? 0.52 : 0.56;
    const Pt tableCentre{cx - 0.06 * r, cy - 0.06 * r + (colour == 3 ? 0.05 * r : 0.0)};
    std::vector<Pt> inner;
    for (const Pt& p : outer)
    {
        inner.push_back(
            {tableCentre.x + (p.x - cx) * tableScale, tableCentre.y + (p.y - cy) * tableScale});
    }
    if (glow)
    {
        SoftShadow(
            canvas, [&](cairo_t* c) { PathFrom(c, outer); }, pal.light, 0.75, 7 * scale, 0, 0);
        SoftShadow(
            canvas, [&](cairo_t* c) { PathFrom(c, outer); }, Hex(0x000814), 0.45, 3 * scale,
            1.5 * scale, 2.5 * scale);
    }
    // Crown facets between the outline and the table, shaded by their facing.
    const size_t n = outer.size();
    for (size_t i = 0; i < n; ++i)
    {
        const size_t j = (i + 1) % n;
        const double mx = (outer[i].x + outer[j].x) / 2 - cx;
        const double my = (outer[i].y + outer[j].y) / 2 - cy;
        const double len = std::hypot(mx, my);
        const double facing = len > 0 ? (mx * kLightX + my * kLightY) / len : 0;
        const double t = 0.5 + 0.5 * facing;
        const Rgb c =
            t > 0.5 ? Mix(pal.base, pal.light, (t - 0.5) * 1.6) : Mix(pal.dark, pal.base, t * 2.0);
        cairo_move_to(cr, outer[i].x, outer[i].y);
        cairo_line_to(cr, outer[j].x, outer[j].y);
        cairo_line_to(cr, inner[j].x, inner[j].y);
        cairo_line_to(cr, inner[i].x, inner[i].y);
        cairo_close_path(cr);
        SetColor(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6 * scale);
        cairo_stroke(cr);
    }
    // Table with a soft gradient and a secondary star of facets.
    PathFrom(cr, inner);
    SetLinear(cr, tableCentre.x - r * 0.5, tableCentre.y - r * 0.5, tableCentre.x + r * 0.5,
              tableCentre.y + r * 0.5,
              {{0, Lighten(pal.light, 0.35)}, {0.45, pal.light}, {1, pal.base}});
    cairo_fill(cr);
    for (size_t i = 0; i < n; i += 2)
    {
        cairo_move_to(cr, tableCentre.x, tableCentre.y);
        cairo_line_to(cr, inner[i].x, inner[i].y);
    }
    SetColor(cr, Rgb{1, 1, 1}, 0.28);
    cairo_set_line_width(cr, 0.8 * scale);
    cairo_stroke(cr);
    // Facet edges catch the light.
    for (size_t i = 0; i < n; ++i)
    {
        cairo_move_to(cr, outer[i].x, outer[i].y);
        cairo_line_to(cr, inner[i].x, inner[i].y);
    }
    PathFrom(cr, inner);
    SetColor(cr, Rgb{1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 0.9 * scale);
    cairo_stroke(cr);
    // Dark rim.
    PathFrom(cr, outer);
    SetColor(cr, Darken(pal.dark, 0.45));
    cairo_set_line_width(cr, 2.2 * scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Glint and sparkle.
    Ellipse(cr, cx - 0.3 * r, cy - 0.34 * r, 0.2 * r, 0.11 * r);
    SetColor(cr, Rgb{1, 1, 1}, 0.85);
    cairo_fill(cr);
    Star(cr, cx - 0.42 * r, cy - 0.42 * r, 0.36 * r, 0.07 * r, 4, 0);
    SetColor(cr, Rgb{1, 1, 1}, 0.95);
    cairo_fill(cr);
}

} // namespace AssetGen
