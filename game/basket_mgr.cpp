// The basket: its picture in one of the stage's lanes, its moves on the arrow keys, and the
// texts that rise from it after a catch or damage.
// SPDX-License-Identifier: MIT
#include "game/basket_mgr.h"

#include "common/game_lock.h"
#include "controls/factory.h"
#include "controls/image_vo.h"
#include "controls/string_vo.h"
#include "effects/effect_kinds.h"
#include "framework/text/translation.h"
#include "game/baskets.h"
#include "game/player_list.h"
#include "game/rows_mgr.h"
#include "game/stage_rules.h"
#include "game/stage_support.h"

namespace Gamespace
{

namespace
{

constexpr int kBasketLayer = 600;
constexpr int kMoveDurationMs = 40;
constexpr int kTextLayer = 350;
constexpr int kTextDurationMs = 5000;
constexpr int kTextSpeed = 80;
constexpr int kTextRise = 100;

const ControlLibrary::VOColor kGreen(20, 208, 20);
const ControlLibrary::VOColor kYellow(255, 255, 10);
const ControlLibrary::VOColor kRed(250, 25, 25);

ControlLibrary::VOPoint LanePosition(int lane)
{
    const StageInfo& stage = GetRowsMgr().GetStage();
    // Every lane shares one height: the first listed lane position's y, or kLaneY when the stage
    // lists none, so only x depends on the lane.
    const int y = stage.lanePositions.empty() ? kLaneY : stage.lanePositions.front().y;
    return {LaneX(stage, lane), y};
}

} // namespace

// A function-local static, built on the first call, so every caller shares the one basket of the
// process.
BasketMgr& GetBasketMgr()
{
    static BasketMgr basket;
    return basket;
}

// The move effect is made only when the picture and the effect system both exist, so later code
// checks move and image for null. The basket starts paused, so it does not hear keys until the
// stage calls SetPaused(false) while it is shown.
void BasketMgr::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
    // No file yet: ShowBasket sets the picture of the basket the current player owns.
    image = MakeImage("", kBasketLayer, kAnchorCentre, kAnchorStart, true);
    if (image != nullptr)
    {
        image->SetSize(kBasketWidth, kBasketHeight);
        image->SetImageRect(ControlLibrary::VORect(0, 0, kBasketWidth, kBasketHeight));
        if (EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem())
        {
            move = effects->CreateMoveEffect(this, image, kMoveDurationMs);
            if (move != nullptr)
            {
                // Keeps the basket on screen where a lane change ends.
                move->SetHideAtEnd(false);
            }
        }
    }
    textFont = MakeFont("fonts/ArtNouveau-Bistro26Bold.txt");
    // Unload removes this registration again.
    AddOptionObserver(this);
    paused = true;
}

// Each move is stopped before its effect object is released. ListenToKeys comes last: with the
// picture gone IsShown is false, so the basket leaves the keyboard list.
void BasketMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (move != nullptr)
    {
        move->Stop();
    }
    ReleaseEffectObject(move);
    ReleaseObject(image);
    for (FloatingText& text : texts)
    {
        if (text.move != nullptr)
        {
            text.move->Stop();
        }
        ReleaseEffectObject(text.move);
        ReleaseObject(text.text);
    }
    texts.clear();
    ReleaseFontHandle(textFont);
    RemoveOptionObserver(this);
    moving = false;
    paused = true;
    ListenToKeys();
}

void BasketMgr::Reset()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (move != nullptr)
    {
        move->Stop();
    }
    moving = false;
    // Paused until play starts: no moves behind the stage's opening dialogs.
    paused = true;
    // The picture jumps straight to lane 0, with no move, so lane and picture agree again.
    lane = 0;
    // Texts of a stage left behind (a broken stage, a replay) go with it.
    HideTexts();
    if (image != nullptr)
    {
        image->SetPosition(LanePosition(0));
    }
    // With paused set, this takes the basket off the keyboard list until play starts.
    ListenToKeys();
}

// Showing reads the owned basket each time, so a basket bought in the shop appears at the next
// stage. Hiding stops a lane change where the picture is; lane still names its target, and Reset
// or the next MoveTo brings them together.
void BasketMgr::ShowBasket(bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (image == nullptr)
    {
        return;
    }
    if (visible)
    {
        (void)image->SetImage(GetBasketImagePath(GetOwnedBasket(GetCurrentPlayer())), false);
        // The size is set back to the basket's size after the new picture is loaded.
        image->SetSize(kBasketWidth, kBasketHeight);
    }
    else
    {
        if (move != nullptr)
        {
            move->Stop();
            moving = false;
        }
        // A text still rising when the stage is left would float over
        // whatever screen comes next.
        HideTexts();
    }
    image->SetVisible(visible);
    // Run after the visibility change, because the key registration depends on IsShown.
    ListenToKeys();
}

void BasketMgr::ListenToKeys()
{
    ControlLibrary::IFactory* factory = ControlLibrary::GetFactory();
    if (factory == nullptr)
    {
        return;
    }
    if (IsShown() && !paused)
    {
        factory->AddSysKeyboardObserver(this);
    }
    else
    {
        factory->RemoveSysKeyboardObserver(this);
    }
}

// Texts stay in the pool, hidden and marked free, so ShowText can reuse their objects.
void BasketMgr::HideTexts()
{
    for (FloatingText& text : texts)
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
}

// Does nothing before LoadResources or after Unload, when there is no picture.
void BasketMgr::SetLayer(int layer)
{
    if (image != nullptr)
    {
        image->SetLayer(static_cast<std::uint16_t>(layer));
    }
}

// The key registration, the lane change and every rising text all follow the new state.
void BasketMgr::SetPaused(bool newPaused)
{
    ZADI_REQUIRE_GAME_LOCK();
    paused = newPaused;
    ListenToKeys();
    // A lane change under way waits with everything else.
    if (move != nullptr)
    {
        move->SetPaused(paused);
    }
    for (FloatingText& text : texts)
    {
        if (text.move != nullptr)
        {
            text.move->SetPaused(paused);
        }
    }
}

bool BasketMgr::IsShown() const
{
    return image != nullptr && image->IsVisible();
}

int BasketMgr::GetPictureX() const
{
    return image == nullptr ? 0 : image->GetPosition().x;
}

// Checked by the keyboard system and again by OnSysKeyDown, so a key that arrives after a pause
// does nothing.
bool BasketMgr::IsActive()
{
    ZADI_REQUIRE_GAME_LOCK();
    return IsShown() && !paused;
}

void BasketMgr::OnSysKeyDown(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsActive())
    {
        return;
    }
    const bool left = keyCode == kKeyLeft || keyCode == kKeyA;
    const bool right = keyCode == kKeyRight || keyCode == kKeyD;
    // A key past either edge is ignored. With laneCount 3 and lane 2, the right key tests 2 < 2,
    // which is false, so the basket stays.
    if (left && lane > 0)
    {
        MoveTo(lane - 1);
    }
    else if (right && lane < GetRowsMgr().GetStage().laneCount - 1)
    {
        MoveTo(lane + 1);
    }
}

void BasketMgr::MoveTo(int newLane)
{
    // The lane is set before the picture checks, so GetLane follows the key even when no picture
    // or move exists.
    lane = static_cast<std::int16_t>(newLane);
    if (image == nullptr || move == nullptr)
    {
        return;
    }
    // A move under way ends where the picture is; the next one starts there,
    // so the picture always arrives in the lane that catches.
    move->Stop();
    moving = true;
    image->SetSize(kBasketWidth, kBasketHeight);
    const ControlLibrary::VOPoint from = image->GetPosition();
    const ControlLibrary::VOPoint to = LanePosition(newLane);
    move->SetFrom(from.x, from.y);
    move->SetTo(to.x, to.y);
    // OnSysKeyDown calls this only while unpaused, so the move normally starts running.
    if (!move->Start(paused, 0))
    {
        // Already there (a move stopped right at the lane): nothing to run.
        image->SetPosition(to);
        moving = false;
    }
}

// The basket's own move is checked first. A finished text frees its pool slot for the next
// ShowText.
void BasketMgr::OnEffectFinish(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (move != nullptr && id == move->GetId())
    {
        moving = false;
        return;
    }
    for (FloatingText& text : texts)
    {
        if (text.move != nullptr && text.move->GetId() == id)
        {
            text.inUse = false;
            return;
        }
    }
}

// Reuses the first free slot and grows the pool only when all are busy. If the picture or its move
// cannot be made, the text is simply not shown.
void BasketMgr::ShowText(const std::string& content, const ControlLibrary::VOColor& colour)
{
    FloatingText* slot = nullptr;
    for (FloatingText& text : texts)
    {
        if (!text.inUse)
        {
            slot = &text;
            break;
        }
    }
    if (slot == nullptr)
    {
        FloatingText text;
        // The text is made yellow here; every use sets its own colour below.
        text.text = MakeText(textFont, kYellow, kTextLayer);
        EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
        if (text.text == nullptr || effects == nullptr)
        {
            ReleaseObject(text.text);
            return;
        }
        text.move = effects->CreateMoveEffect(this, text.text, kTextDurationMs);
        if (text.move == nullptr)
        {
            ReleaseObject(text.text);
            return;
        }
        text.move->SetSpeed(kTextSpeed);
        texts.push_back(text);
        // The pointer into texts stays valid because nothing is added to the vector again in this
        // call.
        slot = &texts.back();
    }
    slot->inUse = true;
    slot->text->SetColor(colour);
    slot->text->SetText(content);
    // The text starts at the lane the basket stands in or is moving to, not at the picture. With a
    // lane y of 500 it rises to 400.
    const ControlLibrary::VOPoint from = LanePosition(lane);
    slot->move->Stop();
    slot->move->SetFrom(from.x, from.y);
    slot->move->SetTo(from.x, from.y - kTextRise);
    // If the move does not start, the slot is freed at once, so it is never counted as in use.
    if (!slot->move->Start(paused, 0))
    {
        slot->inUse = false;
    }
}

// Only a garbage catch changes game state: the stage health, through HealthAfterGarbage. value is
// used only for Zadi. Types not listed show no text.
void BasketMgr::ShowCatchText(ObjectType type, int value)
{
    ZADI_REQUIRE_GAME_LOCK();
    switch (type)
    {
    case ObjectType::Jewel:
        ShowText(Lumo::Tr("Jewel + 1"), kGreen);
        break;
    case ObjectType::Zadi:
        ShowText(Lumo::FillIn(Lumo::Tr("Zadi + {1}"), {std::to_string(value)}), kYellow);
        break;
    case ObjectType::Garbage:
        StageCounters::SetStageHealth(HealthAfterGarbage(StageCounters::GetStageHealth()));
        ShowText(Lumo::Tr("Health - 5"), kRed);
        break;
    case ObjectType::HealthKit:
        ShowText(Lumo::Tr("Health + 2"), kGreen);
        break;
    case ObjectType::SpeedUp:
        ShowText(Lumo::Tr("SPEED UP!"), kGreen);
        break;
    case ObjectType::TrashToZeve:
    case ObjectType::ZeveToJewel:
    case ObjectType::MagicWand:
        ShowText(Lumo::Tr("MAGIC!"), kGreen);
        break;
    case ObjectType::ExtraTime:
        ShowText(Lumo::Tr("Time + 3"), kGreen);
        break;
    case ObjectType::ExtraLine:
        ShowText(Lumo::Tr("New line"), kGreen);
        break;
    case ObjectType::TimeFreeze:
        ShowText(Lumo::Tr("Time freeze!"), kGreen);
        break;
    default:
        break;
    }
}

void BasketMgr::ShowDamage(int amount)
{
    ZADI_REQUIRE_GAME_LOCK();
    // FillIn puts the amount in place of {1}, so 3 reads "Health - 3".
    ShowText(Lumo::FillIn(Lumo::Tr("Health - {1}"), {std::to_string(amount)}), kRed);
}

// Counts by the inUse flag, which OnEffectFinish clears when a text's move ends.
int BasketMgr::CountTextsInUse() const
{
    ZADI_REQUIRE_GAME_LOCK();
    int count = 0;
    for (const FloatingText& text : texts)
    {
        count += text.inUse ? 1 : 0;
    }
    return count;
}

// Looks at the picture and the move, not at inUse, so it can count texts whose slot is already
// free.
int BasketMgr::CountTextsShownOrMoving() const
{
    ZADI_REQUIRE_GAME_LOCK();
    int count = 0;
    for (const FloatingText& text : texts)
    {
        const bool shown = text.text != nullptr && text.text->IsVisible();
        const bool moving = text.move != nullptr && text.move->IsRunning();
        count += shown || moving ? 1 : 0;
    }
    return count;
}

std::vector<std::string> BasketMgr::GetTextsInUse() const
{
    ZADI_REQUIRE_GAME_LOCK();
    std::vector<std::string> shown;
    for (const FloatingText& text : texts)
    {
        if (text.inUse && text.text != nullptr)
        {
            shown.push_back(text.text->GetText());
        }
    }
    return shown;
}

} // namespace Gamespace
