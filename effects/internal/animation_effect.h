// The frame animation effect: plays the animations of an effect file, one image object per frame.
// SPDX-License-Identifier: MIT
#pragma once

#include "effects/effect_kinds.h"
#include "effects/internal/effect_base.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ControlLibrary
{
class IImageVO;
}

namespace EffectLibrary
{

struct EffectDescription;

class AnimationEffectImpl final : public EffectImpl<IAnimationEffect>
{
  public:
    AnimationEffectImpl(EffectSystem_impl& system, EffectMessageObserver* observer);
    // Gives back the image objects of every frame.
    ~AnimationEffectImpl() override;

    void SetDuration(int durationMs) override;
    bool Start(bool startPaused, std::uint16_t delayMs) override;
    void Stop() override;
    void SetVisible(bool visible) override;

    void SetFirstFrameVisible(int animation, bool visible) override;
    void Play(int animation) override;
    void SetReserved(int value) override;
    std::int16_t GetAnimationCount() const override;
    void LoadFile(const std::string& fileName) override;
    IAnimationEffect* Clone() override;
    void SetPosition(int x, int y) override;
    void SetAnchor(int horizontal, int vertical) override;
    void SetLayer(std::uint16_t layer) override;

  private:
    struct Frame
    {
        std::int16_t timeMs = -1;
        std::string imagePath;
        ControlLibrary::IImageVO* object = nullptr;
    };
    struct Animation
    {
        std::string name;
        bool autoHide = false;
        // A damaged section keeps its place in the list but has no frames.
        std::vector<Frame> frames;
    };

    void HandleTick() override;
    void HandleFinish() override;

    // Appends a frame with a new hidden image object showing the picture,
    // repainted at every frame; null when the factory cannot make one.
    ControlLibrary::IImageVO* AddFrame(Animation& animation, std::int16_t timeMs,
                                       const std::string& imagePath);
    // Makes the image objects of a loaded description; false, with nothing
    // kept, when the factory cannot make one.
    bool Build(const EffectDescription& description);
    // Copies the source's animations with image objects of their own.
    bool CopyFrom(const AnimationEffectImpl& source);
    void ReleaseFrames();
    void StartFrame(const Frame& frame);
    const Animation* FindPlayable(int animation) const;
    template <class Action> void ForEachFrameObject(Action action);

    std::vector<Animation> animations;
    std::int16_t currentAnimation = -1;
    std::int16_t currentFrame = -1;
};

} // namespace EffectLibrary
