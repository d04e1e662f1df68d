// Value types of the visual objects: point, size, rect and colour.
// SPDX-License-Identifier: MIT
//
// Rules of these types:
// - A VOPoint is a screen or parent-relative position in pixels.
// - A VOSize is unsigned; a VORect keeps its width and height in 16 bits, as
//   every object of the scene fits a screen.
// - A VOColor has no alpha: everything the library fills, outlines or writes
//   in a colour is opaque.
// - Plain values: any thread may use them.
#pragma once

#include <cstdint>

namespace ControlLibrary
{

struct VOPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr VOPoint() = default;
    constexpr VOPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    friend constexpr bool operator==(const VOPoint&, const VOPoint&) = default;
};

struct VOSize
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    constexpr VOSize() = default;
    constexpr VOSize(std::uint32_t w, std::uint32_t h) : width(w), height(h) {}
    friend constexpr bool operator==(const VOSize&, const VOSize&) = default;
};

struct VORect
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    constexpr VORect() = default;
    constexpr VORect(std::int32_t rx, std::int32_t ry, int w, int h)
        : x(rx), y(ry), width(static_cast<std::int16_t>(w)), height(static_cast<std::int16_t>(h))
    {
    }
    [[nodiscard]] constexpr bool IsEmpty() const { return width < 1 || height < 1; }
    friend constexpr bool operator==(const VORect&, const VORect&) = default;
};

struct VOColor
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr VOColor() = default;
    constexpr VOColor(int r, int g, int b)
        : red(static_cast<std::uint8_t>(r)), green(static_cast<std::uint8_t>(g)),
          blue(static_cast<std::uint8_t>(b))
    {
    }
    friend constexpr bool operator==(const VOColor&, const VOColor&) = default;
};

} // namespace ControlLibrary
