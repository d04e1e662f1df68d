// The two built-in hand cursors: the pointing hand and the dragging hand.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/hand_cursors.h"

#include <string_view>

namespace Lumo
{

namespace
{

// Both colours are fully opaque in ARGB: black for the outline, white for the fill.
constexpr std::uint32_t kOutline = 0xFF000000;
constexpr std::uint32_t kSkin = 0xFFFFFFFF;

// '#' outline, 'o' fill, anything else transparent; rows shorter than the
// cursor are transparent to the right, missing rows at the bottom likewise.
constexpr std::string_view kPointingHandRows[] = {
    "",
    "",
    "",
    "..........###",
    ".........#ooo#",
    ".........#ooo#",
    ".........#ooo#",
    ".........#ooo#",
    ".........#ooo###",
    ".........#ooo#oo###",
    ".........#ooo#oo#oo###",
    ".........#ooo#oo#oo#oo#",
    "......##.#ooooooooooooo#",
    ".....#oo##ooooooooooooo#",
    ".....#ooo#ooooooooooooo#",
    "......#oooooooooooooooo#",
    ".......#ooooooooooooooo#",
    ".......#oooooooooooooo#",
    "........#ooooooooooooo#",
    "........#oooooooooooo#",
    ".........#ooooooooooo#",
    ".........#ooooooooooo#",
    ".........#############",
};

constexpr std::string_view kDraggingHandRows[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "...........##.##.##",
    "..........#oo#oo#oo##",
    "..........#oo#oo#oo#o#",
    ".......##.#oooooooooo#",
    "......#oo##ooooooooooo#",
    "......#ooo#oooooooooooo#",
    ".......#oooooooooooooooo#",
    "........#ooooooooooooooo#",
    "........#oooooooooooooo#",
    ".........#ooooooooooooo#",
    ".........#oooooooooooo#",
    "..........#ooooooooooo#",
    "..........#############",
};

template <std::size_t RowCount>
CursorPicture Paint(const std::string_view (&rows)[RowCount], int hotX, int hotY)
{
    // Rows that do not fit fail at compile time; columns past the width are cut off at run time.
    static_assert(RowCount <= kHandCursorSize);
    CursorPicture picture;
    picture.hotX = hotX;
    picture.hotY = hotY;
    for (std::size_t y = 0; y < RowCount; ++y)
    {
        const std::string_view row = rows[y];
        for (std::size_t x = 0; x < row.size() && x < kHandCursorSize; ++x)
        {
            // Unwritten pixels keep the zero from the value-initialised array, which makes them
            // transparent; so do short rows and missing bottom rows.
            std::uint32_t pixel = 0;
            if (row[x] == '#')
            {
                pixel = kOutline;
            }
            else if (row[x] == 'o')
            {
                pixel = kSkin;
            }
            // Pixels are stored row-major. In the pointing hand, row 3 "..........###" puts
            // outline pixels at x 10 to 12, which are indices 106 to 108.
            picture.argb[y * kHandCursorSize + x] = pixel;
        }
    }
    return picture;
}

} // namespace

const CursorPicture& PointingHandCursor()
{
    // The picture is painted once, on first use; function-local static initialisation is
    // thread-safe, and the reference stays valid until the program ends. The hot spot (11, 4) is
    // the first fill pixel under the fingertip's outline.
    static const CursorPicture picture = Paint(kPointingHandRows, 11, 4);
    return picture;
}

const CursorPicture& DraggingHandCursor()
{
    // The hot spot (15, 10) falls on a fill pixel of the palm row "......#oo##ooooooooooo#".
    static const CursorPicture picture = Paint(kDraggingHandRows, 15, 10);
    return picture;
}

} // namespace Lumo
