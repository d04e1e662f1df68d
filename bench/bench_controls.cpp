// Frame cost of the visual-object scene: full redraw against dirty rectangles, the library against
// the raw blits it issues, and presenting. SPDX-License-Identifier: MIT
//
// The scene is stage-like: a 1280 x 800 backdrop, 60 pictures of 70 x 70 with
// partial alpha, 20 strings in a game font and a dialog with 10 children. Each
// frame moves 10 of the pictures.
// - BM_Scene/full and BM_Scene/dirty draw through the factory; the counter
//   lock_us is how long a frame holds the game lock (the moves and the draw
//   pass: everything the main thread does under it for a frame).
// - BM_RawBlits/full and BM_RawBlits/dirty issue the same Graphics calls by
//   hand, with the same dirty rects, for the library's overhead.
// - BM_Present/full and BM_Present/dirty push a frame to a real window (run
//   under Xvfb; skipped without a display): the whole frame, or only the rects
//   a dirty frame repainted.
// At the end the program prints the ratios.
#include <benchmark/benchmark.h>

#include "common/game_lock.h"
#include "controls/app_services.h"
#include "controls/dialog_vo.h"
#include "controls/factory.h"
#include "controls/font.h"
#include "controls/image_vo.h"
#include "controls/rect_vo.h"
#include "controls/string_vo.h"
#include "framework/app/internal/dd_interface.h"
#include "framework/app/lumo_app_base.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/pak/pak_interface.h"
#include "framework/sound/music_interface.h"
#include "time/time_system_impl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ControlLibrary;

// The screen size shared by the factory scene (through BenchServices), the raw scene, the backdrop
// image and the present window.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kPictures = 60;
// Only pictures 0 to 9 move, and all of them sit in the grid's first row.
constexpr int kMovers = 10;
constexpr int kStrings = 20;
constexpr int kChildren = 10;
constexpr int kSprite = 70;
const char* const kFontName = "fonts/Sylfaen20.txt";

// Seconds per frame, keyed "scene/", "lock/", "raw/" or "present/" plus "full" or "dirty". Each
// benchmark fills its keys and main reads them after all runs. A benchmark that skips before its
// loop leaves its keys out, and PrintRatio then reports "not measured".
std::map<std::string, double> gResults;

// CPU seconds of this thread: the machines these run on are shared, and
// wall time carries other loads.
double ThreadCpuSeconds()
{
    // Only this thread's CPU time is counted, so the work of any other thread is not included. For
    // example, tv_sec 2 and tv_nsec 500000000 give 2.5 seconds.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string GameDir()
{
    // When the variable is unset the data comes from "./game".
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    return std::string(binary != nullptr ? binary : ".") + "/game";
}

Lumo::MemoryImage MakeBackdrop()
{
    Lumo::MemoryImage image(kWidth, kHeight);
    std::uint32_t* bits = image.GetBits();
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            // The top byte is fully set, byte 1 rises with x and byte 0 with y. Every value fits
            // in its byte: x = 1279 gives 255, and y = 799 gives 40 + 99 = 139. So the last pixel
            // is 0xFF00FF8B.
            bits[y * kWidth + x] = 0xFF000000u | static_cast<std::uint32_t>((x / 5) & 0xFF) << 8 |
                                   static_cast<std::uint32_t>(40 + y / 8);
        }
    }
    image.BitsChanged();
    return image;
}

// A jewel: opaque inside, a soft rim, transparent corners.
Lumo::MemoryImage MakeSprite()
{
    Lumo::MemoryImage image(kSprite, kSprite);
    std::uint32_t* bits = image.GetBits();
    const double centre = kSprite / 2.0;
    for (int y = 0; y < kSprite; ++y)
    {
        for (int x = 0; x < kSprite; ++x)
        {
            // The distance is measured from the pixel's centre to the sprite's centre at 35.0.
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // Coverage ramps over 6 pixels. At a distance of 28 or less it is 1, at 34 or more it
            // is 0. At distance 31 it is 3/6, which gives alpha lround(127.5) = 128. The corner
            // pixel (0,0), at about 48.8, is fully transparent.
            const double coverage = std::clamp(centre - 1.0 - distance, 0.0, 6.0) / 6.0;
            const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255.0));
            bits[y * kSprite + x] = alpha << 24 | 0x00C04080u;
        }
    }
    image.BitsChanged();
    return image;
}

// The services handed to the factory. Only the images "backdrop" and "jewel" resolve; any other
// name yields null. A font whose ImageFont fails to load also yields null.
class BenchServices : public IAppServices
{
  public:
    VOPoint GetPointerPosition() const override { return VOPoint(); }
    bool IsKeyDown(int) const override { return false; }
    VOSize GetScreenSize() const override { return VOSize(kWidth, kHeight); }
    std::unique_ptr<Lumo::Image> LoadImage(const std::string& name) override
    {
        if (name == "backdrop")
        {
            return std::make_unique<Lumo::MemoryImage>(MakeBackdrop());
        }
        if (name == "jewel")
        {
            return std::make_unique<Lumo::MemoryImage>(MakeSprite());
        }
        return nullptr;
    }
    std::unique_ptr<Lumo::Font> LoadFont(const std::string& name) override
    {
        auto font = std::make_unique<Lumo::ImageFont>(name);
        return font->IsLoaded() ? std::move(font) : nullptr;
    }
    Lumo::MusicInterface& GetMusicInterface() override { return music; }
    std::string GetClipboardText() override { return {}; }
    void OpenAddress(const std::string&) override {}
    void ShowSystemCursor(bool) override {}

  private:
    // Held here so that GetMusicInterface can return a reference that lives as long as the
    // services.
    Lumo::MusicInterface music;
};

// Where picture i stands in frame f: the first kMovers wander, the rest stay.
VOPoint PicturePlace(int i, int frame)
{
    // The pictures form a grid of 12 columns 100 px apart and rows 130 px apart, so 60 pictures
    // fill 5 rows. The last row ends at 580 + 70 = 650, above the strings at 700. Movers add 0 to
    // 59 to x and 0 to 39 to y. For example, i = 3 in frame 5 starts at (340, 60) and adds (15 +
    // 21) % 60 = 36 and (10 + 15) % 40 = 25, giving (376, 85).
    const int column = i % 12;
    const int row = i / 12;
    VOPoint at(40 + column * 100, 60 + row * 130);
    if (i < kMovers)
    {
        at.x += (frame * 3 + i * 7) % 60;
        at.y += (frame * 2 + i * 5) % 40;
    }
    return at;
}

VOPoint StringPlace(int i)
{
    // Strings go in 4 columns 300 px apart and rows 18 px apart from y = 700, so the 20 strings
    // take 5 rows, the last at y = 772.
    return VOPoint(30 + (i % 4) * 300, 700 + (i / 4) * 18);
}

const VORect kDialogRect(440, 250, 400, 300);

VORect ChildRect(int i)
{
    // Children go in 5 columns 75 px apart and 2 rows 120 px apart, in screen coordinates. For
    // example, i = 7 gives (610, 410) with size 60 x 40.
    return VORect(kDialogRect.x + 20 + (i % 5) * 75, kDialogRect.y + 40 + (i / 5) * 120, 60, 40);
}

// The scene built through the factory.
class Scene
{
  public:
    // The time system and the pak come first, then the factory, whose services create the images
    // and fonts. The font is loaded before the strings use it. Pictures are on layer 100 and
    // strings on layer 150.
    Scene()
    {
        timeSystem = TimeLibrary::CreateTimeSystem();
        (void)pak.AddPakFile(GameDir() + "/data.pak"); // without it the font check below reports
        (void)CreateFactory(std::make_unique<BenchServices>());
        factory = GetFactory();
        frontEnd = GetFactoryFrontEnd();
        font = factory->CreateFont();
        // Kept so that BM_Scene can skip instead of measuring a scene without text.
        fontLoaded = font->Load(kFontName);
        backdrop = factory->CreateImageVO();
        (void)backdrop->SetImage("backdrop", true);
        backdrop->SetVisible(true);
        for (int i = 0; i < kPictures; ++i)
        {
            IImageVO* picture = factory->CreateImageVO();
            (void)picture->SetImage("jewel", true);
            picture->SetLayer(100);
            picture->SetPosition(PicturePlace(i, 0));
            picture->SetVisible(true);
            pictures.push_back(picture);
        }
        for (int i = 0; i < kStrings; ++i)
        {
            IStringVO* text = factory->CreateStringVO();
            text->SetFont(font);
            text->SetText("Gold 1234 jewels " + std::to_string(i));
            text->SetLayer(150);
            text->SetPosition(StringPlace(i));
            text->SetVisible(true);
            strings.push_back(text);
        }
        dialog = factory->CreateDialogVO();
        dialog->SetPosition(kDialogRect.x, kDialogRect.y);
        dialog->SetSize(kDialogRect.width, kDialogRect.height);
        dialog->SetModeless(1);
        for (int i = 0; i < kChildren; ++i)
        {
            IRectVO* child = factory->CreateRectVO();
            child->SetStyle(IRectVO::kStyleFilled);
            child->SetColor(VOColor(200, 180, 90));
            child->SetSize(ChildRect(i).width, ChildRect(i).height);
            dialog->AddChild(child);
            // Subtracting the dialog's corner makes the position an offset inside the dialog. For
            // example, child 7 goes to (170, 160).
            child->SetPosition(ChildRect(i).x - kDialogRect.x, ChildRect(i).y - kDialogRect.y);
            children.push_back(child);
        }
        dialog->SetVisible(true);
    }

    // Objects are released before the font, the factory and then the time system, in reverse order
    // of creation.
    ~Scene()
    {
        for (IImageVO* picture : pictures)
        {
            factory->ReleaseVO(picture);
        }
        for (IStringVO* text : strings)
        {
            factory->ReleaseVO(text);
        }
        for (IRectVO* child : children)
        {
            factory->ReleaseVO(child);
        }
        factory->ReleaseVO(dialog);
        factory->ReleaseVO(backdrop);
        factory->ReleaseFont(font);
        DestroyFactory();
        TimeLibrary::DestroyTimeSystem();
    }

    // Only the movers are repositioned; the other pictures keep their frame-0 place.
    void Move(int frame)
    {
        for (int i = 0; i < kMovers; ++i)
        {
            pictures[static_cast<std::size_t>(i)]->SetPosition(PicturePlace(i, frame));
        }
    }

    // Declared first, so the lock is taken before pak and every other member is built. It is
    // released only after the destructor body and all other members are gone, so the scene holds
    // the game lock for its whole life, the benchmark loop included.
    CommonLibrary::GameLockGuard gameLock;
    Lumo::PakInterface pak;
    TimeLibrary::TimeSystem_impl* timeSystem = nullptr;
    IFactory* factory = nullptr;
    IFactoryFrontEnd* frontEnd = nullptr;
    IFont* font = nullptr;
    bool fontLoaded = false;
    IImageVO* backdrop = nullptr;
    std::vector<IImageVO*> pictures;
    std::vector<IStringVO*> strings;
    IDialogVO* dialog = nullptr;
    std::vector<IRectVO*> children;
};

void BM_Scene(benchmark::State& state, bool full)
{
    Scene scene;
    if (!scene.fontLoaded)
    {
        state.SkipWithError("no game font: build the game data first");
        return;
    }
    Lumo::MemoryImage screen(kWidth, kHeight);
    // The full variant sets this once, before the untimed first draw that paints the whole scene.
    if (full)
    {
        scene.frontEnd->SetRedrawEverything();
    }
    {
        Lumo::Graphics g(&screen);
        scene.frontEnd->Draw(&g);
    }
    int frame = 0;
    double lockSeconds = 0.0;
    double cpuSeconds = 0.0;
    double paintedPixels = 0.0;
    for (auto _ : state)
    {
        // Both timers cover the move, building the Graphics and the draw. lock_us is wall time;
        // cpu_us is this thread's CPU time.
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        scene.Move(++frame);
        Lumo::Graphics g(&screen);
        scene.frontEnd->Draw(&g);
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        lockSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The painted area is summed outside the timed span, so reading the rects does not count
        // towards the frame. A full 1280 x 800 rect is 1,024,000 pixels, which fits in an int.
        for (const VORect& rect : scene.frontEnd->GetPaintedRects())
        {
            paintedPixels += rect.width * rect.height;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["lock_us"] = lockSeconds / frames * 1e6;
    state.counters["cpu_us"] = cpuSeconds / frames * 1e6;
    state.counters["painted_px"] = paintedPixels / frames;
    // The ratio keys store CPU time per frame, and the lock keys store wall time per frame.
    gResults[std::string("scene/") + (full ? "full" : "dirty")] = cpuSeconds / frames;
    gResults[std::string("lock/") + (full ? "full" : "dirty")] = lockSeconds / frames;
}

// The same calls the library issues, straight into Graphics.
class RawScene
{
  public:
    RawScene() : backdrop(MakeBackdrop()), sprite(MakeSprite())
    {
        (void)pak.AddPakFile(GameDir() + "/data.pak"); // without it the font check below reports
        font = std::make_unique<Lumo::ImageFont>(kFontName);
        for (int i = 0; i < kStrings; ++i)
        {
            texts.push_back("Gold 1234 jewels " + std::to_string(i));
            // If the font failed to load, widths are 0; BM_RawBlits skips in that case.
            widths.push_back(font->IsLoaded() ? font->StringWidth(texts.back()) : 0);
        }
    }

    // The whole scene, optionally clipped to one rect.
    void DrawAll(Lumo::Graphics& g, int frame, const Lumo::Rect* clip)
    {
        // With no clip, the draw runs directly. Otherwise the draw is skipped when its bounds miss
        // the clip, and it runs clipped to their overlap. PushState and PopState keep that clip
        // from reaching the next draw.
        auto clipped = [&](const Lumo::Rect& bounds, auto&& draw)
        {
            if (clip == nullptr)
            {
                draw();
                return;
            }
            const Lumo::Rect part = clip->Intersection(bounds);
            if (part.IsEmpty())
            {
                return;
            }
            g.PushState();
            g.ClipRect(part);
            draw();
            g.PopState();
        };
        // Each bounds is one pixel wider and taller than what it draws, the same margin as
        // RawFrame's dirty rects.
        clipped(Lumo::Rect(0, 0, kWidth + 1, kHeight + 1),
                [&] { g.DrawImage(&backdrop, 0, 0, Lumo::Rect(0, 0, kWidth, kHeight)); });
        for (int i = 0; i < kPictures; ++i)
        {
            const VOPoint at = PicturePlace(i, frame);
            clipped(Lumo::Rect(at.x, at.y, kSprite + 1, kSprite + 1),
                    [&] { g.DrawImage(&sprite, at.x, at.y, Lumo::Rect(0, 0, kSprite, kSprite)); });
        }
        g.SetFont(font.get());
        for (int i = 0; i < kStrings; ++i)
        {
            const VOPoint at = StringPlace(i);
            const std::string& text = texts[static_cast<std::size_t>(i)];
            // The bounds reach 6 px left of and above the text, 8 px to its right and 10 px below
            // it. For example, string 0 at (30, 700) gives (24, 694, width + 14, height + 16).
            clipped(Lumo::Rect(at.x - 6, at.y - 6, widths[static_cast<std::size_t>(i)] + 14,
                               font->GetHeight() + 16),
                    [&]
                    {
                        g.SetColor(Lumo::Color(255, 255, 255));
                        // The baseline is the top plus the ascent, so at.y is the top of the text,
                        // as in StringPlace.
                        g.DrawString(text, at.x, at.y + font->GetAscent());
                    });
        }
        const Lumo::Rect dialogRect(kDialogRect.x, kDialogRect.y, kDialogRect.width,
                                    kDialogRect.height);
        clipped(Lumo::Rect(dialogRect.x, dialogRect.y, dialogRect.width + 1, dialogRect.height + 1),
                [&]
                {
                    g.SetColor(Lumo::Color(25, 250, 25));
                    // The outline comes first, then the fill one pixel inside it.
                    g.DrawRect(dialogRect);
                    g.SetColor(Lumo::Color(128, 64, 0));
                    g.FillRect(dialogRect.x + 1, dialogRect.y + 1, dialogRect.width - 1,
                               dialogRect.height - 1);
                });
        for (int i = 0; i < kChildren; ++i)
        {
            const VORect child = ChildRect(i);
            // The children come after the dialog's fill, so they cover it.
            clipped(Lumo::Rect(child.x, child.y, child.width + 1, child.height + 1),
                    [&]
                    {
                        g.SetColor(Lumo::Color(200, 180, 90));
                        g.FillRect(child.x, child.y, child.width, child.height);
                    });
        }
    }

    Lumo::PakInterface pak;
    Lumo::MemoryImage backdrop;
    Lumo::MemoryImage sprite;
    std::unique_ptr<Lumo::ImageFont> font;
    std::vector<std::string> texts;
    std::vector<int> widths;
};

// Declared ahead so that BM_RawBlits can call it before its body appears.
void RawFrame(RawScene& raw, Lumo::MemoryImage& screen, std::vector<Lumo::Rect>& dirty, int frame,
              bool full);

void BM_RawBlits(benchmark::State& state, bool full)
{
    RawScene raw;
    if (!raw.font->IsLoaded())
    {
        state.SkipWithError("no game font: build the game data first");
        return;
    }
    Lumo::MemoryImage screen(kWidth, kHeight);
    std::vector<Lumo::Rect> dirty;
    // There are at most two rects per mover; merging only lowers the count.
    dirty.reserve(2 * kMovers);
    int frame = 0;
    double drawSeconds = 0.0;
    // Only RawFrame's thread CPU time is recorded, with no counters, under "raw/full" or
    // "raw/dirty".
    for (auto _ : state)
    {
        ++frame;
        const double cpuStart = ThreadCpuSeconds();
        RawFrame(raw, screen, dirty, frame, full);
        drawSeconds += ThreadCpuSeconds() - cpuStart;
    }
    gResults[std::string("raw/") + (full ? "full" : "dirty")] =
        drawSeconds / static_cast<double>(state.iterations());
}

void RawFrame(RawScene& raw, Lumo::MemoryImage& screen, std::vector<Lumo::Rect>& dirty, int frame,
              bool full)
{
    {
        Lumo::Graphics g(&screen);
        g.SetColor(Lumo::Color(0, 0, 0));
        // The full frame clears the screen and draws everything unclipped. Returning here ends the
        // Graphics' scope.
        if (full)
        {
            g.FillRect(0, 0, kWidth, kHeight);
            raw.DrawAll(g, frame, nullptr);
            return;
        }
        // The old and new places of the movers, merged where they meet.
        dirty.clear();
        for (int i = 0; i < kMovers; ++i)
        {
            // Frame 1 pairs the start place (frame 0) with the first move.
            for (const VOPoint at : {PicturePlace(i, frame - 1), PicturePlace(i, frame)})
            {
                dirty.emplace_back(at.x, at.y, kSprite + 1, kSprite + 1);
            }
        }
        // Passes repeat until one merges nothing. A merge widens a to the bounding box and moves
        // the last rect into b's slot; that moved rect is not checked in the same pass, and a
        // widened box may now meet earlier rects, which the next pass covers. For example, mover 3
        // at (373, 83) in frame 4 and (376, 85) in frame 5 merge to (373, 83, 74, 73).
        for (bool merged = true; merged;)
        {
            merged = false;
            for (std::size_t a = 0; a < dirty.size(); ++a)
            {
                for (std::size_t b = a + 1; b < dirty.size(); ++b)
                {
                    if (dirty[a].Intersects(dirty[b]))
                    {
                        const int left = std::min(dirty[a].x, dirty[b].x);
                        const int top = std::min(dirty[a].y, dirty[b].y);
                        const int right =
                            std::max(dirty[a].x + dirty[a].width, dirty[b].x + dirty[b].width);
                        const int bottom =
                            std::max(dirty[a].y + dirty[a].height, dirty[b].y + dirty[b].height);
                        dirty[a] = Lumo::Rect(left, top, right - left, bottom - top);
                        dirty[b] = dirty.back();
                        dirty.pop_back();
                        merged = true;
                    }
                }
            }
        }
        // Every dirty rect is cleared before any is repainted.
        for (const Lumo::Rect& rect : dirty)
        {
            g.SetColor(Lumo::Color(0, 0, 0));
            g.FillRect(rect);
        }
        for (const Lumo::Rect& rect : dirty)
        {
            // Each rect walks the whole scene; the clip test in DrawAll drops every piece outside
            // it.
            raw.DrawAll(g, frame, &rect);
        }
    }
}

// A real window of the screen's size (Xvfb): the whole frame against the
// rects of a frame in which 10 pictures moved.
class PresentApp : public Lumo::LumoAppBase
{
  public:
    // These fields are set before Init: a 1280 x 800 window that does not take its screen mode
    // from settings.
    PresentApp()
    {
        width = kWidth;
        height = kHeight;
        title = "Present Bench";
        onlyOneInstance = false;
        screenModeFromSettings = false;
    }
};

// One window for every run: SDL keeps one video subsystem per process.
PresentApp& SharedPresentApp()
{
    static PresentApp app;
    // The lambda runs Init only on the first call; every later call returns the same, already
    // initialised app.
    static const bool initialised = []
    {
        app.Init();
        return true;
    }();
    (void)initialised;
    return app;
}

void BM_Present(benchmark::State& state, bool full)
{
    PresentApp& app = SharedPresentApp();
    // Measurement needs a window; a failed start, no display or fullscreen ends the run as
    // skipped.
    if (app.IsShuttingDown() || app.GetDisplay() == nullptr || app.IsFullScreen())
    {
        state.SkipWithError("needs a windowed display larger than 1280 x 800 (run under Xvfb)");
        return;
    }
    std::vector<Lumo::PixelRect> rects;
    // The full run leaves the list empty. The dirty run passes the old and new places of every
    // mover, 20 rects, unmerged.
    if (!full)
    {
        for (int i = 0; i < kMovers; ++i)
        {
            for (const VOPoint at : {PicturePlace(i, 0), PicturePlace(i, 1)})
            {
                rects.push_back({at.x, at.y, kSprite + 1, kSprite + 1});
            }
        }
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!app.GetDisplay()->Present(rects))
        {
            // The failed iteration's time is not added, and the loop stops.
            state.SkipWithError("present failed");
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    gResults[std::string("present/") + (full ? "full" : "dirty")] =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// These run in registration order: full scene and raw, then dirty scene and raw, then the two
// presents. Each shows "/full" or "/dirty" after its function's name.
BENCHMARK_CAPTURE(BM_Scene, full, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawBlits, full, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene, dirty, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawBlits, dirty, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, full, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, dirty, false)->Unit(benchmark::kMicrosecond);

void PrintRatio(const char* what, const std::string& mine, const std::string& reference,
                const char* goal)
{
    // A missing key or a reference of zero or less prints "not measured" instead of a ratio.
    const auto a = gResults.find(mine);
    const auto b = gResults.find(reference);
    if (a == gResults.end() || b == gResults.end() || b->second <= 0.0)
    {
        std::printf("%-44s not measured\n", what);
        return;
    }
    // Results are printed in microseconds. For example, 1.3e-3 s against 1.0e-3 s prints "1300.0
    // us / 1000.0 us = 1.30 x".
    std::printf("%-44s %9.1f us / %9.1f us = %5.2f x  (goal %s)\n", what, a->second * 1e6,
                b->second * 1e6, a->second / b->second, goal);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratios are printed after Shutdown, from what the runs stored in gResults.
    std::printf("\nCPU time per frame (present: wall time), side by side:\n");
    PrintRatio("library full redraw / raw blits", "scene/full", "raw/full", "<= 1.3");
    PrintRatio("library dirty rects / raw blits", "scene/dirty", "raw/dirty", "<= 1.3");
    PrintRatio("dirty-rect frame / full-redraw frame", "scene/dirty", "scene/full", "small");
    PrintRatio("present 10 moved / present whole frame", "present/dirty", "present/full",
               "<= 0.25");
    // count() is checked first so that operator[] never inserts a missing key; a missing run
    // prints 0.0.
    std::printf("Game lock held per frame (wall): full %.1f us, dirty %.1f us\n",
                gResults.count("lock/full") != 0 ? gResults["lock/full"] * 1e6 : 0.0,
                gResults.count("lock/dirty") != 0 ? gResults["lock/dirty"] * 1e6 : 0.0);
    return 0;
}
