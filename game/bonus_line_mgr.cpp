// The bonus line: a row of small jewels along the bottom that rewards catching its colours
// in order with extra time, and breaks on a wrong jewel or garbage.
// SPDX-License-Identifier: MIT
#include "game/bonus_line_mgr.h"

#include "common/game_lock.h"
#include "controls/image_vo.h"
#include "controls/string_vo.h"
#include "effects/effect_kinds.h"
#include "framework/text/translation.h"
#include "game/game_random.h"
#include "game/player_list.h"
#include "game/rows_mgr.h"
#include "game/stage_support.h"

#include <algorithm>
#include <array>
#include <string>

namespace Gamespace
{

namespace
{

// Slot positions of the line, with index 0 as the head at the right end and each later index
// further left, all on y 700. Slot 0 is 66 pixels from slot 1, and the rest are 45 apart. Slot()
// clamps into this table, and BuildLine stops at its size, so a line never has more than ten
// jewels.
constexpr std::array<ControlLibrary::VOPoint, 10> kSlots{{{506, 700},
                                                          {440, 700},
                                                          {395, 700},
                                                          {350, 700},
                                                          {305, 700},
                                                          {260, 700},
                                                          {215, 700},
                                                          {170, 700},
                                                          {125, 700},
                                                          {80, 700}}};
// A collected jewel takes two legs: first to kGatherPoint, then on to kExitPoint above the top
// edge. OnFlightArrived and AnyCollectedMoving tell the legs apart only by comparing the move's
// target with these two points, so no parking place may equal either of them.
constexpr ControlLibrary::VOPoint kGatherPoint{990, 723};
constexpr ControlLibrary::VOPoint kExitPoint{990, -20};
// Shift from a line slot to the matching parking place of a collected jewel. For example, Slot(1)
// at x 440 parks at x 890 and Slot(2) at x 845, so parked jewels fill leftwards.
constexpr int kCollectedOffsetX = 450;
constexpr int kSmallJewel = 30;
constexpr int kHeadJewel = 70;
// The head, enlarged to kHeadJewel once it reaches slot 0, is drawn this many pixels above the
// line's y.
constexpr int kHeadRise = 4;
constexpr int kMoveDurationMs = 5000;
constexpr int kFlyInSpeed = 300;
constexpr int kFlightSpeed = 400;
constexpr int kTimeTextLayer = 1750;
constexpr int kTimeTextSpeed = 80;
constexpr ControlLibrary::VOPoint kTimeTextFrom{506, 666};
constexpr ControlLibrary::VOPoint kTimeTextTo{506, 536};
constexpr int kCounterLayer = 5000;
constexpr int kCounterIconX = 19;
constexpr int kCounterTextX = 40;
constexpr int kCounterY = 698;

// An index outside 0..9 is clamped. Slot(-1) gives the head slot, and any index past nine gives
// the leftmost slot (80, 700), where such jewels stack.
const ControlLibrary::VOPoint& Slot(int index)
{
    return kSlots[static_cast<std::size_t>(std::clamp(index, 0, 9))];
}

// The effect is stopped before it gets new endpoints, so a running move never continues with a
// mixed old and new path. Start receives the manager's pause state, so a move armed during a pause
// waits with the others, and its result is ignored.
void StartMove(EffectLibrary::IState2MoveEffect& move, ControlLibrary::VOPoint from,
               ControlLibrary::VOPoint to, int speed, bool paused)
{
    move.Stop();
    move.SetFrom(from.x, from.y);
    move.SetTo(to.x, to.y);
    move.SetSpeed(speed);
    (void)move.Start(paused, 0);
}

} // namespace

// One instance, built on first call. Function-local statics are initialised exactly once, even
// with concurrent first calls.
BonusLineMgr& GetBonusLineMgr()
{
    static BonusLineMgr bonusLine;
    return bonusLine;
}

// Must run before the line or counter can be shown: the fonts are made first because both text
// kinds are built from them. The stage module pointer is kept for the AddTime and line
// notifications until Unload. Each step here has its counterpart in Unload.
void BonusLineMgr::LoadResources(IGameMgrForBonusLine* newStageModule)
{
    ZADI_REQUIRE_GAME_LOCK();
    stageModule = newStageModule;
    counterFont = MakeFont("fonts/a_BosaNova20.txt");
    timeFont = MakeFont("fonts/ArtNouveau-Bistro26Bold.txt");
    counterText = MakeText(counterFont, ControlLibrary::VOColor(255, 255, 10), kCounterLayer);
    if (counterText != nullptr)
    {
        counterText->SetAnchor(kAnchorStart, kAnchorCentre);
        counterText->SetPosition(kCounterTextX, kCounterY);
    }
    // A little line of jewels tells what the number counts down to.
    counterIcon =
        MakeImage("images/line_cp.png", kCounterLayer, kAnchorCentre, kAnchorCentre, false);
    if (counterIcon != nullptr)
    {
        counterIcon->SetPosition(kCounterIconX, kCounterY);
    }
    // Paired with RemoveOptionObserver in Unload; the manager stays registered for option changes
    // while loaded.
    AddOptionObserver(this);
}

// Every pooled move is stopped before its effect and image are released, so a finishing move
// cannot report on a released object. The index lists line and collected are cleared with the
// pools because they would point past the now-empty vectors. paused and positionCount are left for
// ResetForStage to set.
void BonusLineMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    for (auto* pool : {&linePool, &flyPool})
    {
        for (MovingImage& entry : *pool)
        {
            if (entry.move != nullptr)
            {
                entry.move->Stop();
            }
            ReleaseEffectObject(entry.move);
            ReleaseObject(entry.image);
        }
        pool->clear();
    }
    for (MovingText& text : timeTexts)
    {
        if (text.move != nullptr)
        {
            text.move->Stop();
        }
        ReleaseEffectObject(text.move);
        ReleaseObject(text.text);
    }
    timeTexts.clear();
    line.clear();
    collected.clear();
    ReleaseObject(counterText);
    ReleaseObject(counterIcon);
    ReleaseFontHandle(counterFont);
    ReleaseFontHandle(timeFont);
    RemoveOptionObserver(this);
    stageModule = nullptr;
    fixed = building = extraLinePending = gatherPending = false;
}

// Reuses the first free entry, setting its layer again because SetLayer may have changed layer_
// since the entry was made. Otherwise the pool grows by one image with its own move effect.
// Returns the entry index, or -1 if the image, the effect system or the effect can't be made,
// adding nothing. push_back may reallocate, so no reference into this pool may be held across the
// call.
int BonusLineMgr::TakeImage(std::vector<MovingImage>& pool)
{
    for (std::size_t i = 0; i < pool.size(); ++i)
    {
        if (!pool[i].inUse)
        {
            pool[i].inUse = true;
            pool[i].image->SetLayer(static_cast<std::uint16_t>(layer_));
            return static_cast<int>(i);
        }
    }
    MovingImage entry;
    // The image starts without a picture; each caller sets the jewel's picture and size after
    // taking the entry.
    entry.image = MakeImage("", layer_, kAnchorCentre, kAnchorCentre, true);
    EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
    if (entry.image == nullptr || effects == nullptr)
    {
        ReleaseObject(entry.image);
        return -1;
    }
    // The move reports its end to this manager, and OnEffectFinish finds the owning entry by the
    // move's id.
    entry.move = effects->CreateMoveEffect(this, entry.image, kMoveDurationMs);
    if (entry.move == nullptr)
    {
        ReleaseObject(entry.image);
        return -1;
    }
    // Jewels stay visible when a move ends; hiding is left to FreeImage.
    entry.move->SetHideAtEnd(false);
    entry.inUse = true;
    pool.push_back(entry);
    return static_cast<int>(pool.size() - 1);
}

// Only hides the jewel and marks it free; the image and move stay in the pool for the next
// TakeImage.
void BonusLineMgr::FreeImage(MovingImage& entry)
{
    // Stopped first: no step of this move may touch the jewel once it is free.
    if (entry.move != nullptr)
    {
        entry.move->Stop();
    }
    if (entry.image != nullptr)
    {
        entry.image->SetVisible(false);
    }
    entry.inUse = false;
}

// Clear(false) hides the counter, and running time texts are stopped and freed. positionCount goes
// back to 0 and lastFlight to -1, so the next stage begins with no line and no queued requests.
void BonusLineMgr::ResetForStage()
{
    ZADI_REQUIRE_GAME_LOCK();
    Clear(false);
    for (MovingText& text : timeTexts)
    {
        if (text.move != nullptr)
        {
            text.move->Stop();
        }
        if (text.text != nullptr)
        {
            text.text->SetVisible(false);
        }
        text.inUse = false;
    }
    fixed = false;
    building = false;
    paused = false;
    extraLinePending = false;
    gatherPending = false;
    positionCount = 0;
    lastFlight = -1;
    if (counterText != nullptr)
    {
        // Same value UpdateCounter gives before any jewel is counted: perLine - 0 % perLine =
        // perLine.
        counterText->SetText(std::to_string(GetRowsMgr().GetStage().jewelsPerLine));
    }
}

// Frees the line and collected jewels without any break or completion notification, and drops a
// pending gather. The fixed and building flags are not touched here.
void BonusLineMgr::Clear(bool showCounter)
{
    ZADI_REQUIRE_GAME_LOCK();
    for (int index : line)
    {
        FreeImage(linePool[static_cast<std::size_t>(index)]);
    }
    line.clear();
    for (int index : collected)
    {
        FreeImage(flyPool[static_cast<std::size_t>(index)]);
    }
    collected.clear();
    gatherPending = false;
    // The count to the next line means nothing where the stage builds none.
    const bool shown = showCounter && GetRowsMgr().GetStage().lineLength != 0;
    for (ControlLibrary::IVisibleObject* part :
         {static_cast<ControlLibrary::IVisibleObject*>(counterText),
          static_cast<ControlLibrary::IVisibleObject*>(counterIcon)})
    {
        if (part != nullptr)
        {
            part->SetVisible(shown);
        }
    }
}

bool BonusLineMgr::IsCounterShown() const
{
    ZADI_REQUIRE_GAME_LOCK();
    return counterText != nullptr && counterText->IsVisible();
}

// Every pooled move follows the new state, free entries included, so a reused entry never starts
// out of step with the rest.
void BonusLineMgr::SetPaused(bool newPaused)
{
    ZADI_REQUIRE_GAME_LOCK();
    paused = newPaused;
    for (auto* pool : {&linePool, &flyPool})
    {
        for (MovingImage& entry : *pool)
        {
            if (entry.move != nullptr)
            {
                entry.move->SetPaused(paused);
            }
        }
    }
    for (MovingText& text : timeTexts)
    {
        if (text.move != nullptr)
        {
            text.move->SetPaused(paused);
        }
    }
    if (!paused)
    {
        // A line built while the stage was paused starts its flight unseen;
        // it shows as soon as play resumes.
        for (int index : line)
        {
            linePool[static_cast<std::size_t>(index)].image->SetVisible(true);
        }
    }
}

// Ignored while a line is fixed or building, so at most one line exists at a time;
// RequestExtraLine queues instead. building stays set until LineEnded. Jewel i starts at x -40 *
// (i + 1): the head at -40, the third jewel at -120. Each flies right to its slot. If TakeImage
// fails, the line is left shorter than lineLength.
void BonusLineMgr::BuildLine()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (fixed || building)
    {
        return;
    }
    building = true;
    const StageInfo& stage = GetRowsMgr().GetStage();
    for (int i = 0; i < stage.lineLength && i < static_cast<int>(kSlots.size()); ++i)
    {
        const int index = TakeImage(linePool);
        if (index < 0)
        {
            break;
        }
        MovingImage& jewel = linePool[static_cast<std::size_t>(index)];
        line.push_back(index);
        jewel.colour = static_cast<std::uint16_t>(RandomRange(0, stage.jewelColours));
        (void)jewel.image->SetImage(GetJewelImage(stage.jewelImageSet, jewel.colour), false);
        jewel.image->SetImageRect(ControlLibrary::VORect(0, 0, 0, 0));
        jewel.image->SetSize(kSmallJewel, kSmallJewel);
        // Set again because a reused entry may last have been used with other settings.
        jewel.move->SetHideAtEnd(false);
        StartMove(*jewel.move, {-40 * (i + 1), 700}, Slot(i), kFlyInSpeed, paused);
    }
}

// While a line is busy, the request is only remembered, and several requests collapse into one.
// LineEnded builds it once the current line ends.
void BonusLineMgr::RequestExtraLine()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (IsBusy())
    {
        extraLinePending = true;
    }
    else
    {
        BuildLine();
    }
}

// Counts jewels of the line whose image is visible; this can be lower than GetLineLength while
// some are still hidden.
int BonusLineMgr::CountLineShown() const
{
    ZADI_REQUIRE_GAME_LOCK();
    int shown = 0;
    for (int index : line)
    {
        const ControlLibrary::IImageVO* image = linePool[static_cast<std::size_t>(index)].image;
        shown += image != nullptr && image->IsVisible() ? 1 : 0;
    }
    return shown;
}

std::uint16_t BonusLineMgr::GetHeadColour() const
{
    return line.empty() ? 0 : linePool[static_cast<std::size_t>(line.front())].colour;
}

// Only jewel and garbage catches on a fixed line are judged. A fixed but empty line just drops
// fixed. Garbage, or a jewel whose value differs from the head colour, breaks the line. A matching
// jewel shifts the rest one slot towards the head and flies a copy of the head to its parking
// place. It then pays positionCount * lineTimeUnit seconds.
void BonusLineMgr::OnCatch(ObjectType type, int value)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!fixed || (type != ObjectType::Jewel && type != ObjectType::Garbage))
    {
        return;
    }
    if (line.empty())
    {
        fixed = false;
        return;
    }
    if (type == ObjectType::Garbage || value != GetHeadColour())
    {
        BreakLine();
        return;
    }

    // The rest of the line closes up by one slot.
    for (std::size_t e = 1; e < line.size(); ++e)
    {
        // Each follower restarts from its previous target, so a jewel still flying in jumps to
        // where it was headed. It is then aimed one slot closer to the head; for example, the
        // jewel bound for slot 2 now goes to slot 1. The moves are started again after the head is
        // handled.
        EffectLibrary::IState2MoveEffect& move = *linePool[static_cast<std::size_t>(line[e])].move;
        const ControlLibrary::VOPoint target = move.GetTo();
        move.Stop();
        move.SetFrom(target.x, target.y);
        move.SetTo(Slot(static_cast<int>(e) - 1).x, Slot(static_cast<int>(e) - 1).y);
    }

    // The head flies to the row of collected jewels on the right.
    MovingImage& head = linePool[static_cast<std::size_t>(line.front())];
    // Read before FreeImage hides the head; the flying copy starts from this point.
    const ControlLibrary::VOPoint headAt = head.image->GetPosition();
    const std::uint16_t headColour = head.colour;
    FreeImage(head);
    line.erase(line.begin());
    const int flyIndex = TakeImage(flyPool);
    if (flyIndex >= 0)
    {
        MovingImage& flying = flyPool[static_cast<std::size_t>(flyIndex)];
        flying.colour = headColour;
        (void)flying.image->SetImage(
            GetJewelImage(GetRowsMgr().GetStage().jewelImageSet, headColour), false);
        flying.image->SetImageRect(ControlLibrary::VORect(0, 0, 0, 0));
        flying.image->SetSize(kSmallJewel, kSmallJewel);
        collected.push_back(flyIndex);
        if (line.empty())
        {
            // Records the move id of the flight from the final catch of the line; OnFlightArrived
            // resets it to -1 when that jewel parks.
            lastFlight = flying.move->GetId();
        }
        const ControlLibrary::VOPoint& parked = Slot(positionCount);
        StartMove(*flying.move, headAt, {parked.x + kCollectedOffsetX, parked.y}, kFlightSpeed,
                  false);
    }
    for (int index : line)
    {
        (void)linePool[static_cast<std::size_t>(index)].move->Start(paused, 0);
    }

    // For example, with lineTimeUnit 3 the first correct catch (positionCount 1) pays 3 seconds,
    // the second 6 and the third 9, because positionCount grows after each catch.
    const int seconds = positionCount * GetRowsMgr().GetStage().lineTimeUnit;
    ShowTimeText(seconds);
    positionCount = static_cast<std::uint16_t>(positionCount + 1);
    if (stageModule != nullptr)
    {
        stageModule->AddTime(seconds);
        stageModule->OnLineReleased();
    }
    // Completed line: gatherPending makes the parked jewels leave once the last flight parks, and
    // LineEnded may start a queued line.
    if (line.empty())
    {
        gatherPending = true;
        LineEnded();
    }
}

// Remaining line jewels vanish without time, and collected jewels that are already parked leave at
// once. Ones still flying are gathered by OnFlightArrived when they park. The stage module hears
// OnLineReleased but gets no AddTime.
void BonusLineMgr::BreakLine()
{
    for (int index : line)
    {
        FreeImage(linePool[static_cast<std::size_t>(index)]);
    }
    line.clear();
    gatherPending = true;
    GatherSettledJewels();
    if (stageModule != nullptr)
    {
        stageModule->OnLineReleased();
    }
    LineEnded();
}

// Both flags are cleared before BuildLine, which would otherwise return early and lose the queued
// extra line.
void BonusLineMgr::LineEnded()
{
    fixed = false;
    building = false;
    if (extraLinePending)
    {
        extraLinePending = false;
        BuildLine();
    }
}

// True while any collected jewel is still flying to its parking place. Jewels already heading for
// the gather or exit point don't count, so a gather can begin while earlier jewels are leaving.
bool BonusLineMgr::AnyCollectedMoving() const
{
    return std::any_of(collected.begin(), collected.end(),
                       [this](int index)
                       {
                           const MovingImage& jewel = flyPool[static_cast<std::size_t>(index)];
                           return jewel.move->IsRunning() && jewel.move->GetTo() != kGatherPoint &&
                                  jewel.move->GetTo() != kExitPoint;
                       });
}

// Jewels whose move has ended are sent from where they stand to the gather point. Running ones,
// still parking or already leaving, are left alone. gatherPending stays set while any jewel is
// still parking, so that jewel's arrival repeats the gather.
void BonusLineMgr::GatherSettledJewels()
{
    for (int index : collected)
    {
        MovingImage& jewel = flyPool[static_cast<std::size_t>(index)];
        if (jewel.move->IsRunning())
        {
            continue;
        }
        StartMove(*jewel.move, jewel.image->GetPosition(), kGatherPoint, kFlightSpeed, paused);
    }
    if (!AnyCollectedMoving())
    {
        gatherPending = false;
    }
}

// Reuses a free text or makes a new one. If the text, effect system or effect can't be made,
// nothing is shown, though the caller still adds the time. The pointer into timeTexts is taken
// after push_back, so it stays valid. Each text rises 130 pixels from y 666 to 536 and is freed in
// OnEffectFinish.
void BonusLineMgr::ShowTimeText(int seconds)
{
    MovingText* slot = nullptr;
    for (MovingText& text : timeTexts)
    {
        if (!text.inUse)
        {
            slot = &text;
            break;
        }
    }
    if (slot == nullptr)
    {
        MovingText text;
        text.text = MakeText(timeFont, ControlLibrary::VOColor(172, 244, 91), kTimeTextLayer);
        EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
        if (text.text == nullptr || effects == nullptr)
        {
            ReleaseObject(text.text);
            return;
        }
        text.move = effects->CreateMoveEffect(this, text.text, kMoveDurationMs);
        if (text.move == nullptr)
        {
            ReleaseObject(text.text);
            return;
        }
        timeTexts.push_back(text);
        slot = &timeTexts.back();
    }
    slot->inUse = true;
    // The format is translated first and {1} is then filled with the seconds, so every translation
    // must keep {1}.
    slot->text->SetText(Lumo::FillIn(Lumo::Tr("Time + {1}"), {std::to_string(seconds)}));
    StartMove(*slot->move, kTimeTextFrom, kTimeTextTo, kTimeTextSpeed, paused);
}

// left = perLine - stageJewels % perLine. For example, with perLine 5, 12 jewels leave 5 - 2 = 3,
// and exactly 10 shows 5 rather than 0. A perLine of 0 is skipped to avoid a division by zero.
void BonusLineMgr::UpdateCounter()
{
    ZADI_REQUIRE_GAME_LOCK();
    const std::uint16_t perLine = GetRowsMgr().GetStage().jewelsPerLine;
    if (counterText != nullptr && perLine != 0)
    {
        const int left = perLine - StageCounters::GetStageJewels() % perLine;
        counterText->SetText(std::to_string(left));
    }
}

// Only the current head arriving at Slot(0) matters; other jewels' arrivals change nothing. The
// head is enlarged and raised. The first such arrival fixes the line: positionCount starts at 1,
// and the stage module is told. Later heads, moved up after a catch, are only enlarged.
void BonusLineMgr::OnLineJewelArrived(std::size_t poolIndex)
{
    if (line.empty() || static_cast<std::size_t>(line.front()) != poolIndex)
    {
        return;
    }
    MovingImage& head = linePool[poolIndex];
    if (head.move->GetTo() != Slot(0))
    {
        return;
    }
    head.image->SetSize(kHeadJewel, kHeadJewel);
    head.image->SetPosition(Slot(0).x, Slot(0).y - kHeadRise);
    if (!fixed)
    {
        fixed = true;
        positionCount = 1;
        if (stageModule != nullptr)
        {
            stageModule->OnLineFixed();
        }
    }
}

// The finished move's target tells which leg ended. The gather point sends the jewel on to the
// exit. The exit point frees it and drops its index from collected. Any other point means it has
// just parked.
void BonusLineMgr::OnFlightArrived(std::size_t poolIndex)
{
    MovingImage& jewel = flyPool[poolIndex];
    const ControlLibrary::VOPoint at = jewel.move->GetTo();
    if (at == kGatherPoint)
    {
        StartMove(*jewel.move, kGatherPoint, kExitPoint, kFlightSpeed, paused);
        return;
    }
    if (at == kExitPoint)
    {
        FreeImage(jewel);
        collected.erase(
            std::remove(collected.begin(), collected.end(), static_cast<int>(poolIndex)),
            collected.end());
        return;
    }
    // Parked in the row of collected jewels: once the line has ended and
    // nothing is still on its way, they all leave together.
    if (jewel.move->GetId() == lastFlight)
    {
        lastFlight = -1;
    }
    // After a break or completion, gathering waits for jewels still parking; whichever parks last
    // starts the gather.
    if (gatherPending && !AnyCollectedMoving())
    {
        GatherSettledJewels();
    }
}

// Searches the line pool, then the flight pool, then the time texts for the in-use owner of the
// finished move. A move belonging to a freed entry is ignored.
void BonusLineMgr::OnEffectFinish(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    for (std::size_t i = 0; i < linePool.size(); ++i)
    {
        if (linePool[i].inUse && linePool[i].move->GetId() == id)
        {
            OnLineJewelArrived(i);
            return;
        }
    }
    for (std::size_t i = 0; i < flyPool.size(); ++i)
    {
        if (flyPool[i].inUse && flyPool[i].move->GetId() == id)
        {
            OnFlightArrived(i);
            return;
        }
    }
    for (MovingText& text : timeTexts)
    {
        if (text.inUse && text.move->GetId() == id)
        {
            text.inUse = false;
            return;
        }
    }
}

} // namespace Gamespace
