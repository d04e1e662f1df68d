// Small helpers the stage's parts share: reaching the libraries, making and giving back
// the objects, sounds and timers they use.
// SPDX-License-Identifier: MIT
#include "game/stage_support.h"

#include "common/game_lock.h"
#include "controls/font.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "controls/string_vo.h"
#include "game/game_options.h"

namespace Gamespace
{

// The pointer is nulled even when the time system is gone, so a second call does nothing.
void ReleaseTimer(TimeLibrary::ITimeObject*& timer)
{
    if (timer != nullptr)
    {
        if (TimeLibrary::ITimeSystem* timeSystem = TimeLibrary::GetTimeSystem())
        {
            timeSystem->ReleaseTimeObject(timer);
        }
        timer = nullptr;
    }
}

void ReleaseSoundHandle(ControlLibrary::ISound*& sound)
{
    if (sound != nullptr)
    {
        if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
        {
            // Playback is stopped before the factory takes the handle back. Without a factory the
            // pointer is only forgotten.
            sound->Stop();
            factory->ReleaseSound(sound);
        }
        sound = nullptr;
    }
}

void ReleaseFontHandle(ControlLibrary::IFont*& font)
{
    if (font != nullptr)
    {
        if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
        {
            factory->ReleaseFont(font);
        }
        font = nullptr;
    }
}

// Unlike MakeFont, a load failure keeps the handle: the caller still gets a sound it can play and
// stop.
ControlLibrary::ISound* MakeSound(const std::string& path, bool isEffect)
{
    ZADI_REQUIRE_GAME_LOCK();
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory == nullptr)
    {
        return nullptr;
    }
    ControlLibrary::ISound* sound = factory->CreateSound(isEffect);
    if (sound != nullptr)
    {
        (void)sound->Load(path); // a sound that does not load stays silent
    }
    return sound;
}

ControlLibrary::IFont* MakeFont(const std::string& descriptor)
{
    ZADI_REQUIRE_GAME_LOCK();
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory == nullptr)
    {
        return nullptr;
    }
    ControlLibrary::IFont* font = factory->CreateFont();
    // A font that does not load is given back at once, so callers see null rather than an unloaded
    // font.
    if (font != nullptr && !font->Load(descriptor))
    {
        factory->ReleaseFont(font);
        return nullptr;
    }
    return font;
}

ControlLibrary::IImageVO* MakeImage(const std::string& path, int layer, int horizontalAnchor,
                                    int verticalAnchor, bool alwaysRedraw)
{
    ZADI_REQUIRE_GAME_LOCK();
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory == nullptr)
    {
        return nullptr;
    }
    ControlLibrary::IImageVO* image = factory->CreateImageVO();
    if (image == nullptr)
    {
        return nullptr;
    }
    // An empty path skips SetImage entirely, leaving the object without a picture.
    if (!path.empty())
    {
        (void)image->SetImage(path, true); // a missing picture draws as its colour
    }
    image->SetAnchor(horizontalAnchor, verticalAnchor);
    // The layer is narrowed to the library's 16-bit type.
    image->SetLayer(static_cast<std::uint16_t>(layer));
    image->SetAlwaysRedraw(alwaysRedraw);
    return image;
}

ControlLibrary::IStringVO* MakeText(ControlLibrary::IFont* font,
                                    const ControlLibrary::VOColor& colour, int layer)
{
    ZADI_REQUIRE_GAME_LOCK();
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory == nullptr)
    {
        return nullptr;
    }
    ControlLibrary::IStringVO* text = factory->CreateStringVO();
    if (text == nullptr)
    {
        return nullptr;
    }
    if (font != nullptr)
    {
        text->SetFont(font);
    }
    text->SetColor(colour);
    text->SetLayer(static_cast<std::uint16_t>(layer));
    // Centred on both axes, so SetPosition names the middle of the text whatever its width.
    text->SetAnchor(kAnchorCentre, kAnchorCentre);
    return text;
}

TimeLibrary::ITimeObject* MakeTimer(TimeLibrary::TimeObjectMessageObserver* observer,
                                    int durationMs, int periodMs)
{
    ZADI_REQUIRE_GAME_LOCK();
    TimeLibrary::ITimeSystem* timeSystem = TimeLibrary::GetTimeSystem();
    // Null without a time system; otherwise whatever CreateTimeObject returns.
    return timeSystem == nullptr ? nullptr
                                 : timeSystem->CreateTimeObject(observer, durationMs, periodMs);
}

void PlayOnce(ControlLibrary::ISound* sound)
{
    if (sound != nullptr)
    {
        // The same false flag the start screen passes for its one-off click sound.
        sound->Play(false);
    }
}

int ScreenWidth()
{
    // Both read GetResolution afresh on each call.
    return GetResolution().width;
}

int ScreenHeight()
{
    return GetResolution().height;
}

} // namespace Gamespace
