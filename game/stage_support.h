// Small helpers the stage's parts share: reaching the libraries, making and giving back
// the objects, sounds and timers they use.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Everything here needs the game lock, like the library calls it wraps.
// - The Release* helpers take the pointer by reference, give the object back
//   through its owning library and null the pointer, so that a second call
//   (an Unload after a failed load, say) does nothing. They are called only
//   from Unload and Deactivate paths, never from the object's own
//   notification.
// - When a library is gone (after the kernel shut down), the helpers only
//   forget the pointer: nothing may call a singleton that no longer exists.
#pragma once

#include "controls/factory.h"
#include "controls/vo_types.h"
#include "effects/effect.h"
#include "effects/effect_system.h"
#include "time/time_system.h"

#include <string>

namespace ControlLibrary
{
class IFont;
class IImageVO;
class ISound;
class IStringVO;
} // namespace ControlLibrary

namespace Gamespace
{

// Drawing anchors of the visual objects.
constexpr int kAnchorStart = 0;
constexpr int kAnchorCentre = 1;
constexpr int kAnchorEnd = 2;

// Gives a visual object back to the factory and nulls the pointer.
template <class VO> void ReleaseObject(VO*& object)
{
    if (object != nullptr)
    {
        if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
        {
            factory->ReleaseVO(object);
        }
        object = nullptr;
    }
}

// Gives an effect back to the effect system and nulls the pointer.
template <class Effect> void ReleaseEffectObject(Effect*& effect)
{
    if (effect != nullptr)
    {
        if (EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem())
        {
            effects->ReleaseEffect(effect);
        }
        effect = nullptr;
    }
}

// Deletes an animation clone (clones belong to their maker) and nulls the pointer.
template <class Effect> void DeleteClone(Effect*& clone)
{
    if (clone != nullptr)
    {
        if (EffectLibrary::GetEffectSystem() != nullptr)
        {
            delete clone;
        }
        clone = nullptr;
    }
}

void ReleaseTimer(TimeLibrary::ITimeObject*& timer);
void ReleaseSoundHandle(ControlLibrary::ISound*& sound);
void ReleaseFontHandle(ControlLibrary::IFont*& font);

// A sound handle with its file loaded; null when no factory exists. A file
// that does not load leaves a silent handle.
ControlLibrary::ISound* MakeSound(const std::string& path, bool isEffect);
// A font handle; null when no factory exists or the font does not load.
ControlLibrary::IFont* MakeFont(const std::string& descriptor);
// A hidden image object, anchored, on a layer; null when it cannot be made.
ControlLibrary::IImageVO* MakeImage(const std::string& path, int layer, int horizontalAnchor,
                                    int verticalAnchor, bool alwaysRedraw);
// A hidden one-line text in a font and colour, centred on its position.
ControlLibrary::IStringVO* MakeText(ControlLibrary::IFont* font,
                                    const ControlLibrary::VOColor& colour, int layer);
// A timer with this observer; null when the time system is gone or full.
TimeLibrary::ITimeObject* MakeTimer(TimeLibrary::TimeObjectMessageObserver* observer,
                                    int durationMs, int periodMs);

// Plays a loaded sound once, from its start.
void PlayOnce(ControlLibrary::ISound* sound);

// Screen size from the resolution table.
int ScreenWidth();
int ScreenHeight();

} // namespace Gamespace
