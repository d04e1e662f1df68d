// The lanes of the running stage and the artefact timers that feed them.
// SPDX-License-Identifier: MIT
#include "game/rows_mgr.h"

#include "common/game_lock.h"
#include "effects/effect_kinds.h"
#include "game/bonus_line_mgr.h"
#include "game/game_random.h"
#include "game/one_row_mgr.h"
#include "game/player_list.h"
#include "game/stage_rules.h"
#include "game/stage_support.h"

#include <algorithm>

namespace Gamespace
{

namespace
{

constexpr int kAnimationLayer = 1000;

// An animation template read from its effect file, laid on the explosion layer.
EffectLibrary::IAnimationEffect* LoadAnimation(EffectLibrary::EffectMessageObserver* observer,
                                               const char* file)
{
    // Returns null when no effect system exists. When the load succeeds, the template is placed on
    // the explosion layer and centred.
    EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
    if (effects == nullptr)
    {
        return nullptr;
    }
    EffectLibrary::IAnimationEffect* animation = effects->CreateAnimationEffect(observer);
    if (animation != nullptr)
    {
        animation->LoadFile(file);
        animation->SetLayer(kAnimationLayer);
        animation->SetAnchor(kAnchorCentre, kAnchorCentre);
    }
    return animation;
}

// The templates report to nobody: their clones do the playing.
EffectLibrary::EffectMessageObserver silentObserver;

} // namespace

RowsMgr::RowsMgr() = default;

RowsMgr::~RowsMgr() = default;

RowsMgr& GetRowsMgr()
{
    // A function-local static, built on first use, so every caller shares one instance.
    static RowsMgr rows;
    return rows;
}

void RowsMgr::LoadResources(IGameMgrForRows* newStageModule)
{
    ZADI_REQUIRE_GAME_LOCK();
    stageModule = newStageModule;
    // These templates are passed to each lane as it is made, so they must be loaded before
    // SetupStage builds lanes.
    explosion = LoadAnimation(&silentObserver, "effects/boom.eff");
    trashToGold = LoadAnimation(&silentObserver, "effects/t2g.eff");
    goldToJewel = LoadAnimation(&silentObserver, "effects/g2j.eff");
    // One explosion sound per possible lane: the size of this array caps how many lanes MakeLane
    // will create.
    for (ControlLibrary::ISound*& sound : explosionSounds)
    {
        sound = MakeSound("sounds/explosion.ogg", true);
    }
    AddOptionObserver(this);
    loaded = true;
}

void RowsMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Lanes are released before the templates and sounds they were built with.
    for (auto& lane : lanes)
    {
        lane->Release();
    }
    lanes.clear();
    for (ArtefactTimerEntry& entry : artefactTimers)
    {
        ReleaseTimer(entry.timer);
    }
    artefactTimers.clear();
    ReleaseEffectObject(explosion);
    ReleaseEffectObject(trashToGold);
    ReleaseEffectObject(goldToJewel);
    for (ControlLibrary::ISound*& sound : explosionSounds)
    {
        ReleaseSoundHandle(sound);
    }
    RemoveOptionObserver(this);
    stageModule = nullptr;
    loaded = false;
}

bool RowsMgr::MakeLane()
{
    // Lane k takes explosion sound k, so no lane is made past the last sound.
    if (lanes.size() >= explosionSounds.size())
    {
        return false;
    }
    auto lane = std::make_unique<OneRowMgr>(this, trashToGold, goldToJewel);
    // A lane that fails to create is discarded, and the false return stops SetupStage from adding
    // more.
    if (!lane->Create(explosion, explosionSounds[lanes.size()]))
    {
        return false;
    }
    lanes.push_back(std::move(lane));
    return true;
}

void RowsMgr::SetupStage()
{
    ZADI_REQUIRE_GAME_LOCK();
    const PlayerInfo& player = GetCurrentPlayer();
    std::uint16_t area = player.area;
    std::uint16_t stageIndex = player.stage;
    // The player's position is bounded before the stage is fetched, and the fetched stage is
    // bounded after.
    BoundStagePosition(area, stageIndex);
    Gamespace::GetStage(area, stageIndex, stage);
    BoundStage(stage);

    // Every timer is stopped and marked free, so the previous stage's entries are reused before
    // any new timer is made.
    for (ArtefactTimerEntry& entry : artefactTimers)
    {
        if (entry.timer != nullptr)
        {
            entry.timer->Stop();
        }
        entry.active = false;
    }
    for (std::size_t j = 0; j < stage.artefactSchedule.size(); ++j)
    {
        // An inactive entry is reused when one exists. If a new timer cannot be made, the
        // remaining schedule entries get no timer.
        auto free = std::find_if(artefactTimers.begin(), artefactTimers.end(),
                                 [](const ArtefactTimerEntry& entry) { return !entry.active; });
        if (free == artefactTimers.end())
        {
            ArtefactTimerEntry entry;
            entry.timer = MakeTimer(this, -1, stage.artefactSchedule[j].periodMs);
            if (entry.timer == nullptr)
            {
                break;
            }
            artefactTimers.push_back(entry);
            free = artefactTimers.end() - 1;
        }
        free->scheduleIndex = j;
        // The period is set again because a reused timer may still hold the previous stage's
        // period.
        free->timer->SetPeriod(stage.artefactSchedule[j].periodMs);
        free->timer->SetEndless(true);
        (void)free->timer->Start(true, 0);
        free->active = true;
    }

    // Lanes only grow: lanes left from a stage with more lanes are kept.
    while (lanes.size() < stage.laneCount)
    {
        if (!MakeLane())
        {
            break;
        }
    }
    for (std::size_t k = 0; k < lanes.size(); ++k)
    {
        OneRowMgr& lane = *lanes[k];
        // Lanes beyond this stage's count keep their current x and are reset, but StartLanes never
        // starts them.
        const bool inStage = k < stage.laneCount;
        lane.SetStage(&stage, inStage ? LaneX(stage, static_cast<int>(k)) : lane.GetX());
        lane.Reset(static_cast<std::uint16_t>(k));
    }
}

void RowsMgr::StartLanes(bool start)
{
    ZADI_REQUIRE_GAME_LOCK();
    for (std::size_t k = 0; k < lanes.size(); ++k)
    {
        lanes[k]->Start(start && k < stage.laneCount);
    }
    for (ArtefactTimerEntry& entry : artefactTimers)
    {
        if (entry.timer == nullptr || !entry.active)
        {
            continue;
        }
        // Starting unpauses the active timers. Stopping also frees each entry, so OnTimeObjectTick
        // ignores it until the next SetupStage.
        if (start)
        {
            entry.timer->SetPaused(false);
        }
        else
        {
            entry.timer->Stop();
            entry.active = false;
        }
    }
}

void RowsMgr::SetPaused(bool paused)
{
    ZADI_REQUIRE_GAME_LOCK();
    for (auto& lane : lanes)
    {
        lane->SetPaused(paused);
    }
    for (ArtefactTimerEntry& entry : artefactTimers)
    {
        if (entry.timer != nullptr && entry.active)
        {
            entry.timer->SetPaused(paused);
        }
    }
}

void RowsMgr::SpeedUpAll()
{
    // Bounded by both the lanes made and the stage's lane count, so surplus lanes are untouched
    // and a shortfall in creation is never indexed.
    for (std::size_t k = 0; k < lanes.size() && k < stage.laneCount; ++k)
    {
        lanes[k]->SpeedUp();
    }
}

void RowsMgr::SlowDownAll()
{
    for (std::size_t k = 0; k < lanes.size() && k < stage.laneCount; ++k)
    {
        lanes[k]->SlowDown();
    }
}

void RowsMgr::TrashToZeveAll()
{
    for (std::size_t k = 0; k < lanes.size() && k < stage.laneCount; ++k)
    {
        lanes[k]->TrashToZeve();
    }
}

void RowsMgr::ZeveToJewelAll()
{
    for (std::size_t k = 0; k < lanes.size() && k < stage.laneCount; ++k)
    {
        lanes[k]->ZeveToJewel();
    }
}

void RowsMgr::MagicWand(std::uint16_t colour)
{
    for (std::size_t k = 0; k < lanes.size() && k < stage.laneCount; ++k)
    {
        // Lanes are tried from index 0, and the first lane that accepts the wand ends the search.
        if (lanes[k]->MagicWand(colour))
        {
            return;
        }
    }
}

OneRowMgr* RowsMgr::GetLane(int index)
{
    // Any out-of-range index gives null, which callers test before use.
    return index >= 0 && static_cast<std::size_t>(index) < lanes.size()
               ? lanes[static_cast<std::size_t>(index)].get()
               : nullptr;
}

int RowsMgr::CountAlive() const
{
    int count = 0;
    // Every lane is counted, including lanes beyond the current stage's count.
    for (const auto& lane : lanes)
    {
        count += lane->CountAlive();
    }
    return count;
}

std::uint16_t RowsMgr::NextJewelColour()
{
    return stageModule != nullptr ? stageModule->NextJewelColour() : 0;
}

bool RowsMgr::OnObjectInCatchZone(std::uint16_t colour, std::uint16_t lane, ObjectType type,
                                  int value)
{
    // The lane removes its caught object only when the stage module accepted the catch.
    if (stageModule == nullptr || !stageModule->OnObjectInCatchZone(colour, lane, type, value))
    {
        return false;
    }
    if (OneRowMgr* row = GetLane(lane))
    {
        row->RemoveCaught();
    }
    return true;
}

void RowsMgr::OnDynamiteExploded(std::uint16_t lane)
{
    if (stageModule != nullptr)
    {
        stageModule->OnDynamiteExploded(lane);
    }
}

void RowsMgr::OnTimeObjectTick(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    for (const ArtefactTimerEntry& entry : artefactTimers)
    {
        // Only an active entry whose timer id matches is handled.
        if (entry.timer == nullptr || entry.timer->GetId() != id || !entry.active)
        {
            continue;
        }
        if (entry.scheduleIndex >= stage.artefactSchedule.size())
        {
            return;
        }
        const int artefact = stage.artefactSchedule[entry.scheduleIndex].id;
        // While the bonus line is not fixed, a magic-wand tick is dropped; the endless timer
        // simply fires again next period.
        if (artefact == static_cast<int>(ObjectType::MagicWand) && !GetBonusLineMgr().IsFixed())
        {
            return;
        }
        // The rightmost lane is never chosen: the upper bound is left out.
        const int lane = RandomRange(0, stage.laneCount - 1);
        // GetLane returns null for any index outside the lanes made, so an out-of-range draw
        // forces nothing.
        if (OneRowMgr* row = GetLane(lane))
        {
            row->ForceType(artefact);
        }
        return;
    }
}

} // namespace Gamespace
