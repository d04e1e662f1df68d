// The frame animation effect: loading, playing frame after frame, and clones.
// SPDX-License-Identifier: MIT
#include "effects/internal/animation_effect.h"
#include "common/deferred_deletion.h"

#include "controls/factory.h"
#include "controls/image_vo.h"
#include "effects/effect_file.h"
#include "effects/internal/effect_system_impl.h"

#include <memory>

namespace EffectLibrary
{

// Starts with no animations, so GetAnimationCount is 0 until LoadFile fills the list; a clone is
// filled by CopyFrom instead.
AnimationEffectImpl::AnimationEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer)
    : EffectImpl(system, observer)
{
}

AnimationEffectImpl::~AnimationEffectImpl()
{
    // Gives each frame's image object back to the factory, since the effect owns them.
    ReleaseFrames();
}

// Visits every frame of every animation, not just the one that plays, skipping frames without an
// object.
template <class Action> void AnimationEffectImpl::ForEachFrameObject(Action action)
{
    for (Animation& animation : animations)
    {
        for (Frame& frame : animation.frames)
        {
            if (frame.object != nullptr)
            {
                action(*frame.object);
            }
        }
    }
}

// Also resets both indexes: they point into the list being cleared, and HandleFinish would
// otherwise read past its end.
void AnimationEffectImpl::ReleaseFrames()
{
    // The factory may already be gone at the very end of shut-down; the
    // objects went with it then.
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory != nullptr)
    {
        for (Animation& animation : animations)
        {
            for (Frame& frame : animation.frames)
            {
                factory->ReleaseVO(frame.object);
            }
        }
    }
    animations.clear();
    currentAnimation = -1;
    currentFrame = -1;
}

// Ignored: each frame's own time, set in StartFrame, decides how long it shows.
void AnimationEffectImpl::SetDuration(int /*durationMs*/)
{
    ZADI_REQUIRE_GAME_LOCK();
}

// Always false, as the interface promises; an animation runs only through Play.
bool AnimationEffectImpl::Start(bool /*startPaused*/, std::uint16_t /*delayMs*/)
{
    ZADI_REQUIRE_GAME_LOCK();
    return false;
}

void AnimationEffectImpl::Stop()
{
    ZADI_REQUIRE_GAME_LOCK();
    timeObject->Stop();
    // With the indexes at -1, a finish that still arrives from the stopped run finds no animation
    // and does nothing in HandleFinish.
    currentAnimation = -1;
    currentFrame = -1;
    SetVisible(false);
}

void AnimationEffectImpl::SetVisible(bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Only hiding has an effect, and it hides every frame; which frame shows is chosen only by
    // Play and HandleFinish.
    if (!visible)
    {
        ForEachFrameObject([](ControlLibrary::IImageVO& object) { object.SetVisible(false); });
    }
}

// Null for an index outside the list or an animation without frames. With 3 animations, -1 and 3
// both give null. Sections Build skipped as unplayable have no frames, so they fail here too.
const AnimationEffectImpl::Animation* AnimationEffectImpl::FindPlayable(int animation) const
{
    if (animation < 0 || static_cast<std::size_t>(animation) >= animations.size() ||
        animations[static_cast<std::size_t>(animation)].frames.empty())
    {
        return nullptr;
    }
    return &animations[static_cast<std::size_t>(animation)];
}

void AnimationEffectImpl::SetFirstFrameVisible(int animation, bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (const Animation* found = FindPlayable(animation); found != nullptr)
    {
        // front() is safe because FindPlayable refused empty animations.
        found->frames.front().object->SetVisible(visible);
    }
}

// Period and duration are both the frame's time and the run is not endless, so the run ends after
// timeMs (for example 70 ms) and its finish drives HandleFinish to the next frame.
void AnimationEffectImpl::StartFrame(const Frame& frame)
{
    timeObject->SetPeriod(frame.timeMs);
    timeObject->SetDuration(frame.timeMs);
    timeObject->SetEndless(false);
    (void)timeObject->Start(false, 0);
}

void AnimationEffectImpl::Play(int animation)
{
    ZADI_REQUIRE_GAME_LOCK();
    CommonLibrary::PassScope pass;
    const Animation* found = FindPlayable(animation);
    if (found == nullptr)
    {
        return;
    }
    // Playing again while a run is under way starts over cleanly: the old
    // run's frame goes, and its time object would refuse a second start.
    if (currentAnimation >= 0)
    {
        timeObject->Stop();
        animations[static_cast<std::size_t>(currentAnimation)]
            .frames[static_cast<std::size_t>(currentFrame)]
            .object->SetVisible(false);
    }
    // The list cannot exceed 16 bits, as GetAnimationCount also returns an int16.
    currentAnimation = static_cast<std::int16_t>(animation);
    currentFrame = 0;
    found->frames.front().object->SetVisible(true);
    StartFrame(found->frames.front());
}

void AnimationEffectImpl::SetReserved(int /*value*/)
{
    ZADI_REQUIRE_GAME_LOCK();
}

std::int16_t AnimationEffectImpl::GetAnimationCount() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return static_cast<std::int16_t>(animations.size());
}

void AnimationEffectImpl::HandleTick()
{
    Notify(&EffectMessageObserver::OnEffectStep);
}

// Advances one frame per finish. With 3 frames: at frame 0 it shows frame 1, hides frame 0 and
// restarts; at frame 2, 2 + 1 < 3 fails and the run ends.
void AnimationEffectImpl::HandleFinish()
{
    if (currentAnimation < 0)
    {
        return;
    }
    const Animation& animation = animations[static_cast<std::size_t>(currentAnimation)];
    const std::size_t frame = static_cast<std::size_t>(currentFrame);
    if (frame + 1 < animation.frames.size())
    {
        const Frame& next = animation.frames[frame + 1];
        // The next frame is shown before the current one is hidden, so there is no moment when
        // neither frame is on screen.
        next.object->SetVisible(true);
        animation.frames[frame].object->SetVisible(false);
        ++currentFrame;
        StartFrame(next);
        return;
    }
    // Finished before the observer hears of it, so that it may play again.
    ControlLibrary::IImageVO* last = animation.frames[frame].object;
    const bool hide = animation.autoHide;
    currentAnimation = -1;
    currentFrame = -1;
    if (hide)
    {
        last->SetVisible(false);
    }
    Notify(&EffectMessageObserver::OnEffectFinish);
}

// The frame is added only once the object exists, so every frame holds a non-null object that
// ReleaseFrames and ForEachFrameObject can rely on.
ControlLibrary::IImageVO* AnimationEffectImpl::AddFrame(Animation& animation, std::int16_t timeMs,
                                                        const std::string& imagePath)
{
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    ControlLibrary::IImageVO* object = factory != nullptr ? factory->CreateImageVO() : nullptr;
    if (object == nullptr)
    {
        return nullptr;
    }
    animation.frames.push_back({timeMs, imagePath, object});
    object->SetAlwaysRedraw(true);
    // A picture that cannot be loaded leaves an empty frame; the animation
    // still runs its time.
    (void)object->SetImage(imagePath, true);
    return object;
}

// An unplayable section still adds an empty animation, keeping later indexes in place. A failed
// frame releases everything already built, so a failed Build shows a count of 0.
bool AnimationEffectImpl::Build(const EffectDescription& description)
{
    for (const EffectAnimation& source : description.animations)
    {
        Animation& animation = animations.emplace_back();
        animation.name = source.name;
        animation.autoHide = source.autoHide;
        if (!source.playable)
        {
            continue;
        }
        for (const EffectFrame& frame : source.frames)
        {
            ControlLibrary::IImageVO* object = AddFrame(animation, frame.timeMs, frame.imagePath);
            if (object == nullptr)
            {
                ReleaseFrames();
                return false;
            }
            // Every frame takes the frame_w and frame_h from the file's header.
            object->SetSize(description.frameWidth, description.frameHeight);
        }
    }
    return true;
}

void AnimationEffectImpl::LoadFile(const std::string& fileName)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Stopped first, so that no finish from the old run reaches HandleFinish after the frames are
    // gone.
    timeObject->Stop();
    ReleaseFrames();
    // A file that fails to load leaves the list empty, as the frames were already released.
    const EffectFileResult result = ReadEffectFile(fileName);
    if (result.loaded)
    {
        (void)Build(result.description);
    }
}

// Copies anchor, size and layer from each original frame but not its position. A failure here
// leaves a partly built list for the clone's destructor to release.
bool AnimationEffectImpl::CopyFrom(const AnimationEffectImpl& source)
{
    for (const Animation& sourceAnimation : source.animations)
    {
        Animation& animation = animations.emplace_back();
        animation.name = sourceAnimation.name;
        animation.autoHide = sourceAnimation.autoHide;
        for (const Frame& frame : sourceAnimation.frames)
        {
            ControlLibrary::IImageVO* object = AddFrame(animation, frame.timeMs, frame.imagePath);
            if (object == nullptr)
            {
                return false;
            }
            const ControlLibrary::IImageVO& original = *frame.object;
            object->SetAnchor(original.GetHorzAnchor(), original.GetVertAnchor());
            object->SetSize(original.GetSize());
            object->SetLayer(static_cast<std::uint16_t>(original.GetLayer()));
        }
    }
    return true;
}

IAnimationEffect* AnimationEffectImpl::Clone()
{
    ZADI_REQUIRE_GAME_LOCK();
    EffectSystem_impl* system = Owner();
    if (system == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<AnimationEffectImpl> clone;
    try
    {
        // Allocation failure is turned into a null result instead of an exception.
        clone = std::make_unique<AnimationEffectImpl>(*system, Observer());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    // Without a time object or a slot, the unique_ptr deletes the half-made clone.
    if (!clone->HasTimeObject() || !system->TakeSlot(*clone, true))
    {
        return nullptr;
    }
    if (!clone->CopyFrom(*this))
    {
        return nullptr; // the clone's destructor gives back its slot and what it made
    }
    // These settings match the original's until the clone's first Play, where StartFrame sets them
    // anew.
    clone->timeObject->SetDuration(timeObject->GetDuration());
    clone->timeObject->SetEndless(timeObject->IsEndless());
    clone->timeObject->SetPeriod(timeObject->GetPeriod());
    // Ownership passes to the caller, who must delete the clone.
    return clone.release();
}

void AnimationEffectImpl::SetPosition(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Every frame gets the same position, so whichever frame is showing appears in the same place.
    ForEachFrameObject([x, y](ControlLibrary::IImageVO& object) { object.SetPosition(x, y); });
}

void AnimationEffectImpl::SetAnchor(int horizontal, int vertical)
{
    ZADI_REQUIRE_GAME_LOCK();
    ForEachFrameObject([horizontal, vertical](ControlLibrary::IImageVO& object)
                       { object.SetAnchor(horizontal, vertical); });
}

void AnimationEffectImpl::SetLayer(std::uint16_t layer)
{
    ZADI_REQUIRE_GAME_LOCK();
    ForEachFrameObject([layer](ControlLibrary::IImageVO& object) { object.SetLayer(layer); });
}

} // namespace EffectLibrary
