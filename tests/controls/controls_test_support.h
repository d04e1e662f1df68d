// Shared fixture of the visual-object tests: fake application services, a plain box kind and a
// factory. SPDX-License-Identifier: MIT
#pragma once

#include "common/game_lock.h"
#include "controls/app_services.h"
#include "controls/factory.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/visible_object_impl.h"
#include "controls/observers.h"
#include "controls/rect_vo.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/sound/music_interface.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ControlsTest
{

using namespace ControlLibrary;

// A music interface that remembers what it was asked.
class RecordingMusic : public Lumo::MusicInterface
{
  public:
    bool LoadMusic(int id, const std::string& path) override
    {
        if (path.find("missing") != std::string::npos)
        {
            return false;
        }
        loaded[id] = path;
        log.push_back("load " + std::to_string(id));
        return true;
    }
    void PlayMusic(int id, int offset, bool noLoop) override
    {
        (void)offset;
        log.push_back("play " + std::to_string(id) + (noLoop ? " once" : " loop") + " at " +
                      std::to_string(maxVolume[id]));
        playing[id] = true;
    }
    void StopMusic(int id) override { playing[id] = false; }
    void UnloadMusic(int id) override
    {
        loaded.erase(id);
        log.push_back("unload " + std::to_string(id));
    }
    void SetSongVolume(int id, double volume) override { volumes[id] = volume; }
    void SetSongMaxVolume(int id, double volume) override { maxVolume[id] = volume; }
    bool IsPlaying(int id) override { return playing[id]; }

    std::map<int, std::string> loaded;
    std::map<int, double> volumes;
    std::map<int, double> maxVolume;
    std::map<int, bool> playing;
    std::vector<std::string> log;
};

// Application services without an application: pictures are plain images
// made on request ("WxH" names give that size), the pointer and keys are set
// by the test.
class FakeServices : public IAppServices
{
  public:
    VOPoint GetPointerPosition() const override { return pointer; }
    bool IsKeyDown(int keyCode) const override { return keysDown.count(keyCode) != 0; }
    VOSize GetScreenSize() const override { return screen; }
    std::unique_ptr<Lumo::Image> LoadImage(const std::string& fileName) override
    {
        ++imageLoads;
        const auto found = images.find(fileName);
        if (found == images.end())
        {
            return nullptr;
        }
        return std::make_unique<Lumo::MemoryImage>(found->second);
    }
    // Real fonts through the package layer when the test asks for them.
    std::unique_ptr<Lumo::Font> LoadFont(const std::string& descriptorName) override
    {
        if (!realFonts)
        {
            return nullptr;
        }
        auto font = std::make_unique<Lumo::ImageFont>(descriptorName);
        return font->IsLoaded() ? std::move(font) : nullptr;
    }
    Lumo::MusicInterface& GetMusicInterface() override { return music; }
    std::string GetClipboardText() override { return clipboard; }
    void OpenAddress(const std::string& address) override { opened.push_back(address); }
    void ShowSystemCursor(bool show) override { cursorCalls.push_back(show); }

    // A picture the cache can load: one colour, solid or with the given alpha.
    void AddImage(const std::string& name, int width, int height, std::uint32_t argb)
    {
        Lumo::MemoryImage image(width, height);
        std::uint32_t* bits = image.GetBits();
        std::fill(bits, bits + width * height, argb);
        image.BitsChanged();
        images.emplace(name, std::move(image));
    }

    VOPoint pointer;
    std::map<int, bool> keysDown;
    VOSize screen{320, 240};
    std::map<std::string, Lumo::MemoryImage> images;
    int imageLoads = 0;
    RecordingMusic music;
    std::string clipboard;
    std::vector<std::string> opened;
    std::vector<bool> cursorCalls;
    bool realFonts = false;
};

// The plainest kind: fills its rect with its colour. Counts its draws.
class Box_impl : public VisibleObject_impl
{
  public:
    using VisibleObject_impl::VisibleObject_impl;
    void DrawWhole() override
    {
        ++draws;
        factory.FillRect(GetAbsoluteRect(), color);
    }
    void SetStyle(int newStyle) { style = newStyle; }

    int draws = 0;
    int style = 0;
};

// A handle for a test kind: the rect interface, whose own operation does nothing.
template <typename Impl> class TestBridge : public BaseVO_bridge<IRectVO, Impl>
{
  public:
    using BaseVO_bridge<IRectVO, Impl>::BaseVO_bridge;
    void SetStyle(int) override {}
};

class Box_bridge : public BaseVO_bridge<IRectVO, Box_impl>
{
  public:
    using BaseVO_bridge::BaseVO_bridge;
    void SetStyle(int style) override { Kind().SetStyle(style); }
    Box_impl& Box() { return Kind(); }
};

// Logs mouse and key notifications as "<id> <event> <args>".
class LogObserver : public MouseMessageObserver, public KeybdMessageObserver
{
  public:
    void OnMouseDown(int id, int button) override { Note(id, "down " + std::to_string(button)); }
    void OnMouseUp(int id, int button) override { Note(id, "up " + std::to_string(button)); }
    void OnMouseEnter(int id) override { Note(id, "enter"); }
    void OnMouseMove(int id, int x, int y) override
    {
        Note(id, "move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnMouseLeave(int id) override { Note(id, "leave"); }
    void OnKeyChar(int id, char character) override { Note(id, std::string("char ") + character); }
    void OnKeyDown(int id, int keyCode) override { Note(id, "keydown " + std::to_string(keyCode)); }
    void OnKeyUp(int id, int keyCode) override { Note(id, "keyup " + std::to_string(keyCode)); }

    void Note(int id, const std::string& text) { log.push_back(std::to_string(id) + " " + text); }
    std::vector<std::string> log;
};

// A time system (clock not running), the game lock, fake services and the factory.
class FactoryFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        timeSystem = TimeLibrary::CreateTimeSystem();
        auto fake = std::make_unique<FakeServices>();
        services = fake.get();
        ASSERT_NE(CreateFactory(std::move(fake)), nullptr);
        factory = GetFactoryImpl();
        screen = std::make_unique<Lumo::MemoryImage>(320, 240);
    }

    void TearDown() override
    {
        DestroyFactory();
        TimeLibrary::DestroyTimeSystem();
    }

    // A shown box at (x, y) of the given size, layer and colour.
    IRectVO* MakeBox(int x, int y, int width, int height, int layer = 0,
                     VOColor color = VOColor(255, 255, 255))
    {
        IRectVO* box = MakeHiddenBox();
        box->SetPosition(x, y);
        box->SetSize(width, height);
        box->SetLayer(static_cast<std::uint16_t>(layer));
        box->SetColor(color);
        box->SetVisible(true);
        return box;
    }

    IRectVO* MakeHiddenBox()
    {
        const int id = factory->AllocateObjectId();
        auto handle = std::make_unique<Box_bridge>(std::make_unique<Box_impl>(*factory, id));
        IBridgeToVO* registered = factory->Register(std::move(handle));
        return registered != nullptr ? static_cast<Box_bridge*>(registered) : nullptr;
    }

    static Box_impl& ImplOf(IRectVO* box) { return static_cast<Box_bridge*>(box)->Box(); }

    // One frame into the screen image.
    void DrawFrame()
    {
        Lumo::Graphics g(screen.get());
        factory->Draw(&g);
    }

    std::uint32_t Pixel(int x, int y) const
    {
        return screen->PeekBits()[static_cast<std::size_t>(y * screen->GetWidth() + x)];
    }

    // The objects in the draw list, bottom first, by id.
    std::vector<int> DrawOrder() const
    {
        std::vector<int> ids;
        for (int i = 0; i < factory->GetVisibleCount(); ++i)
        {
            ids.push_back(factory->GetDrawListEntry(i)->GetId());
        }
        return ids;
    }

    CommonLibrary::GameLockGuard gameLock;
    TimeLibrary::TimeSystem_impl* timeSystem = nullptr;
    FakeServices* services = nullptr;
    Factory_impl* factory = nullptr;
    std::unique_ptr<Lumo::MemoryImage> screen;
};

} // namespace ControlsTest
