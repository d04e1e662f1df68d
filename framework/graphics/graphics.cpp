// Graphics: the drawing context, its state stack, clipping and the text and nine-part helpers.
// SPDX-License-Identifier: MIT
#include "framework/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/graphics/memory_image.h"

namespace Lumo
{

namespace
{

// What a context with no destination draws into: no pixels, so its clip is
// empty and every draw request stops before touching it.
Image* EmptyImage()
{
    // One default-constructed MemoryImage is shared by every context built without a destination;
    // as a function-local static it is made on first use and kept until the program exits.
    static MemoryImage empty;
    return &empty;
}

// Turns one hex digit of a colour code into 0 to 15, in either case. For example, 'b' gives 11 and
// 'F' gives 15.
int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    return 0; // anything else counts as 0
}

// Length in characters of one colour code: "^", six digits and one closing character.
constexpr std::size_t kColorCodeLength = 8;

} // namespace

Graphics::Graphics(Image* destination)
{
    // A null destination is replaced by the shared empty image, so destImage is never null after
    // construction and the draws below need no null check. The clip starts as the whole
    // destination.
    destImage = destination != nullptr ? destination : EmptyImage();
    clipRect = Rect(0, 0, destImage->GetWidth(), destImage->GetHeight());
}

// Copies only the GraphicsState part. The saved-state stack starts empty, so a copy cannot
// PopState back into states the original pushed.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics& Graphics::operator=(const Graphics& other)
{
    if (this != &other)
    {
        // Assigns the state part and then drops this context's saved states, so the stack only
        // ever holds this context's own pushes. Self-assignment is skipped so that it does not
        // wipe the stack.
        static_cast<GraphicsState&>(*this) = other;
        stateStack.clear();
    }
    return *this;
}

Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::Create() const
{
    // Returns a heap copy owned by the caller. It has the same state and an empty stack, as the
    // copy constructor gives.
    return std::make_unique<Graphics>(*this);
}

void Graphics::PushState()
{
    // Saves a copy of the whole state, which PopState restores later. Each Graphics copy has its
    // own stack, so pushes and pops must be paired on the same context.
    stateStack.push_back(static_cast<const GraphicsState&>(*this));
}

void Graphics::PopState()
{
    // Popping with nothing saved leaves the state unchanged instead of failing.
    if (stateStack.empty())
    {
        return;
    }
    static_cast<GraphicsState&>(*this) = stateStack.back();
    stateStack.pop_back();
}

void Graphics::SetScale(float newScaleX, float newScaleY, float originX, float originY)
{
    // Only records the scale and its origin. Among the drawing calls in this file, only DrawImage
    // with a position and source rect reads them, so fills, lines, text and stretched, fractional
    // or rotated images ignore scale.
    scaleX = newScaleX;
    scaleY = newScaleY;
    scaleOrigX = originX;
    scaleOrigY = originY;
}

void Graphics::Translate(int dx, int dy)
{
    // Translation accumulates across calls and is stored as float, so fractions from TranslateF
    // are kept. It is added to each coordinate before ToPixel.
    transX += static_cast<float>(dx);
    transY += static_cast<float>(dy);
}

void Graphics::TranslateF(float dx, float dy)
{
    transX += dx;
    transY += dy;
}

namespace
{

Rect NonNegative(Rect rect)
{
    // A clip that misses its target ends up empty rather than with a negative size, in case the
    // intersection comes back with one.
    rect.width = std::max(rect.width, 0);
    rect.height = std::max(rect.height, 0);
    return rect;
}

} // namespace

void Graphics::ClipRect(int x, int y, int width, int height)
{
    // Narrows the current clip. The rectangle is moved by the translation and intersected with the
    // existing clip, so nested calls can only shrink it.
    const Rect wanted(ToPixel(static_cast<float>(x) + transX),
                      ToPixel(static_cast<float>(y) + transY), width, height);
    clipRect = NonNegative(clipRect.Intersection(wanted));
}

void Graphics::SetClipRect(int x, int y, int width, int height)
{
    // Unlike ClipRect, this replaces the clip. The old clip is ignored and only the destination's
    // bounds limit the new one, so this can widen a clip that was narrowed earlier.
    const Rect wanted(ToPixel(static_cast<float>(x) + transX),
                      ToPixel(static_cast<float>(y) + transY), width, height);
    clipRect =
        NonNegative(wanted.Intersection(Rect(0, 0, destImage->GetWidth(), destImage->GetHeight())));
}

void Graphics::ClearClipRect()
{
    // Resets the clip to the whole destination and leaves the translation as it is.
    clipRect = Rect(0, 0, destImage->GetWidth(), destImage->GetHeight());
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    // A fully transparent colour draws nothing, whatever the draw mode.
    if (color.alpha == 0)
    {
        return;
    }
    const Rect area = Rect(ToPixel(static_cast<float>(x) + transX),
                           ToPixel(static_cast<float>(y) + transY), width, height)
                          .Intersection(clipRect);
    // Clipping is done here, so the image only ever receives a non-empty rect that lies inside the
    // clip.
    if (!area.IsEmpty())
    {
        destImage->FillRect(area, color, drawMode);
    }
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (color.alpha == 0 || width < 0 || height < 0)
    {
        return;
    }
    // The outline covers width+1 by height+1 pixels, because both the edge at x and the edge at
    // x+width are drawn.
    const Rect outline(ToPixel(static_cast<float>(x) + transX),
                       ToPixel(static_cast<float>(y) + transY), width + 1, height + 1);
    // When the whole outline lies inside the clip, the image draws it in one call. Otherwise it is
    // built from clipped one-pixel fills.
    if (clipRect.Intersection(outline) == outline)
    {
        destImage->DrawRect(Rect(outline.x, outline.y, width, height), color, drawMode);
        return;
    }
    // FillRect applies the translation and clip itself, so the untranslated x and y are passed.
    // The top and bottom rows are width+1 long, and the side columns cover only the height-1 rows
    // between them, so no corner pixel is filled twice. For width 4 and height 3, the rows are 5
    // pixels at y and y+3, and the columns run from y+1 to y+2.
    FillRect(x, y, width + 1, 1);
    FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    FillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::ClearRect(int x, int y, int width, int height)
{
    // Clipped the same way as FillRect; colour and draw mode play no part.
    const Rect area = Rect(ToPixel(static_cast<float>(x) + transX),
                           ToPixel(static_cast<float>(y) + transY), width, height)
                          .Intersection(clipRect);
    if (!area.IsEmpty())
    {
        destImage->ClearRect(area);
    }
}

namespace
{

// Clips the segment to the columns [low, high] of one axis (`along` is that
// axis, `across` the other); false when it lies wholly outside.
bool ClipAxis(double& along1, double& across1, double& along2, double& across2, double low,
              double end)
{
    // Orders the endpoints so that along1 <= along2, swapping the across values with them so the
    // segment stays the same. As a result, the line handed on may run in the opposite direction to
    // the one requested.
    if (along1 > along2)
    {
        std::swap(along1, along2);
        std::swap(across1, across2);
    }
    // The start lies before low, so it is moved to low and across slides along the slope. For
    // example, from (-10,0) to (10,20) with low 0, across1 becomes 0 + 20*10/20 = 10.
    if (along1 < low)
    {
        if (along2 < low)
        {
            return false;
        }
        // To get here, along1 < low <= along2, so the divisor is positive.
        across1 += (across2 - across1) * (low - along1) / (along2 - along1);
        along1 = low;
    }
    // end is exclusive, so an endpoint at or past it is pulled back to end-1, the last column
    // inside. For example, from (0,0) to (20,20) with end 10, along2 becomes 9 and across2 becomes
    // 0 + 20*9/20 = 9.
    if (along2 >= end)
    {
        if (along1 >= end)
        {
            return false;
        }
        const double last = end - 1;
        across2 = across1 + (across2 - across1) * (last - along1) / (along2 - along1);
        along2 = last;
    }
    return true;
}

// Line clipping against the clip rect's columns and rows, x first, then y.
bool ClipLine(const Rect& clip, double& x1, double& y1, double& x2, double& y2)
{
    // An empty clip draws no line at all.
    if (clip.IsEmpty())
    {
        return false;
    }
    // Clips x first, then y on the already clipped points, with the axes swapped by passing y as
    // along. The y pass only moves endpoints inward along a segment already inside the columns, so
    // both bounds hold afterwards.
    return ClipAxis(x1, y1, x2, y2, clip.x, static_cast<double>(clip.x) + clip.width) &&
           ClipAxis(y1, x1, y2, x2, clip.y, static_cast<double>(clip.y) + clip.height);
}

} // namespace

void Graphics::DrawLine(int startX, int startY, int endX, int endY)
{
    // Coordinates stay in double with the translation added and no ToPixel, so clipping keeps
    // fractions and the image receives the clipped doubles.
    double x1 = startX + static_cast<double>(transX);
    double y1 = startY + static_cast<double>(transY);
    double x2 = endX + static_cast<double>(transX);
    double y2 = endY + static_cast<double>(transY);
    if (ClipLine(clipRect, x1, y1, x2, y2))
    {
        destImage->DrawLine(x1, y1, x2, y2, color, drawMode);
    }
}

void Graphics::DrawLineAA(int startX, int startY, int endX, int endY)
{
    double x1 = startX + static_cast<double>(transX);
    double y1 = startY + static_cast<double>(transY);
    double x2 = endX + static_cast<double>(transX);
    double y2 = endY + static_cast<double>(transY);
    // Uses the same clipping as DrawLine; the image then draws the antialiased version.
    if (ClipLine(clipRect, x1, y1, x2, y2))
    {
        destImage->DrawLineAA(x1, y1, x2, y2, color, drawMode);
    }
}

bool Graphics::PolyFill(const Point* vertices, int count)
{
    // Fewer than three vertices make no area, so false is returned and nothing is drawn. Otherwise
    // the image's result is returned.
    if (vertices == nullptr || count < 3)
    {
        return false;
    }
    // The vertices are copied so that the translation does not move the caller's array.
    std::vector<Point> moved(vertices, vertices + count);
    for (Point& point : moved)
    {
        point.x = ToPixel(static_cast<float>(point.x) + transX);
        point.y = ToPixel(static_cast<float>(point.y) + transY);
    }
    return destImage->PolyFill(moved.data(), count, clipRect, color, drawMode);
}

void Graphics::DrawImage(Image* image, int x, int y)
{
    if (image != nullptr)
    {
        DrawImage(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& sourceRect)
{
    // A source rect that reaches outside the image is rejected whole rather than trimmed.
    if (image == nullptr || sourceRect.x < 0 || sourceRect.y < 0 ||
        sourceRect.x + sourceRect.width > image->GetWidth() ||
        sourceRect.y + sourceRect.height > image->GetHeight())
    {
        return;
    }
    const float positionX = transX + static_cast<float>(x);
    const float positionY = transY + static_cast<float>(y);
    // With any scale set, the position's offset from the scale origin is scaled and floored, and
    // the size is scaled and rounded up. StretchBlt then clips. For example, with scale 2 about
    // origin 100, a pixel position of 110 gives floor(10*2)+100 = 120, and a width of 15 gives
    // ceil(30) = 30.
    if (scaleX != 1.0f || scaleY != 1.0f)
    {
        const Rect destRect(
            ToPixel(std::floor((static_cast<float>(ToPixel(positionX)) - scaleOrigX) * scaleX) + scaleOrigX),
            ToPixel(std::floor((static_cast<float>(ToPixel(positionY)) - scaleOrigY) * scaleY) + scaleOrigY),
            ToPixel(std::ceil(static_cast<float>(sourceRect.width) * scaleX)),
            ToPixel(std::ceil(static_cast<float>(sourceRect.height) * scaleY)));
        destImage->StretchBlt(image, destRect, sourceRect, clipRect, BlitColor(), drawMode,
                              fastStretch);
        return;
    }
    // Unscaled, the placement is clipped here, and the source rect is shifted by what the clip cut
    // off on the left and top. For example, placed at x = -5 with width 20 and a clip from 0, the
    // visible width is 15 and the source x grows by 5.
    const Rect placed(ToPixel(positionX), ToPixel(positionY), sourceRect.width,
                      sourceRect.height);
    const Rect visible = placed.Intersection(clipRect);
    if (visible.IsEmpty())
    {
        return;
    }
    const Rect visibleSource(sourceRect.x + visible.x - placed.x,
                             sourceRect.y + visible.y - placed.y, visible.width, visible.height);
    destImage->Blt(image, visible.x, visible.y, visibleSource, BlitColor(), drawMode);
}

void Graphics::DrawImage(Image* image, int x, int y, int width, int height)
{
    if (image != nullptr)
    {
        // Despite the DrawImage name, this stretches the whole image into width x height through
        // DrawImageStretched, so scale is not applied.
        DrawImageStretched(image, Rect(x, y, width, height),
                           Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImageF(Image* image, float x, float y)
{
    if (image != nullptr)
    {
        DrawImageF(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImageF(Image* image, float x, float y, const Rect& sourceRect)
{
    if (image == nullptr || clipRect.IsEmpty())
    {
        return;
    }
    // Fractional placement. The position is only translated and handed to BltF together with the
    // clip, which clips; the source rect is not checked and scale is not applied.
    destImage->BltF(image, x + transX, y + transY, sourceRect, clipRect, BlitColor(), drawMode);
}

void Graphics::DrawImageMirror(Image* image, int x, int y)
{
    if (image != nullptr)
    {
        DrawImageMirror(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const Rect& sourceRect)
{
    if (image == nullptr || sourceRect.x < 0 || sourceRect.y < 0 ||
        sourceRect.x + sourceRect.width > image->GetWidth() ||
        sourceRect.y + sourceRect.height > image->GetHeight())
    {
        return;
    }
    const Rect placed(ToPixel(static_cast<float>(x) + transX),
                      ToPixel(static_cast<float>(y) + transY), sourceRect.width,
                      sourceRect.height);
    const Rect visible = placed.Intersection(clipRect);
    if (visible.IsEmpty())
    {
        return;
    }
    // Mirrored, a cut on the left of the destination removes source columns on the right.
    const int rightCut = (placed.x + placed.width) - (visible.x + visible.width);
    // For example, placed at x 90 with width 20 and a clip whose right edge is 100, rightCut = 110
    // - 100 = 10. Source columns 10 to 19 are drawn, and mirrored they land on 90 to 99.
    const Rect visibleSource(sourceRect.x + rightCut, sourceRect.y + visible.y - placed.y,
                             visible.width, visible.height);
    destImage->BltMirror(image, visible.x, visible.y, visibleSource, BlitColor(), drawMode);
}

void Graphics::DrawImageMirror(Image* image, const Rect& destRect, const Rect& sourceRect)
{
    if (image == nullptr || clipRect.IsEmpty())
    {
        return;
    }
    // Only the corner is translated and passed through ToPixel. Clipping and scaling between the
    // two rects are left to StretchBltMirror.
    const Rect moved(ToPixel(static_cast<float>(destRect.x) + transX),
                     ToPixel(static_cast<float>(destRect.y) + transY), destRect.width,
                     destRect.height);
    destImage->StretchBltMirror(image, moved, sourceRect, clipRect, BlitColor(), drawMode,
                                fastStretch);
}

void Graphics::DrawImageStretched(Image* image, const Rect& destRect, const Rect& sourceRect)
{
    if (image == nullptr || clipRect.IsEmpty())
    {
        return;
    }
    // The corner is translated and passed through ToPixel, while the width, height and source rect
    // go through unchanged.
    const Rect moved(ToPixel(static_cast<float>(destRect.x) + transX),
                     ToPixel(static_cast<float>(destRect.y) + transY), destRect.width,
                     destRect.height);
    destImage->StretchBlt(image, moved, sourceRect, clipRect, BlitColor(), drawMode, fastStretch);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, int centerX,
                                int centerY)
{
    if (image != nullptr)
    {
        DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), angle,
                          static_cast<float>(centerX), static_cast<float>(centerY),
                          Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double angle, int centerX,
                                int centerY, const Rect& sourceRect)
{
    // Forwards even a null image, which DrawImageRotatedF then rejects.
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), angle,
                      static_cast<float>(centerX), static_cast<float>(centerY), sourceRect);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double angle, float centerX,
                                 float centerY)
{
    if (image != nullptr)
    {
        DrawImageRotatedF(image, x, y, angle, centerX, centerY,
                          Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double angle, float centerX,
                                 float centerY, const Rect& sourceRect)
{
    if (image == nullptr || clipRect.IsEmpty())
    {
        return;
    }
    // Translation moves only the position; centerX and centerY are passed on untranslated.
    destImage->BltRotated(image, x + transX, y + transY, sourceRect, clipRect, BlitColor(),
                          drawMode, angle, centerX, centerY);
}

void Graphics::DrawImageBox(const Rect& destRect, Image* image)
{
    if (image != nullptr)
    {
        DrawImageBox(destRect, image, Rect(0, 0, image->GetWidth(), image->GetHeight()));
    }
}

void Graphics::DrawImageBox(const Rect& destRect, Image* image, const Rect& sourceRect)
{
    if (image == nullptr || destRect.width < 1 || destRect.height < 1)
    {
        return;
    }
    const Rect& d = destRect;
    const Rect& s = sourceRect;
    // Splits the source into a 3x3 grid. The corners are a third of each side, rounded down, and
    // the middle band takes the remainder. For example, a 10x10 source gives 3x3 corners and a 4x4
    // middle.
    const int cornerWidth = s.width / 3;
    const int cornerHeight = s.height / 3;
    const int middleWidth = s.width - 2 * cornerWidth;
    const int middleHeight = s.height - 2 * cornerHeight;
    const int right = d.x + d.width - cornerWidth;
    const int bottom = d.y + d.height - cornerHeight;
    const int sourceRight = s.x + s.width - cornerWidth;
    const int sourceBottom = s.y + s.height - cornerHeight;

    // The corners are drawn once at their natural size through the clipped DrawImage path. A
    // destination smaller than two corners makes them overlap.
    DrawImage(image, d.x, d.y, Rect(s.x, s.y, cornerWidth, cornerHeight));
    DrawImage(image, right, d.y, Rect(sourceRight, s.y, cornerWidth, cornerHeight));
    DrawImage(image, d.x, bottom, Rect(s.x, sourceBottom, cornerWidth, cornerHeight));
    DrawImage(image, right, bottom, Rect(sourceRight, sourceBottom, cornerWidth, cornerHeight));

    const int innerWidth = d.width - 2 * cornerWidth;
    const int innerHeight = d.height - 2 * cornerHeight;
    // Ceiling division gives enough middle tiles to cover the gap, and the band clip cuts the last
    // one. For example, an inner width of 10 with a middle of 4 gives (10+3)/4 = 3 tiles, covering
    // 12 pixels of which 10 show.
    const int columns = middleWidth > 0 && innerWidth > 0
                            ? (innerWidth + middleWidth - 1) / middleWidth
                            : 0;
    const int rows = middleHeight > 0 && innerHeight > 0
                         ? (innerHeight + middleHeight - 1) / middleHeight
                         : 0;

    // Each band draws through its own copy with a narrowed clip, so overhanging tiles stop at the
    // corners while this context's clip and stack stay untouched. A negative innerWidth leaves the
    // copy's clip empty, and columns is then 0.
    Graphics edges(*this);
    edges.ClipRect(d.x + cornerWidth, d.y, innerWidth, d.height);
    for (int k = 0; k < columns; ++k)
    {
        const int x = d.x + cornerWidth + k * middleWidth;
        edges.DrawImage(image, x, d.y, Rect(s.x + cornerWidth, s.y, middleWidth, cornerHeight));
        edges.DrawImage(image, x, bottom,
                        Rect(s.x + cornerWidth, sourceBottom, middleWidth, cornerHeight));
    }

    // The left and right strips repeat the middle rows of the source down the inner height.
    Graphics sides(*this);
    sides.ClipRect(d.x, d.y + cornerHeight, d.width, innerHeight);
    for (int k = 0; k < rows; ++k)
    {
        const int y = d.y + cornerHeight + k * middleHeight;
        sides.DrawImage(image, d.x, y, Rect(s.x, s.y + cornerHeight, cornerWidth, middleHeight));
        sides.DrawImage(image, right, y,
                        Rect(sourceRight, s.y + cornerHeight, cornerWidth, middleHeight));
    }

    // The centre is tiled rows by columns with the middle cell, clipped to the inner area.
    Graphics centre(*this);
    centre.ClipRect(d.x + cornerWidth, d.y + cornerHeight, innerWidth, innerHeight);
    const Rect middle(s.x + cornerWidth, s.y + cornerHeight, middleWidth, middleHeight);
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            centre.DrawImage(image, d.x + cornerWidth + column * middleWidth,
                             d.y + cornerHeight + row * middleHeight, middle);
        }
    }
}

void Graphics::DrawImageCel(Image* image, int x, int y, int cel)
{
    if (image != nullptr)
    {
        // Draws the rect that GetCelRect returns for cel through the checked, scaled DrawImage
        // path.
        DrawImage(image, x, y, image->GetCelRect(cel));
    }
}

void Graphics::DrawString(std::string_view text, int x, int y)
{
    if (font == nullptr)
    {
        return;
    }
    // The font gets destination coordinates and a context without
    // translation, so that what it draws through the context is not moved twice.
    Graphics context(*this);
    context.transX = 0.0f;
    context.transY = 0.0f;
    font->DrawString(&context, ToPixel(static_cast<float>(x) + transX),
                     ToPixel(static_cast<float>(y) + transY), text, color, clipRect);
}

int Graphics::DrawColoredString(std::string_view text, int x, int y, int width,
                                int justification, bool draw, int start, int length,
                                std::optional<Color> startColor)
{
    if (font == nullptr)
    {
        return 0;
    }
    // Centred (0) or right-justified (1) text is first measured by a non-drawing pass with
    // justification -1, then shifted within width. For example, with width 100 and a measured
    // width of 60, centring adds 20 and right justification adds 40. Any other value draws from x.
    if (draw && (justification == 0 || justification == 1))
    {
        const int measured =
            DrawColoredString(text, x, y, width, -1, false, start, length, startColor);
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }
    // start is clamped into [0, size], and a negative or overlong length means up to the end of
    // the text.
    const std::size_t first = std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)),
                                                    text.size());
    const std::size_t end = length < 0 || first + static_cast<std::size_t>(length) > text.size()
                                ? text.size()
                                : first + static_cast<std::size_t>(length);
    // Colour codes change color while drawing, and it is restored afterwards; beginColor is the
    // colour that "oldclr" returns to.
    const Color original = color;
    const Color beginColor = startColor.value_or(color);

    // run collects characters of one colour. flush measures it, draws it at x plus the width so
    // far, and adds that width to total, which is the return value.
    std::string run;
    int total = 0;
    const auto flush = [&]()
    {
        if (run.empty())
        {
            return;
        }
        const int runWidth = font->StringWidth(run);
        if (draw)
        {
            DrawString(run, x + total, y);
        }
        total += runWidth;
        run.clear();
    };

    for (std::size_t i = first; i < end; ++i)
    {
        const char character = text[i];
        // With writeColoredString off, '^' is ordinary text.
        if (character != '^' || !writeColoredString)
        {
            run += character;
            continue;
        }
        // "^^" adds a single literal '^'.
        if (i + 1 < end && text[i + 1] == '^')
        {
            run += '^';
            ++i;
            continue;
        }
        // A code needs eight characters from the '^'. With fewer left, the rest of the text is
        // dropped, though the run collected before it is still flushed.
        if (end - i < kColorCodeLength)
        {
            break;
        }
        // The text so far is drawn in the old colour before the colour switches.
        flush();
        const std::string_view code = text.substr(i + 1, 6);
        if (code.front() == 'o')
        {
            // A code starting with 'o' other than "oldclr" gives black. In every case, alpha is
            // kept from the current colour.
            color = code == "oldclr" ? beginColor : Color(0, 0, 0, color.alpha);
        }
        else
        {
            const auto channel = [&code](std::size_t at)
            { return HexDigitValue(code[at]) * 16 + HexDigitValue(code[at + 1]); };
            // Two hex digits make each channel, red then green then blue. For example, "ff8000"
            // gives (255,128,0).
            color = Color(channel(0), channel(2), channel(4), color.alpha);
        }
        // Skips the six digits and the closing character, which is not checked.
        i += kColorCodeLength - 1;
    }
    flush();
    color = original;
    return total;
}

int Graphics::StringWidth(std::string_view text) const
{
    return font != nullptr ? font->StringWidth(text) : 0;
}

int Graphics::DrawWordWrapped(const Rect& rect, std::string_view text, int lineSpacing,
                              int justification, int* maxWidth)
{
    return WordWrap(rect, text, lineSpacing, justification, maxWidth, true);
}

int Graphics::GetWordWrappedHeight(int width, std::string_view text, int lineSpacing,
                                   int* maxWidth)
{
    // Uses the same wrapping as drawing, with nothing drawn and a top of 0, so the height matches
    // what DrawWordWrapped takes at this width.
    return WordWrap(Rect(0, 0, width, 0), text, lineSpacing, -1, maxWidth, false);
}

int Graphics::WordWrap(const Rect& rect, std::string_view text, int lineSpacing,
                       int justification, int* maxWidth, bool draw)
{
    // maxWidth is reset before the font check, so it reads 0 even when nothing can be measured.
    if (maxWidth != nullptr)
    {
        *maxWidth = 0;
    }
    if (font == nullptr)
    {
        return 0;
    }
    // A negative lineSpacing means the font's own line spacing.
    const int spacing = lineSpacing < 0 ? font->GetLineSpacing() : lineSpacing;
    const auto measure = [this](std::string_view piece)
    { return DrawColoredString(piece, 0, 0, 0, -1, false); };
    // lineY is the baseline of the first line, the ascent below the rect's top, and each emitted
    // line moves it down by spacing.
    int lineY = rect.y + font->GetAscent();
    int lines = 0;
    const auto emit = [&](std::string_view line)
    {
        const int lineWidth = measure(line);
        if (maxWidth != nullptr)
        {
            *maxWidth = std::max(*maxWidth, lineWidth);
        }
        if (draw)
        {
            DrawColoredString(line, rect.x, lineY, rect.width, justification, true);
        }
        lineY += spacing;
        ++lines;
    };

    std::size_t lineStart = 0;
    std::size_t lastBreak = std::string_view::npos; // a space where the line may end
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '\n')
        {
            // A newline always ends a line, even an empty one.
            emit(text.substr(lineStart, i - lineStart));
            lineStart = i + 1;
            lastBreak = std::string_view::npos;
            ++i;
            continue;
        }
        if (text[i] == ' ')
        {
            lastBreak = i;
        }
        const int widthSoFar = measure(text.substr(lineStart, i + 1 - lineStart));
        // The line is measured up to and including this character. The i > lineStart test keeps at
        // least one character on each line, so a character wider than the rect still moves the
        // loop forward.
        if (widthSoFar > rect.width && i > lineStart)
        {
            // Break at the last space, or inside a word too long for a line.
            const std::size_t breakAt = lastBreak != std::string_view::npos ? lastBreak : i;
            emit(text.substr(lineStart, breakAt - lineStart));
            // After a break at a space, the space is dropped and the next line starts after it.
            // After a forced break, the current character starts the next line. For example, in
            // "hello world" where "hello " fits but "hello w" does not, the check at 'w' emits
            // "hello" and restarts at 'w'.
            lineStart = breakAt == lastBreak ? breakAt + 1 : breakAt;
            lastBreak = std::string_view::npos;
            i = lineStart;
            continue;
        }
        ++i;
    }
    // Text after the last break is emitted, but text ending in a newline adds no empty last line.
    if (lineStart < text.size())
    {
        emit(text.substr(lineStart));
    }
    // The height is the line count times spacing, so empty text gives 0.
    return lines * spacing;
}

} // namespace Lumo
