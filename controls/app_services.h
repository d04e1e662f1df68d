// IAppServices: what the visual-object factory needs from the application it runs in.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - The factory owns its services. MakeAppServices adapts the framework's
//   application base; tests and tools give their own.
// - The factory calls the platform-facing services (cursor visibility,
//   clipboard, opening an address) only on the main thread, from input
//   routing or the draw pass; the others may be called from either thread
//   with the game lock held.
// - Only what the visual objects need is here: the game reaches packages,
//   the screen mode and the settings through the application itself
//   (kernel/sys_app.h).
#pragma once

#include "controls/vo_types.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"

#include <memory>
#include <string>

namespace Lumo
{
class LumoAppBase;
class MusicInterface;
} // namespace Lumo

namespace ControlLibrary
{

class IAppServices
{
  public:
    virtual ~IAppServices() = default;

    // Where the pointer was last seen, in screen pixels.
    virtual VOPoint GetPointerPosition() const = 0;
    // Whether the key (virtual-key code) is held now.
    virtual bool IsKeyDown(int keyCode) const = 0;
    // The logical screen size in pixels.
    virtual VOSize GetScreenSize() const = 0;
    // A picture loaded through the package layer; null when it cannot be loaded.
    [[nodiscard]] virtual std::unique_ptr<Lumo::Image> LoadImage(const std::string& fileName) = 0;
    // A font from its descriptor; null when it does not load.
    [[nodiscard]] virtual std::unique_ptr<Lumo::Font>
    LoadFont(const std::string& descriptorName) = 0;
    // Never null: a silent interface when there is no audio.
    virtual Lumo::MusicInterface& GetMusicInterface() = 0;
    // Main thread. Empty when the clipboard holds no text.
    virtual std::string GetClipboardText() = 0;
    // Main thread. Hands the address to the system's default handler.
    virtual void OpenAddress(const std::string& address) = 0;
    // Main thread. Shows or hides the system mouse cursor.
    virtual void ShowSystemCursor(bool show) = 0;
};

// Services over the framework's application base; null when there is no
// application or it has no widget manager.
[[nodiscard]] std::unique_ptr<IAppServices> MakeAppServices(Lumo::LumoAppBase* application);

} // namespace ControlLibrary
