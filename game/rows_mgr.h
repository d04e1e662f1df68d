// The lanes of the running stage and the artefact timers that feed them.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One RowsMgr per process (GetRowsMgr). It talks to the stage module only
//   through IGameMgrForRows; its lanes talk to it only through IRowsMgr.
// - LoadResources and Unload bracket everything it makes; lanes live from
//   the stage that first needs them until Unload, which gives back every
//   object, effect and timer while the libraries exist.
// - Spawns, catch checks, misses and artefact timers run in clock
//   notifications; the stage module's calls come from either thread. Every
//   call needs the game lock, which serialises the two.
#pragma once

#include "game/catalogue.h"
#include "game/game_options.h"
#include "time/time_system.h"

#include "game/stage_rules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ControlLibrary
{
class ISound;
}

namespace EffectLibrary
{
class IAnimationEffect;
}

namespace Gamespace
{

class OneRowMgr;

// What the lanes ask of the stage module.
class IGameMgrForRows
{
  public:
    virtual ~IGameMgrForRows() = default;
    // The colour of the next spawn.
    virtual std::uint16_t NextJewelColour() = 0;
    // An object is in the catch zone of a lane; true when it was caught.
    virtual bool OnObjectInCatchZone(std::uint16_t colour, std::uint16_t lane, ObjectType type,
                                     int value) = 0;
    // A dynamite fell through a lane and exploded there.
    virtual void OnDynamiteExploded(std::uint16_t lane) = 0;
};

// What a lane asks of the lanes' owner (the same three, forwarded).
class IRowsMgr
{
  public:
    virtual ~IRowsMgr() = default;
    virtual std::uint16_t NextJewelColour() = 0;
    virtual bool OnObjectInCatchZone(std::uint16_t colour, std::uint16_t lane, ObjectType type,
                                     int value) = 0;
    virtual void OnDynamiteExploded(std::uint16_t lane) = 0;
};

class RowsMgr : public TimeLibrary::TimeObjectMessageObserver,
                public IOptionObserver,
                public IRowsMgr
{
  public:
    RowsMgr();
    ~RowsMgr() override;
    RowsMgr(const RowsMgr&) = delete;
    RowsMgr& operator=(const RowsMgr&) = delete;

    void LoadResources(IGameMgrForRows* stageModule);
    void Unload();

    // Lanes and artefact timers for the current player's stage.
    void SetupStage();
    // true: the stage's lanes start and the artefact timers resume; every
    // other lane stays stopped. false: everything stops.
    void StartLanes(bool start);
    void SetPaused(bool paused);

    void SpeedUpAll();
    void SlowDownAll();
    void TrashToZeveAll();
    void ZeveToJewelAll();
    // Offers the conversion to lane 0, 1, ... until one performs it.
    void MagicWand(std::uint16_t colour);

    // The stage being played, bounded so that it can always be played.
    const StageInfo& GetStage() const { return stage; }
    int GetLaneCount() const { return static_cast<int>(lanes.size()); }
    OneRowMgr* GetLane(int index);
    // Objects now falling in every lane, for checks.
    int CountAlive() const;

    // IRowsMgr
    std::uint16_t NextJewelColour() override;
    bool OnObjectInCatchZone(std::uint16_t colour, std::uint16_t lane, ObjectType type,
                             int value) override;
    void OnDynamiteExploded(std::uint16_t lane) override;

    // TimeObjectMessageObserver: the artefact timers.
    void OnTimeObjectTick(int id) override;

  private:
    struct ArtefactTimerEntry
    {
        TimeLibrary::ITimeObject* timer = nullptr;
        bool active = false;
        std::size_t scheduleIndex = 0;
    };

    bool MakeLane();

    IGameMgrForRows* stageModule = nullptr;
    std::vector<std::unique_ptr<OneRowMgr>> lanes;
    std::vector<ArtefactTimerEntry> artefactTimers;
    EffectLibrary::IAnimationEffect* explosion = nullptr;
    EffectLibrary::IAnimationEffect* trashToGold = nullptr;
    EffectLibrary::IAnimationEffect* goldToJewel = nullptr;
    // One per lane a stage may have, loaded with the module.
    std::array<ControlLibrary::ISound*, kMaxLanes> explosionSounds{};
    StageInfo stage;
    bool loaded = false;
};

RowsMgr& GetRowsMgr();

} // namespace Gamespace
