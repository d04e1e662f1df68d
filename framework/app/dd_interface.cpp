// The display interface: the window's display, the screen image and presenting.
// SPDX-License-Identifier: MIT
#include "framework/app/internal/dd_interface.h"

#include <algorithm>

namespace Lumo
{

namespace
{

// What the window shows before anything has drawn: the deep sea, not a hole.
constexpr std::uint32_t kFirstFrameColor = 0xFF0A2438;

} // namespace

// The numeric result indexes the table directly, so the names' order alone ties each number to its
// name; -1 or 7 fall outside it and give "RESULT_UNKNOWN".
const char* DisplayResultName(int result)
{
    static const char* const kNames[] = {
        "RESULT_OK",
        "RESULT_FAIL",
        "RESULT_DD_CREATE_FAIL",
        "RESULT_SURFACE_FAIL",
        "RESULT_EXCLUSIVE_FAIL",
        "RESULT_DISPCHANGE_FAIL",
        "RESULT_INVALID_COLORDEPTH",
    };
    if (result < 0 || result >= static_cast<int>(std::size(kNames)))
    {
        return "RESULT_UNKNOWN";
    }
    return kNames[result];
}

// Worked cases: 0 gives 60 with usable false, 144 gives 100 with usable false, and 75 gives 75
// with usable true.
int EffectiveRefreshRate(int reportedHz, bool& usable)
{
    usable = reportedHz >= 60 && reportedHz <= 100;
    if (reportedHz < 60)
    {
        return 60;
    }
    return reportedHz > 100 ? 100 : reportedHz;
}

DDInterface::DDInterface(int width, int height)
    : width(width), height(height), screen(std::make_unique<DDImage>(this))
{
    screen->SetSurface(width, height);
    std::uint32_t* bits = screen->GetBits();
    // The sizes are multiplied as size_t, so a large width times height cannot overflow int before
    // the fill.
    std::fill(bits, bits + static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              kFirstFrameColor);
    // The pixels were written through the raw pointer, so the image is told they changed.
    screen->BitsChanged();
}

DDInterface::~DDInterface() = default;

DisplayResult DDInterface::Init(const std::string& title, bool fullScreen, bool accelerated,
                                const PixelRect& remembered)
{
    // Cleared first, so that the error text afterwards belongs to this call only.
    lastError.clear();
    return window.Create(title, width, height, fullScreen, accelerated, remembered, lastError);
}

DisplayResult DDInterface::SetFullScreen(bool fullScreen)
{
    lastError.clear();
    return window.SetFullScreen(fullScreen, lastError);
}

DisplayResult DDInterface::SetAccelerated(bool accelerated)
{
    lastError.clear();
    return window.SetAccelerated(accelerated, lastError);
}

bool DDInterface::FollowWindowFrame()
{
    std::uint64_t generation = 0;
    std::uint32_t* frame = window.LendFrame(generation);
    const std::uint32_t* drawnInto = screen->GetLentPixels();
    // Still drawing into the same lent frame of the same generation, so the picture drawn so far
    // is intact.
    if (drawnInto != nullptr && drawnInto == frame && generation == lentGeneration)
    {
        return true;
    }
    // The old loan is over, and its memory may be gone with its picture.
    const bool pictureLost = drawnInto != nullptr;
    // A new generation at the same address still ends the old loan.
    screen->ReturnLentPixels();
    if (frame != nullptr)
    {
        screen->DrawIntoLentPixels(frame);
        lentGeneration = generation;
    }
    // Moving from own memory to a first loan loses nothing, so only an ended loan reports false.
    return !pictureLost;
}

bool DDInterface::Present(const std::vector<PixelRect>& dirtyRects)
{
    return window.Present(screen->GetBits(), width, height, dirtyRects, lastError);
}

} // namespace Lumo
