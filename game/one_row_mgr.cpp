// One lane: spawns objects at random intervals, sinks them, reports catches and misses.
// SPDX-License-Identifier: MIT
#include "game/one_row_mgr.h"

#include "common/game_lock.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "effects/effect_kinds.h"
#include "game/game_random.h"
#include "game/one_vis_obj.h"
#include "game/rows_mgr.h"
#include "game/stage_support.h"

namespace Gamespace
{

namespace
{

// The number of objects made up front in Create. TakeFreeObject builds more when every object is
// alive, so the pool can grow past this.
constexpr int kPoolSize = 6;
// The first period of the spawn timer. Reset and Spawn replace the duration before it matters.
constexpr int kSpawnPeriodMs = 50;
// How long a speed-up or slow-down lasts. When this timer finishes, OnTimeObjectFinish restores
// the saved motion.
constexpr int kSpeedChangeMs = 4500;
constexpr int kSpeedUpBy = 50;
constexpr int kSlowDownBy = 30;
// The speed pool objects are built with. Spawn overwrites it with the lane speed.
constexpr int kPoolMoveSpeed = 100;
constexpr std::uint16_t kSpawnMoveDelayMs = 5;
// MagicWand skips objects whose y is 100 or less.
constexpr int kMagicWandTop = 100;

} // namespace

OneRowMgr::OneRowMgr(IRowsMgr* owner, EffectLibrary::IAnimationEffect* trashToGoldTemplate,
                     EffectLibrary::IAnimationEffect* goldToJewelTemplate)
    : owner(owner), trashToGoldTemplate(trashToGoldTemplate),
      goldToJewelTemplate(goldToJewelTemplate)
{
}

OneRowMgr::~OneRowMgr() = default;

// The timers come first. If either cannot be made, Release tears down whatever exists and Create
// fails. A failure while filling the pool only stops the filling, so the lane may start with fewer
// objects and build the rest on demand.
bool OneRowMgr::Create(EffectLibrary::IAnimationEffect* explosionTemplate,
                       ControlLibrary::ISound* laneExplosionSound)
{
    ZADI_REQUIRE_GAME_LOCK();
    spawnTimer = MakeTimer(this, kSpawnPeriodMs, kSpawnPeriodMs);
    speedChangeTimer = MakeTimer(this, kSpeedChangeMs, kSpeedChangeMs);
    if (spawnTimer == nullptr || speedChangeTimer == nullptr)
    {
        Release();
        return false;
    }
    if (explosionTemplate != nullptr)
    {
        // Each lane owns its own clone of the explosion, freed by DeleteClone in Release.
        explosion = explosionTemplate->Clone();
    }
    // One explosion sound for the lane: its objects never explode together.
    explosionSound = laneExplosionSound;
    for (int i = 0; i < kPoolSize; ++i)
    {
        if (MakeObject() == nullptr)
        {
            break;
        }
    }
    return true;
}

// Also used to undo a partial Create. Clearing running makes any later Spawn a no-op.
void OneRowMgr::Release()
{
    ZADI_REQUIRE_GAME_LOCK();
    running = false;
    for (auto& object : objects)
    {
        object->Release();
    }
    objects.clear();
    ReleaseTimer(spawnTimer);
    ReleaseTimer(speedChangeTimer);
    DeleteClone(explosion);
    explosionSound = nullptr;
}

// Returns the first dead object, with its move stopped so that Spawn restarts it from a clean
// state. When none is dead, a new object is built, which may fail and return null.
OneVisObj* OneRowMgr::TakeFreeObject()
{
    for (auto& object : objects)
    {
        if (!object->alive)
        {
            if (object->move != nullptr)
            {
                object->move->Stop();
            }
            return object.get();
        }
    }
    return MakeObject();
}

// Returns null and discards the object when its Create fails. The move path uses laneX, startY and
// endY as they are at this moment.
OneVisObj* OneRowMgr::MakeObject()
{
    auto object = std::make_unique<OneVisObj>();
    if (!object->Create(this, trashToGoldTemplate, goldToJewelTemplate))
    {
        return nullptr;
    }
    object->move->SetFrom(laneX, startY);
    object->move->SetTo(laneX, endY);
    object->move->SetSpeed(kPoolMoveSpeed);
    objects.push_back(std::move(object));
    return objects.back().get();
}

// A linear search by move effect id. index is written only when an object is found.
OneVisObj* OneRowMgr::FindByMove(int effectId, int& index)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        OneVisObj& object = *objects[i];
        if (object.move != nullptr && object.move->GetId() == effectId)
        {
            index = static_cast<int>(i);
            return &object;
        }
    }
    return nullptr;
}

// RestoreMotion undoes any speed change still in force. The next spawn delay is RandomRange(50,
// 550 - speedMin). With speedMin 60 it is 50..489 ms; with 500 it is always 50; with 510 the range
// is inverted, so RandomRange returns 0.
void OneRowMgr::Reset(std::uint16_t newLaneIndex)
{
    ZADI_REQUIRE_GAME_LOCK();
    laneIndex = newLaneIndex;
    running = false;
    for (auto& object : objects)
    {
        object->Free();
        if (object->move != nullptr)
        {
            object->move->RestoreMotion();
        }
    }
    speedingUp = false;
    slowingDown = false;
    // An artefact promised to the last stage does not fall into this one.
    forcedType = 0;
    caughtIndex = -1;
    if (speedChangeTimer != nullptr)
    {
        speedChangeTimer->Stop();
    }
    if (spawnTimer != nullptr)
    {
        spawnTimer->Stop();
        const int speedMin = stageInfo != nullptr ? stageInfo->speedMin : 60;
        spawnTimer->SetDuration(RandomRange(50, 550 - speedMin));
    }
}

// Without stageInfo, a start request takes the stop path. The lane speed is drawn as
// speedMin..speedMax-1, and the first spawn waits 500..4999 ms. Stopping also frees every object.
void OneRowMgr::Start(bool start)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (spawnTimer == nullptr)
    {
        return;
    }
    spawnTimer->Stop();
    if (start && stageInfo != nullptr)
    {
        running = true;
        speed = static_cast<std::uint16_t>(RandomRange(stageInfo->speedMin, stageInfo->speedMax));
        const int spawnDelay = RandomRange(500, 5000);
        // The first spawn waits for the start delay, then the reset duration.
        (void)spawnTimer->Start(paused, static_cast<std::uint16_t>(spawnDelay));
        return;
    }
    running = false;
    if (speedChangeTimer != nullptr)
    {
        speedChangeTimer->Stop();
    }
    for (auto& object : objects)
    {
        object->Free();
    }
}

void OneRowMgr::SetPaused(bool newPaused)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Kept so that timers and moves started later begin in the same paused state.
    paused = newPaused;
    if (spawnTimer != nullptr)
    {
        spawnTimer->SetPaused(paused);
    }
    if (speedChangeTimer != nullptr)
    {
        speedChangeTimer->SetPaused(paused);
    }
    for (auto& object : objects)
    {
        if (object->move != nullptr)
        {
            object->move->SetPaused(paused);
        }
    }
}

bool OneRowMgr::IsRunning() const
{
    return running;
}

// Runs when the spawn timer finishes. A pending forced type is used once and then cleared.
void OneRowMgr::Spawn()
{
    if (!running || stageInfo == nullptr)
    {
        return;
    }
    OneVisObj* object = TakeFreeObject();
    if (object != nullptr)
    {
        const StageInfo& stage = *stageInfo;
        if (forcedType != 0)
        {
            object->Become(static_cast<ObjectType>(forcedType), 0, 0, stage.jewelImageSet);
            forcedType = 0;
        }
        else
        {
            // Asked for every spawn, so the count grows for gold and garbage too.
            const std::uint16_t colour = owner->NextJewelColour();
            // The draw is 0..9. With garbageBelow 3 and zeveBelow 6, draws 0-2 give garbage, 3-5 a
            // Zadi of kind 1..zeveKinds, and 6-9 a jewel.
            const int draw = RandomRange(0, 10);
            if (draw < stage.garbageBelow)
            {
                object->Become(ObjectType::Garbage, 0, colour, stage.jewelImageSet);
            }
            else if (draw < stage.zeveBelow)
            {
                const int kind = RandomRange(0, stage.zeveKinds);
                object->Become(ObjectType::Zadi, kind + 1, colour, stage.jewelImageSet);
            }
            else
            {
                object->Become(ObjectType::Jewel, colour, colour, stage.jewelImageSet);
            }
        }
        object->image->SetPosition(laneX, startY);
        object->image->SetVisible(true);
        object->alive = true;
        ++spawnCount;
        EffectLibrary::IState2MoveEffect& move = *object->move;
        move.SetSpeed(speed);
        move.SetFrom(laneX, startY);
        move.SetTo(laneX, endY);
        (void)move.Start(paused, kSpawnMoveDelayMs);
        // A speed change in force at spawn time is applied on top of the lane speed, so the new
        // object matches those already sped up or slowed.
        if (speedingUp)
        {
            move.ChangeSpeed(move.GetSpeed() + kSpeedUpBy);
        }
        else if (slowingDown)
        {
            move.ChangeSpeed(move.GetSpeed() - kSlowDownBy);
        }
    }
    // The next spawn comes in 1800..3499 ms. The timer restarts even when no object could be
    // taken.
    spawnTimer->SetDuration(RandomRange(1800, 3500));
    (void)spawnTimer->Start(paused, 0);
}

void OneRowMgr::SpeedUp()
{
    ZADI_REQUIRE_GAME_LOCK();
    speedingUp = true;
    slowingDown = false;
    for (auto& object : objects)
    {
        EffectLibrary::IState2MoveEffect* move = object->move;
        if (move != nullptr)
        {
            move->RestoreMotion();
            move->SaveMotion();
            move->ChangeSpeed(move->GetSpeed() + kSpeedUpBy);
        }
    }
    speedChangeTimer->Stop();
    (void)speedChangeTimer->Start(paused, 0);
}

void OneRowMgr::SlowDown()
{
    ZADI_REQUIRE_GAME_LOCK();
    slowingDown = true;
    speedingUp = false;
    for (auto& object : objects)
    {
        EffectLibrary::IState2MoveEffect* move = object->move;
        if (move != nullptr)
        {
            move->RestoreMotion();
            move->SaveMotion();
            move->ChangeSpeed(move->GetSpeed() - kSlowDownBy);
        }
    }
    speedChangeTimer->Stop();
    (void)speedChangeTimer->Start(paused, 0);
}

void OneRowMgr::TrashToZeve()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (stageInfo == nullptr)
    {
        return;
    }
    for (auto& object : objects)
    {
        if (object->alive && object->type == ObjectType::Garbage)
        {
            // Each live garbage object becomes a Zadi of kind 1..zeveKinds and keeps its colour.
            // The conversion animation starts before the switch.
            const int kind = RandomRange(0, stageInfo->zeveKinds);
            object->PlayConversion(true);
            object->Become(ObjectType::Zadi, kind + 1, object->colour, stageInfo->jewelImageSet);
        }
    }
}

void OneRowMgr::ZeveToJewel()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (stageInfo == nullptr)
    {
        return;
    }
    for (auto& object : objects)
    {
        if (object->alive && object->type == ObjectType::Zadi)
        {
            // The new colour is drawn as 0..jewelColours-1.
            const auto colour = static_cast<std::uint16_t>(RandomRange(0, stageInfo->jewelColours));
            object->PlayConversion(false);
            object->Become(ObjectType::Jewel, colour, colour, stageInfo->jewelImageSet);
        }
    }
}

bool OneRowMgr::MagicWand(std::uint16_t colour)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (stageInfo == nullptr)
    {
        return false;
    }
    // Takes the first eligible object in pool order, not the lowest one on screen. If that object
    // is already a jewel of the colour, the wand returns false without looking further.
    for (auto& object : objects)
    {
        if (!object->alive || object->GetY() <= kMagicWandTop ||
            (object->type != ObjectType::Jewel && object->type != ObjectType::Zadi))
        {
            continue;
        }
        // Gold keeps the colour it was drawn with; only a jewel that already
        // has the colour needs no conversion.
        if (object->type == ObjectType::Jewel && object->colour == colour)
        {
            return false;
        }
        object->Become(ObjectType::Jewel, colour, colour, stageInfo->jewelImageSet);
        return true;
    }
    return false;
}

void OneRowMgr::RemoveCaught()
{
    ZADI_REQUIRE_GAME_LOCK();
    // caughtIndex is set only while OnObjectInCatchZone runs, so outside that call this does
    // nothing.
    if (caughtIndex >= 0 && static_cast<std::size_t>(caughtIndex) < objects.size())
    {
        objects[static_cast<std::size_t>(caughtIndex)]->Free();
    }
    caughtIndex = -1;
}

int OneRowMgr::CountAlive() const
{
    int count = 0;
    for (const auto& object : objects)
    {
        count += object->alive ? 1 : 0;
    }
    return count;
}

// Appends to the caller's vector without clearing it.
void OneRowMgr::CollectFalling(std::vector<int>& ys) const
{
    for (const auto& object : objects)
    {
        if (object->alive)
        {
            ys.push_back(object->GetY());
        }
    }
}

void OneRowMgr::CollectObjects(std::vector<Falling>& out) const
{
    for (const auto& object : objects)
    {
        if (object->alive)
        {
            out.push_back({object->GetY(), object->type, object->value});
        }
    }
}

void OneRowMgr::OnTimeObjectTick(int id)
{
    (void)id;
}

void OneRowMgr::OnTimeObjectFinish(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (spawnTimer != nullptr && id == spawnTimer->GetId())
    {
        Spawn();
    }
    else if (speedChangeTimer != nullptr && id == speedChangeTimer->GetId())
    {
        // The speed-change timer has ended: both flags clear and every move goes back to its saved
        // motion.
        speedingUp = false;
        slowingDown = false;
        for (auto& object : objects)
        {
            if (object->move != nullptr)
            {
                object->move->RestoreMotion();
            }
        }
    }
}

void OneRowMgr::OnEffectStep(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    int index = -1;
    OneVisObj* object = FindByMove(id, index);
    if (object == nullptr || !object->alive)
    {
        return;
    }
    const int y = object->GetY();
    // Every step inside catchTop..endY is reported, so an object the owner does not remove is
    // reported again on its next step.
    if (y < catchTop || y > endY)
    {
        return;
    }
    // Set around the call so that RemoveCaught can find the object, and reset afterwards so that a
    // later RemoveCaught frees nothing.
    caughtIndex = static_cast<std::int16_t>(index);
    // The owner removes the object (RemoveCaught) when the basket took it.
    (void)owner->OnObjectInCatchZone(object->colour, laneIndex, object->type, object->value);
    caughtIndex = -1;
}

void OneRowMgr::OnEffectFinish(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    int index = -1;
    OneVisObj* object = FindByMove(id, index);
    if (object == nullptr || !object->alive)
    {
        return;
    }
    // Freed before anything else happens, so that the explosion's
    // consequences (a stage end, a reset) never meet it still falling.
    object->Free();
    // Objects that reach the end of their path are freed. Only dynamite causes anything further.
    if (object->type == ObjectType::Dynamite)
    {
        Explode(*object);
    }
}

void OneRowMgr::Explode(OneVisObj& object)
{
    PlayOnce(explosionSound);
    if (explosion != nullptr)
    {
        explosion->SetPosition(object.GetX(), object.GetY());
        explosion->Play(0);
    }
    // The owner hears about the explosion last, after the sound and the animation have started.
    owner->OnDynamiteExploded(laneIndex);
}

} // namespace Gamespace
