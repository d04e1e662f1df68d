// The underwater scene of a stage: ocean and foreground pictures per area, rising bubbles,
// swimming fishes, the frost over a frozen clock and the first loading picture.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Owned by the stage module, which makes it in LoadResources and gives it
//   back in Unload. Bubbles and fishes follow the stage's pause state.
// - Each stage start shows bubble columns at all but one of the area's
//   bubble points; fishes swim across from just outside the screen's edges.
// - Every call needs the game lock; bubble and fish moves end in clock
//   notifications.
#pragma once

#include "effects/effect.h"

#include <cstdint>
#include <vector>

namespace ControlLibrary
{
class IImageVO;
}

namespace EffectLibrary
{
class IState2MoveEffect;
}

namespace Gamespace
{

constexpr int kFishCount = 10;

class Backdrop : public EffectLibrary::EffectMessageObserver
{
  public:
    Backdrop() = default;
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    void LoadResources();
    void Unload();

    // The ocean and foreground pictures of the area (index from 0), shown.
    void ShowArea(int area);
    void ShowOcean(bool visible);
    void HideScene();
    void ShowSnow(bool visible);
    void ShowLoading(bool visible);
    // The loading picture, which has words, in the player's language (main
    // thread: it may read the picture).
    void FollowLanguage();
    bool IsLoadingShown() const;
    bool IsSnowShown() const;

    // Stops and frees every bubble, then starts the area's columns.
    void StartBubbles(int area, bool paused);
    void StopBubbles();
    // Every fish starts its first swim.
    void StartFishes(bool paused);
    void StopFishes();
    void SetPaused(bool paused);

    int CountBubblesInUse() const;
    int CountBubblesShown() const;
    // Fishes whose swim (or the wait before it) is under way.
    int CountFishesSwimming() const;
    // Fishes now on screen.
    int CountFishesShown() const;
    // For checks: fishes whose picture faces against their swim.
    int CountFishesFacingBack() const;
    // For checks: the bubble points that got a column at the last start.
    const std::vector<int>& GetBubbleColumns() const { return bubbleColumns; }
    // For checks: whether any bubble or fish move is running unpaused.
    bool IsAnythingMoving() const;

    // EffectMessageObserver: bubble and fish moves that ended.
    void OnEffectFinish(int id) override;

  private:
    struct Mover
    {
        ControlLibrary::IImageVO* image = nullptr;
        EffectLibrary::IState2MoveEffect* move = nullptr;
        bool inUse = false;
        bool showOnResume = false;
    };

    Mover* TakeBubble();
    void Swim(Mover& fish);

    ControlLibrary::IImageVO* ocean = nullptr;
    ControlLibrary::IImageVO* layer = nullptr;
    ControlLibrary::IImageVO* snow = nullptr;
    ControlLibrary::IImageVO* loading = nullptr;
    ControlLibrary::IImageVO* turnedFish = nullptr;
    std::vector<Mover> bubbles;
    std::vector<Mover> fishes;
    std::vector<int> bubbleColumns;
    bool paused = false;
};

} // namespace Gamespace
