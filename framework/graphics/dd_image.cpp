// DDImage: the software display surface, drawn through routines that rely on an opaque destination.
// SPDX-License-Identifier: MIT
#include "framework/graphics/dd_image.h"

#include "framework/graphics/internal/blit.h"

#include <cassert>
#include <cstring>

namespace Lumo
{

// Holds no pixels until Create or SetSurface gives it a size.
DDImage::DDImage(DDInterface* owner) : ddInterface(owner) {}

DDImage::DDImage(DDInterface* owner, int newWidth, int newHeight) : ddInterface(owner)
{
    Create(newWidth, newHeight);
}

// A copy is an ordinary image: it never shares or borrows the original's surface.
DDImage::DDImage(const DDImage& other) : MemoryImage(other), ddInterface(other.ddInterface) {}

DDImage::~DDImage() = default;

// True only when the picture has neither transparency nor partial alpha. That opaque destination
// is what the surface routines' blending relies on; any other picture takes the MemoryImage path
// for every drawing call below.
bool DDImage::UseSurfaceRoutines()
{
    return !HasTransparency() && !HasPartialAlpha();
}

namespace
{

// In the 0xAARRGGBB form this is alpha 255 with zero colour. ReturnLentPixels refills the picture
// with it, so the picture stays opaque.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

// Builds the target for this picture's own bits with the last argument true, as DrawOnSurface does
// for the blits.
BlitDetail::Target SurfaceTarget(std::uint32_t* pixels, int width, int height)
{
    return BlitDetail::MakeTarget(pixels, width, height, true);
}

} // namespace

// Any mode other than Additive is drawn as Normal.
void DDImage::FillRect(const Rect& rect, const Color& color, DrawMode mode)
{
    if (!UseSurfaceRoutines())
    {
        MemoryImage::FillRect(rect, color, mode);
        return;
    }
    if (mode == DrawMode::Additive)
    {
        AdditiveFillRect(rect, color);
    }
    else
    {
        NormalFillRect(rect, color);
    }
}

void DDImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                       DrawMode mode)
{
    if (!UseSurfaceRoutines())
    {
        MemoryImage::DrawLine(startX, startY, endX, endY, color, mode);
        return;
    }
    if (mode == DrawMode::Additive)
    {
        AdditiveDrawLine(startX, startY, endX, endY, color);
    }
    else
    {
        NormalDrawLine(startX, startY, endX, endY, color);
    }
}

void DDImage::DrawLineAA(double startX, double startY, double endX, double endY,
                         const Color& color, DrawMode mode)
{
    // Only Normal mode has an anti-aliased surface routine; an additive anti-aliased line falls
    // back even on an opaque picture.
    if (!UseSurfaceRoutines() || mode != DrawMode::Normal)
    {
        MemoryImage::DrawLineAA(startX, startY, endX, endY, color, mode);
        return;
    }
    NormalDrawLineAA(startX, startY, endX, endY, color);
}

void DDImage::Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                  DrawMode mode)
{
    // Drawing a picture onto itself goes through MemoryImage; the surface path never reads from
    // the picture it is writing, and DrawOnSurface refuses that case too.
    if (!UseSurfaceRoutines() || source == this)
    {
        MemoryImage::Blt(source, x, y, sourceRect, color, mode);
        return;
    }
    if (mode == DrawMode::Additive)
    {
        AdditiveBlt(source, x, y, sourceRect, color);
    }
    else
    {
        NormalBlt(source, x, y, sourceRect, color);
    }
}

void DDImage::BltMirror(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                        DrawMode mode)
{
    if (!UseSurfaceRoutines() || source == this)
    {
        MemoryImage::BltMirror(source, x, y, sourceRect, color, mode);
        return;
    }
    if (mode == DrawMode::Additive)
    {
        AdditiveBltMirror(source, x, y, sourceRect, color);
    }
    else
    {
        NormalBltMirror(source, x, y, sourceRect, color);
    }
}

// Stretched and turned images have no surface routine of their own; on an
// opaque picture they still use the opaque-destination blending.
template <typename Routine> void DDImage::DrawOnSurface(Image* source, Routine routine)
{
    // Draws nothing when the source is not a MemoryImage, when it is this picture, or when the
    // lock fails; none of these cases reports an error.
    auto* from = dynamic_cast<MemoryImage*>(source);
    if (from != nullptr && from != this && LockSurface())
    {
        // The target covers this picture's full width and height. The lock is held only around the
        // routine, so the last unlock publishes the result.
        routine(BlitDetail::MakeTarget(GetBits(), width, height, true), *from);
        UnlockSurface();
    }
}

void DDImage::BltRotated(Image* source, float x, float y, const Rect& sourceRect,
                         const Rect& clipRect, const Color& color, DrawMode mode, double angle,
                         float centerX, float centerY)
{
    if (!UseSurfaceRoutines() || source == this)
    {
        MemoryImage::BltRotated(source, x, y, sourceRect, clipRect, color, mode, angle, centerX,
                                centerY);
        return;
    }
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::RotatedBlit(target, from, x, y, sourceRect, clipRect, color,
                                              mode, angle, centerX, centerY);
                  });
}

void DDImage::StretchBlt(Image* source, const Rect& destRect, const Rect& sourceRect,
                         const Rect& clipRect, const Color& color, DrawMode mode,
                         bool fastStretch)
{
    if (!UseSurfaceRoutines() || source == this)
    {
        MemoryImage::StretchBlt(source, destRect, sourceRect, clipRect, color, mode, fastStretch);
        return;
    }
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::StretchBlit(target, from, destRect, sourceRect, clipRect, color,
                                              mode, fastStretch, false);
                  });
}

void DDImage::StretchBltMirror(Image* source, const Rect& destRect, const Rect& sourceRect,
                               const Rect& clipRect, const Color& color, DrawMode mode,
                               bool fastStretch)
{
    if (!UseSurfaceRoutines() || source == this)
    {
        MemoryImage::StretchBltMirror(source, destRect, sourceRect, clipRect, color, mode,
                                      fastStretch);
        return;
    }
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::StretchBlit(target, from, destRect, sourceRect, clipRect, color,
                                              mode, fastStretch, true);
                  });
}

// Nothing here reallocates or redraws; only the lost flag is cleared.
void DDImage::ReInit()
{
    // The software surface is the bits themselves: nothing was lost.
    surfaceLost = false;
}

void DDImage::DeleteExtraBuffers()
{
    MemoryImage::DeleteExtraBuffers();
}

// 0 turns the wish for a surface off, and any other value turns it on.
void DDImage::SetSurfaceMode(int mode)
{
    wantSurface = mode != 0;
}

// No separate memory is made: the surface counts as present as soon as the picture has bits, and
// generation fails for a picture with no bits yet.
bool DDImage::GenerateSurface()
{
    if (GetBits() == nullptr)
    {
        return false;
    }
    hasSurface = true;
    surfaceLost = false;
    return true;
}

// --- Surface routines: the destination is opaque, so the blend weight is the
// source alpha itself and the destination alpha stays 255.

void DDImage::NormalFillRect(const Rect& rect, const Color& color)
{
    if (LockSurface())
    {
        BlitDetail::FillRect(SurfaceTarget(GetBits(), width, height), rect, color,
                             DrawMode::Normal);
        UnlockSurface();
    }
}

void DDImage::AdditiveFillRect(const Rect& rect, const Color& color)
{
    if (LockSurface())
    {
        BlitDetail::FillRect(SurfaceTarget(GetBits(), width, height), rect, color,
                             DrawMode::Additive);
        UnlockSurface();
    }
}

void DDImage::NormalBlt(Image* source, int x, int y, const Rect& sourceRect, const Color& color)
{
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::Blit(target, from, x, y, sourceRect, color, DrawMode::Normal, false);
                  });
}

void DDImage::AdditiveBlt(Image* source, int x, int y, const Rect& sourceRect,
                          const Color& color)
{
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::Blit(target, from, x, y, sourceRect, color, DrawMode::Additive, false);
                  });
}

void DDImage::NormalDrawLine(double startX, double startY, double endX, double endY,
                             const Color& color)
{
    if (LockSurface())
    {
        BlitDetail::DrawLine(SurfaceTarget(GetBits(), width, height), startX, startY, endX, endY,
                             color, DrawMode::Normal);
        UnlockSurface();
    }
}

void DDImage::AdditiveDrawLine(double startX, double startY, double endX, double endY,
                               const Color& color)
{
    if (LockSurface())
    {
        BlitDetail::DrawLine(SurfaceTarget(GetBits(), width, height), startX, startY, endX, endY,
                             color, DrawMode::Additive);
        UnlockSurface();
    }
}

void DDImage::NormalDrawLineAA(double startX, double startY, double endX, double endY,
                               const Color& color)
{
    if (LockSurface())
    {
        BlitDetail::DrawLineAA(SurfaceTarget(GetBits(), width, height), startX, startY, endX,
                               endY, color, DrawMode::Normal);
        UnlockSurface();
    }
}

void DDImage::NormalBltMirror(Image* source, int x, int y, const Rect& sourceRect,
                              const Color& color)
{
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::Blit(target, from, x, y, sourceRect, color, DrawMode::Normal, true);
                  });
}

void DDImage::AdditiveBltMirror(Image* source, int x, int y, const Rect& sourceRect,
                                const Color& color)
{
    DrawOnSurface(source,
                  [&](const BlitDetail::Target& target, MemoryImage& from)
                  {
                      BlitDetail::Blit(target, from, x, y, sourceRect, color, DrawMode::Additive, true);
                  });
}

// The surface is generated lazily on the first lock. lockCount counts nested locks, so each
// successful lock must be paired with one UnlockSurface.
bool DDImage::LockSurface()
{
    if (!hasSurface && !GenerateSurface())
    {
        return false;
    }
    ++lockCount;
    return true;
}

void DDImage::UnlockSurface()
{
    // Only the unlock that brings the count to zero publishes; an unlock with no lock held is
    // ignored.
    if (lockCount > 0 && --lockCount == 0)
    {
        // The last unlock publishes what was drawn: the derived data is stale.
        // The flags are not: the surface routines only ever draw on an opaque
        // picture, and nothing they draw makes a pixel less than opaque.
        const bool flagsKnown = !bitsChangedFlag;
        BitsChanged();
        // Puts bitsChangedFlag back to the value it had before BitsChanged: false before stays
        // false, and true stays true.
        bitsChangedFlag = !flagsKnown;
    }
}

// Copies the current picture into the caller's memory, then lends the bits to that memory, so
// later drawing lands there directly. pixels must hold width*height values. A null pointer, an
// empty picture, or memory already in use does nothing.
void DDImage::DrawIntoLentPixels(std::uint32_t* pixels)
{
    assert(lockCount == 0 && "the screen changes memory between draws, never during one");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels == nullptr || count == 0 || pixels == bits.data())
    {
        return;
    }
    const std::uint32_t* picture = GetBits();
    if (picture != nullptr)
    {
        // The copy happens before lending, so the borrowed memory starts out showing the current
        // picture rather than whatever it held.
        std::memcpy(pixels, picture, count * sizeof(std::uint32_t));
    }
    bits.Lend(pixels, count);
    // Extra buffers and derived data are dropped because the picture now lives in different
    // memory.
    DeleteExtraBuffers();
    BitsChanged();
}

// Does nothing unless the bits are lent. Otherwise the picture gets its own memory of the same
// size, filled with opaque black; what was drawn into the lent memory is not copied back.
void DDImage::ReturnLentPixels()
{
    assert(lockCount == 0 && "the screen changes memory between draws, never during one");
    if (!bits.IsLent())
    {
        return;
    }
    bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaqueBlack);
    DeleteExtraBuffers();
    BitsChanged();
}

void DDImage::SetSurface(int surfaceWidth, int surfaceHeight)
{
    Create(surfaceWidth, surfaceHeight);
    // The screen shows no transparency: everything drawn lands on an opaque picture.
    FillRect(Rect(0, 0, width, height), Color::Black(), DrawMode::Normal);
    // The black fill above leaves no transparent pixel, which keeps UseSurfaceRoutines true for
    // the screen.
    SetImageMode(false, false);
    surfaceBorrowed = true;
    // The surface exists only when Create produced bits; a zero size leaves hasSurface false, and
    // the next LockSurface then fails.
    hasSurface = GetBits() != nullptr;
}

} // namespace Lumo
