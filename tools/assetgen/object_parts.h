// Pieces shared by the object pictures: the gold colours, sparkles, snowflakes,
// and the small pictures only the object generator itself places.
// SPDX-License-Identifier: MIT
#pragma once

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/draw.h"

#include <string>

namespace AssetGen
{

inline constexpr Rgb kGoldLight = Hex(0xFFF3B0);
inline constexpr Rgb kGold = Hex(0xF4BE3A);
inline constexpr Rgb kGoldDark = Hex(0xA86A0C);
inline constexpr Rgb kGoldRim = Hex(0x5C3806);

// A four-pointed glint of light centred at (x, y).
void Sparkle(cairo_t* cr, double x, double y, double size, double alpha = 0.95);
// A six-armed snowflake of radius r.
void Snowflake(cairo_t* cr, double cx, double cy, double r, Rgb color, double width);

// Artefacts: the glassy bubble behind and in front of the icon of artefact `name`.
void ArtefactBubbleBack(Canvas& canvas);
void DrawArtefactIcon(Canvas& canvas, const std::string& name);
void ArtefactBubbleFront(Canvas& canvas);

// Sea life: a bubble of diameter d, the fish strip and the snow tile.
void DrawBubble(Canvas& canvas, double d);
void DrawFish(Canvas& canvas);
void DrawSnow(Canvas& canvas);

// Markers: map waypoints (state 1..3, with or without a star), the panel's
// health icon and the stage verdict words.
void DrawWaypoint(Canvas& canvas, int state, bool star);
void DrawHealthIcon(Canvas& canvas);
void DrawVerdict(Canvas& canvas, const std::string& words, bool good);

} // namespace AssetGen
