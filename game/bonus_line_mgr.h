// The bonus line: a row of small jewels along the bottom that rewards catching its colours
// in order with extra time, and breaks on a wrong jewel or garbage.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One BonusLineMgr per process (GetBonusLineMgr). The stage module feeds
//   it every catch and receives the time bonus through IGameMgrForBonusLine.
// - No line -> building (jewels fly in) -> fixed (the head arrived; catches
//   are judged) -> completed or broken -> no line. A pending extra line is
//   built as soon as the current one ends.
// - A jewel's move is stopped before the jewel is freed; pools are kept and
//   reused across stages and given back in Unload.
// - Every call needs the game lock. Catches and move ends arrive in clock
//   notifications, resets from the stage module on either thread.
#pragma once

#include "effects/effect.h"
#include "game/catalogue.h"
#include "game/game_options.h"
#include "time/time_system.h"

#include <cstdint>
#include <vector>

namespace ControlLibrary
{
class IFont;
class IImageVO;
class IStringVO;
} // namespace ControlLibrary

namespace EffectLibrary
{
class IState2MoveEffect;
}

namespace Gamespace
{

class IGameMgrForBonusLine
{
  public:
    virtual ~IGameMgrForBonusLine() = default;
    // Seconds earned by a correct catch.
    virtual void AddTime(int seconds) = 0;
    virtual void OnLineFixed() {}
    virtual void OnLineReleased() {}
};

class BonusLineMgr : public IOptionObserver,
                     public EffectLibrary::EffectMessageObserver,
                     public TimeLibrary::TimeObjectMessageObserver
{
  public:
    BonusLineMgr() = default;
    BonusLineMgr(const BonusLineMgr&) = delete;
    BonusLineMgr& operator=(const BonusLineMgr&) = delete;

    void LoadResources(IGameMgrForBonusLine* stageModule);
    void Unload();

    void ResetForStage();
    // Takes the line and the collected jewels off the screen; shows or hides
    // the counter of jewels still needed for the next line (always hidden on
    // a stage without a bonus line).
    void Clear(bool showCounter);
    // Whether the counter and its icon are on screen.
    bool IsCounterShown() const;
    void SetLayer(int layer) { layer_ = layer; }
    void SetPaused(bool paused);
    bool IsBusy() const { return fixed || building; }
    bool IsFixed() const { return fixed; }
    bool IsBuilding() const { return building; }
    bool IsExtraLinePending() const { return extraLinePending; }
    void BuildLine();
    void RequestExtraLine();
    // Judges a catch; called for every catch, before the artefact effects.
    void OnCatch(ObjectType type, int value);
    // The counter: jewels still needed before the next line.
    void UpdateCounter();
    // The head jewel's colour; 0 for an empty line.
    std::uint16_t GetHeadColour() const;
    // Jewels in the line, head first.
    int GetLineLength() const { return static_cast<int>(line.size()); }
    // Jewels of the line whose picture is on screen.
    int CountLineShown() const;
    int GetCollectedCount() const { return static_cast<int>(collected.size()); }
    std::uint16_t GetPositionCount() const { return positionCount; }

    // EffectMessageObserver
    void OnEffectFinish(int id) override;

  private:
    struct MovingImage
    {
        ControlLibrary::IImageVO* image = nullptr;
        EffectLibrary::IState2MoveEffect* move = nullptr;
        std::uint16_t colour = 0;
        bool inUse = false;
    };
    struct MovingText
    {
        ControlLibrary::IStringVO* text = nullptr;
        EffectLibrary::IState2MoveEffect* move = nullptr;
        bool inUse = false;
    };

    int TakeImage(std::vector<MovingImage>& pool);
    void FreeImage(MovingImage& entry);
    void ShowTimeText(int seconds);
    void BreakLine();
    void LineEnded();
    void GatherSettledJewels();
    bool AnyCollectedMoving() const;
    void OnLineJewelArrived(std::size_t poolIndex);
    void OnFlightArrived(std::size_t poolIndex);

    IGameMgrForBonusLine* stageModule = nullptr;
    std::vector<int> line; // indices into linePool, head first
    std::vector<MovingImage> linePool;
    std::vector<int> collected; // indices into flyPool
    std::vector<MovingImage> flyPool;
    std::vector<MovingText> timeTexts;
    ControlLibrary::IStringVO* counterText = nullptr;
    ControlLibrary::IImageVO* counterIcon = nullptr;
    ControlLibrary::IFont* counterFont = nullptr;
    ControlLibrary::IFont* timeFont = nullptr;
    int layer_ = 100;
    bool paused = false;
    bool fixed = false;
    std::uint16_t positionCount = 0;
    bool building = false;
    int lastFlight = -1;
    // The line ended: the collected jewels leave once none is moving.
    bool gatherPending = false;
    bool extraLinePending = false;
};

BonusLineMgr& GetBonusLineMgr();

} // namespace Gamespace
