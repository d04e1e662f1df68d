// The factory's application services over the framework's application base.
// SPDX-License-Identifier: MIT
#include "controls/app_services.h"

#include "framework/app/lumo_app_base.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/dd_image.h"
#include "framework/sound/music_interface.h"
#include "framework/widgets/widget_manager.h"

namespace ControlLibrary
{

namespace
{

// Cursor kinds of the application: the plain pointer, and "drawn by the
// program", which hides the system pointer.
constexpr int kCursorPointer = 0;
constexpr int kCursorDrawn = 12;

// Adapts IAppServices to the framework's application base, forwarding each call to it. It holds
// the application by reference, so the application must outlive these services.
class LumoAppServices final : public IAppServices
{
  public:
    explicit LumoAppServices(Lumo::LumoAppBase& application) : app(application) {}

    // Answers the last position the widget manager recorded, not a fresh query of the system. The
    // widget manager is checked for null only once, in MakeAppServices.
    VOPoint GetPointerPosition() const override
    {
        const Lumo::Point at = app.GetWidgetManager()->GetLastMousePos();
        return VOPoint(at.x, at.y);
    }

    bool IsKeyDown(int keyCode) const override
    {
        return app.GetWidgetManager()->IsKeyDown(keyCode);
    }

    VOSize GetScreenSize() const override
    {
        return VOSize(static_cast<std::uint32_t>(app.width),
                      static_cast<std::uint32_t>(app.height));
    }

    std::unique_ptr<Lumo::Image> LoadImage(const std::string& fileName) override
    {
        return app.GetImage(fileName);
    }

    // A descriptor that fails to load gives null, and the half-built font is destroyed as the
    // unique_ptr leaves scope.
    std::unique_ptr<Lumo::Font> LoadFont(const std::string& descriptorName) override
    {
        auto font = std::make_unique<Lumo::ImageFont>(descriptorName);
        if (!font->IsLoaded())
        {
            return nullptr;
        }
        return font;
    }

    Lumo::MusicInterface& GetMusicInterface() override
    {
        Lumo::MusicInterface* music = app.GetMusicInterface();
        // With no audio the member silence is returned, so the reference stays valid for as long
        // as these services live.
        return music != nullptr ? *music : silence;
    }

    std::string GetClipboardText() override { return app.GetClipboard(); }

    void OpenAddress(const std::string& address) override { (void)app.OpenURL(address); }

    // Showing picks the plain pointer; hiding picks the drawn kind, which hides the system
    // pointer.
    void ShowSystemCursor(bool show) override
    {
        app.SetCursor(show ? kCursorPointer : kCursorDrawn);
    }

  private:
    Lumo::LumoAppBase& app;
    Lumo::MusicInterface silence;
};

} // namespace

std::unique_ptr<IAppServices> MakeAppServices(Lumo::LumoAppBase* application)
{
    // Pointer and key queries reach through the widget manager without a check, so an application
    // without one gets no services.
    if (application == nullptr || application->GetWidgetManager() == nullptr)
    {
        return nullptr;
    }
    return std::make_unique<LumoAppServices>(*application);
}

} // namespace ControlLibrary
