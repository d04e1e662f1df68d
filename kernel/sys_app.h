// What the game may ask of the application: sizes, screen mode, settings, packages, quitting.
// SPDX-License-Identifier: MIT
//
// The game receives this interface once (IGame::AttachSysApp) and keeps the
// pointer; the application outlives every call made through it. All calls
// are made on the main thread, except Quit, which may come from any thread.
#pragma once

#include <cstdint>
#include <string>

namespace KernelLibrary
{

class ISysApp
{
  public:
    virtual ~ISysApp() = default;

    // The current logical screen size in pixels.
    virtual void GetScreenSize(int& width, int& height) = 0;
    // Stores the size and resizes the bridge widget to cover it.
    virtual void SetScreenSize(int width, int height) = 0;
    // Sets the full-screen-requested flag to the argument, windowed to the opposite.
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Marks the application as closing and asks the window to close, which
    // now goes ahead without asking the game again.
    virtual void Quit() = 0;
    // One value of the application's settings; see LumoAppBase for the
    // length and failure contract.
    virtual bool ReadRegistryValue(const std::string& name, std::uint32_t& type, void* data,
                                   std::uint32_t& length) = 0;
    virtual bool WriteRegistryValue(const std::string& name, std::uint32_t type, const void* data,
                                    std::uint32_t length) = 0;
    // A text value of the application's settings (at most 1023 bytes). False
    // unless the value exists and is a text.
    [[nodiscard]] virtual bool ReadSettingText(const std::string& name, std::string& text) = 0;
    // False when the settings cannot be written.
    virtual bool WriteSettingText(const std::string& name, const std::string& text) = 0;
    // Asks for full screen (true) or a window (false); asking for the current
    // mode does nothing. Returns whether the screen is full screen afterwards
    // (a refused switch leaves the old mode).
    virtual bool SetFullScreenMode(bool fullScreen) = 0;
    // Whether the screen is full screen now.
    virtual bool IsFullScreen() const = 0;
    // Registers a package file (the game adds "data.pak"); false when it is
    // missing or damaged.
    [[nodiscard]] virtual bool AddPackage(const std::string& fileName) = 0;
    // The bars beside a scaled picture take the darkest colour of the
    // picture at path (a package path); nothing changes when it does not load.
    virtual void SetBarColorFromPicture(const std::string& path) { (void)path; }
    // The font descriptor the application writes its notes in (a
    // screenshot's, say); read when the first note shows.
    virtual void SetNoteFont(const std::string& descriptorPath) { (void)descriptorPath; }
};

} // namespace KernelLibrary
