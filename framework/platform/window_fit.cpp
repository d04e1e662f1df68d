// Where the picture lies in the window, the window's first size and its remembered place.
// SPDX-License-Identifier: MIT
#include "framework/platform/platform_window.h"

#include <algorithm>

namespace Lumo
{

namespace
{

// How much of a window must show on a display, at most its own size: enough
// to see it and to take it by its title bar.
constexpr int kVisibleWidth = 160;
constexpr int kVisibleHeight = 48;

// A whole-number scale this close below the fitting one is taken instead:
// a window a few pixels off a whole multiple keeps its crisp pixels.
constexpr int kCrispSlackPercent = 2;

// The first window's height stays within this share of the usable desktop.
constexpr int kFirstWindowHeightPercent = 85;

} // namespace

bool IsWindowPlaceOnScreen(const PixelRect& window, const std::vector<PixelRect>& displays)
{
    if (window.width <= 0 || window.height <= 0)
    {
        return false;
    }
    const long long needWidth = std::min(window.width, kVisibleWidth);
    const long long needHeight = std::min(window.height, kVisibleHeight);
    for (const PixelRect& display : displays)
    {
        const long long displayRight = static_cast<long long>(display.x) + display.width;
        const long long displayBottom = static_cast<long long>(display.y) + display.height;
        // The top edge carries the title bar: above the display it cannot be grabbed.
        if (window.y < display.y || window.y >= displayBottom)
        {
            continue;
        }
        const long long left = std::max<long long>(window.x, display.x);
        const long long right =
            std::min<long long>(static_cast<long long>(window.x) + window.width, displayRight);
        const long long bottom =
            std::min<long long>(static_cast<long long>(window.y) + window.height, displayBottom);
        if (right - left >= needWidth && bottom - window.y >= needHeight)
        {
            return true;
        }
    }
    return false;
}

PictureFit FitPicture(int appWidth, int appHeight, int outWidth, int outHeight)
{
    PictureFit fit;
    if (appWidth <= 0 || appHeight <= 0 || outWidth <= 0 || outHeight <= 0)
    {
        fit.rect = {0, 0, appWidth, appHeight};
        fit.wholeScale = 1;
        return fit;
    }
    // The fitting size keeps the picture's aspect: the full height, or the
    // full width when the output is too narrow for that.
    const long long widthAtFullHeight = static_cast<long long>(appWidth) * outHeight / appHeight;
    if (widthAtFullHeight <= outWidth)
    {
        fit.rect.width = static_cast<int>(widthAtFullHeight);
        fit.rect.height = outHeight;
    }
    else
    {
        fit.rect.width = outWidth;
        fit.rect.height = static_cast<int>(static_cast<long long>(appHeight) * outWidth / appWidth);
    }
    const int whole = std::min(outWidth / appWidth, outHeight / appHeight);
    if (whole >= 1 && static_cast<long long>(appWidth) * whole * 100 >=
                          static_cast<long long>(fit.rect.width) * (100 - kCrispSlackPercent))
    {
        fit.rect.width = appWidth * whole;
        fit.rect.height = appHeight * whole;
        fit.wholeScale = whole;
    }
    fit.rect.x = (outWidth - fit.rect.width) / 2;
    fit.rect.y = (outHeight - fit.rect.height) / 2;
    return fit;
}

int FirstWindowScaleQuarters(int appWidth, int appHeight, int usableWidth, int usableHeight)
{
    int quarters = 4;
    while (appWidth > 0 && appHeight > 0 &&
           static_cast<long long>(appHeight) * (quarters + 1) * 100 <=
               static_cast<long long>(usableHeight) * 4 * kFirstWindowHeightPercent &&
           static_cast<long long>(appWidth) * (quarters + 1) <=
               static_cast<long long>(usableWidth) * 4)
    {
        ++quarters;
    }
    return quarters;
}

PixelRect ChooseWindowPlace(int appWidth, int appHeight, const PixelRect& remembered,
                            const std::vector<DisplayArea>& displays)
{
    std::vector<PixelRect> bounds;
    for (const DisplayArea& display : displays)
    {
        bounds.push_back(display.bounds);
    }
    // The display the remembered place shows on, else the first one.
    const DisplayArea* home = displays.empty() ? nullptr : &displays.front();
    const bool placeGiven = remembered.x >= 0 && remembered.y >= 0;
    for (const DisplayArea& display : displays)
    {
        const PixelRect& b = display.bounds;
        if (placeGiven && remembered.x >= b.x && remembered.x < b.x + b.width &&
            remembered.y >= b.y && remembered.y < b.y + b.height)
        {
            home = &display;
            break;
        }
    }
    PixelRect place{kCentred, kCentred, appWidth, appHeight};
    const bool sizeGiven = remembered.width > 0 && remembered.height > 0;
    if (sizeGiven && home != nullptr && remembered.width <= home->usable.width &&
        remembered.height <= home->usable.height)
    {
        place.width = remembered.width;
        place.height = remembered.height;
    }
    else if (home != nullptr)
    {
        const int quarters =
            FirstWindowScaleQuarters(appWidth, appHeight, home->usable.width, home->usable.height);
        place.width = appWidth * quarters / 4;
        place.height = appHeight * quarters / 4;
    }
    if (placeGiven &&
        IsWindowPlaceOnScreen({remembered.x, remembered.y, place.width, place.height}, bounds))
    {
        place.x = remembered.x;
        place.y = remembered.y;
    }
    return place;
}

} // namespace Lumo
