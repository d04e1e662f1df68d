// The stage's head-up display: jewels, gold and basket health with their icons on the left.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One ControlPanelMgr per process (GetControlPanelMgr), driven by the
//   stage module. The figures come from the stage counters.
// - The health figure turns yellow, then red, as the basket wears out; the
//   jewel figure turns green with a sound when the stage's target is met.
// - The figures and the stage clock stand on a stone tablet at the left edge.
// - Every call needs the game lock (refreshes come from clock notifications).
#pragma once

#include <cstdint>

namespace ControlLibrary
{
class IFont;
class IImageVO;
class ISound;
class IStringVO;
} // namespace ControlLibrary

namespace Gamespace
{

// The panel figures and the stage clock: on the panel tablet, which lies above
// the swimming fishes.
constexpr int kPanelFigureLayer = 255;

class ControlPanelMgr
{
  public:
    ControlPanelMgr() = default;
    ControlPanelMgr(const ControlPanelMgr&) = delete;
    ControlPanelMgr& operator=(const ControlPanelMgr&) = delete;

    void LoadResources();
    void Unload();
    // On the first stage of the first area the player's gold starts at 0.
    void ResetForStage();
    void Show(bool visible);
    void Refresh();

    // For checks: the figures as shown.
    ControlLibrary::IStringVO* GetJewelText() const { return jewelText; }
    ControlLibrary::IStringVO* GetGoldText() const { return goldText; }
    ControlLibrary::IStringVO* GetHealthText() const { return healthText; }
    int GetGoalSoundCount() const { return goalSoundCount; }

  private:
    ControlLibrary::ISound* goalSound = nullptr;
    ControlLibrary::IFont* font = nullptr;
    ControlLibrary::IStringVO* goldText = nullptr;
    ControlLibrary::IStringVO* jewelText = nullptr;
    ControlLibrary::IStringVO* healthText = nullptr;
    ControlLibrary::IImageVO* goldIcon = nullptr;
    ControlLibrary::IImageVO* jewelIcon = nullptr;
    ControlLibrary::IImageVO* healthIcon = nullptr;
    ControlLibrary::IImageVO* tablet = nullptr;
    int goalSoundCount = 0;
};

ControlPanelMgr& GetControlPanelMgr();

} // namespace Gamespace
