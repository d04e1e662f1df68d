// One lane: spawns objects at random intervals, sinks them, reports catches and misses.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Owned by RowsMgr. The spawn timer is a one-shot whose duration is the
//   delay to the next spawn; it is started again after each spawn.
// - Notifications of free objects are ignored; a freed dynamite never
//   explodes.
// - Every call needs the game lock.
#pragma once

#include "effects/effect.h"
#include "game/catalogue.h"
#include "time/time_system.h"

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

class IRowsMgr;
class OneVisObj;

constexpr int kLaneStartY = -30;
constexpr int kLaneEndY = 615;
constexpr int kCatchTop = 590;

class OneRowMgr : public TimeLibrary::TimeObjectMessageObserver,
                  public EffectLibrary::EffectMessageObserver
{
  public:
    OneRowMgr(IRowsMgr* owner, EffectLibrary::IAnimationEffect* trashToGoldTemplate,
              EffectLibrary::IAnimationEffect* goldToJewelTemplate);
    ~OneRowMgr() override;
    OneRowMgr(const OneRowMgr&) = delete;
    OneRowMgr& operator=(const OneRowMgr&) = delete;

    // Makes the timers, the lane's explosion copy and a pool of six objects.
    // The explosion sound is the lane's own but not owned: the rows load it
    // with the stage module, as no sound file is read on the clock thread,
    // which makes lanes when a stage starts.
    bool Create(EffectLibrary::IAnimationEffect* explosionTemplate,
                ControlLibrary::ISound* laneExplosionSound);
    // Gives back everything the lane made.
    void Release();

    void SetStage(const StageInfo* stage, int x) { stageInfo = stage, laneX = x; }
    void Reset(std::uint16_t laneIndex);
    void Start(bool start);
    void SetPaused(bool paused);
    void SpeedUp();
    void SlowDown();
    void TrashToZeve();
    void ZeveToJewel();
    bool MagicWand(std::uint16_t colour);
    void RemoveCaught();
    // The next spawn is an artefact of this type (a pending one is replaced).
    void ForceType(int type) { forcedType = type; }

    int GetX() const { return laneX; }
    std::uint16_t GetSpeed() const { return speed; }
    int GetForcedType() const { return forcedType; }
    // Objects this lane has dropped since the game loaded.
    int GetSpawnCount() const { return spawnCount; }
    bool IsRunning() const;
    int CountAlive() const;
    // For checks: y of every falling object.
    void CollectFalling(std::vector<int>& ys) const;
    // The falling objects as the basket's autopilot sees them.
    struct Falling
    {
        int y;
        ObjectType type;
        int value;
    };
    void CollectObjects(std::vector<Falling>& out) const;

    // TimeObjectMessageObserver: the spawn and speed-change timers.
    void OnTimeObjectTick(int id) override;
    void OnTimeObjectFinish(int id) override;
    // EffectMessageObserver: the objects' moves.
    void OnEffectStep(int id) override;
    void OnEffectFinish(int id) override;

  private:
    OneVisObj* TakeFreeObject();
    OneVisObj* MakeObject();
    OneVisObj* FindByMove(int effectId, int& index);
    void Spawn();
    void Explode(OneVisObj& object);

    IRowsMgr* owner;
    EffectLibrary::IAnimationEffect* trashToGoldTemplate;
    EffectLibrary::IAnimationEffect* goldToJewelTemplate;
    const StageInfo* stageInfo = nullptr;
    int laneX = 0;
    int startY = kLaneStartY;
    int endY = kLaneEndY;
    int catchTop = kCatchTop;
    std::uint16_t laneIndex = 0;
    bool paused = false;
    bool running = false;
    std::uint16_t speed = 0;
    std::vector<std::unique_ptr<OneVisObj>> objects;
    TimeLibrary::ITimeObject* spawnTimer = nullptr;
    TimeLibrary::ITimeObject* speedChangeTimer = nullptr;
    bool speedingUp = false;
    bool slowingDown = false;
    std::int16_t caughtIndex = -1;
    int forcedType = 0;
    int spawnCount = 0;
    EffectLibrary::IAnimationEffect* explosion = nullptr;
    ControlLibrary::ISound* explosionSound = nullptr;
};

} // namespace Gamespace
