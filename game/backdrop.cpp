// The underwater scene of a stage: ocean and foreground pictures per area, rising bubbles,
// swimming fishes, the frost over a frozen clock and the first loading picture.
// SPDX-License-Identifier: MIT
#include "game/backdrop.h"

#include "common/game_lock.h"
#include "controls/image_vo.h"
#include "effects/effect_kinds.h"
#include "framework/text/translation.h"
#include "game/catalogue.h"
#include "game/game_random.h"
#include "game/stage_support.h"

#include <string>

namespace Gamespace
{

namespace
{

// Layer numbers rise in the order ocean, fishes, bubbles, frost, foreground, loading picture.
constexpr int kOceanLayer = 5;
constexpr int kFishLayer = 200;
constexpr int kBubbleLayer = 500;
constexpr int kSnowLayer = 600;
constexpr int kForegroundLayer = 750;
constexpr int kLoadingLayer = 1000;
constexpr int kBubbleDurationMs = 5000;
// Only the speed a new bubble is created with; StartBubbles gives every bubble its column's own
// random speed.
constexpr int kBubbleSpeed = 80;
// Spaces the bubbles of one column: bubble k starts k times this late.
constexpr int kBubbleGapMs = 640;
constexpr int kFishDurationMs = 10;
constexpr int kFishWidth = 60;
constexpr int kFishHeight = 20;
// A fish starts and ends this far outside the screen's edges, wholly unseen.
constexpr int kFishMargin = kFishWidth;
// The fish picture faces left; its mirror is worn while swimming to the right.
const char* const kFishPicture = "images/fishes.png";
const char* const kLoadingPicture = "images/load.png";
const char* const kTurnedFishPicture = "images/fishes_right.png";

// PlaceImage and SetShown skip a null image, so the backdrop keeps working when a picture could
// not be made.
void PlaceImage(ControlLibrary::IImageVO* image, int x, int y)
{
    if (image != nullptr)
    {
        image->SetPosition(x, y);
    }
}

void SetShown(ControlLibrary::IImageVO* image, bool visible)
{
    if (image != nullptr)
    {
        image->SetVisible(visible);
    }
}

} // namespace

// Creates the still pictures and the fish pool. The ocean and foreground start with no picture;
// ShowArea gives them one for each area.
void Backdrop::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    // Still pictures are repainted only where something under or over them
    // changed: repainting the wide sea-floor layer on every frame would redraw
    // half the screen 100 times a second for nothing.
    ocean = MakeImage("", kOceanLayer, kAnchorCentre, kAnchorCentre, false);
    layer = MakeImage("", kForegroundLayer, kAnchorCentre, kAnchorEnd, false);
    snow = MakeImage("images/snow.png", kSnowLayer, kAnchorCentre, kAnchorCentre, false);
    loading = MakeImage(Lumo::LocalisedFile(kLoadingPicture), kLoadingLayer, kAnchorCentre,
                        kAnchorCentre, false);
    // Ocean and loading picture sit at the screen's centre, the foreground at the middle of the
    // bottom edge.
    PlaceImage(ocean, width / 2, height / 2);
    PlaceImage(layer, width / 2, height);
    PlaceImage(snow, 75, height / 2 - 127);
    PlaceImage(loading, width / 2, height / 2);
    // Never shown: it keeps the mirrored fish in the image cache, so turning a
    // fish in a clock notification never reads a file.
    turnedFish = MakeImage(kTurnedFishPicture, kFishLayer, kAnchorCentre, kAnchorCentre, false);
    SetShown(turnedFish, false);

    EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
    // Fishes are made only when there is an effect system. The loop stops at the first picture or
    // effect that fails and releases the half-made fish. The pool may hold fewer than kFishCount,
    // but every fish in it has both an image and a move.
    for (int i = 0; i < kFishCount && effects != nullptr; ++i)
    {
        Mover fish;
        fish.image = MakeImage(kFishPicture, kFishLayer, kAnchorCentre, kAnchorCentre, true);
        if (fish.image == nullptr)
        {
            break;
        }
        fish.image->SetSize(kFishWidth, kFishHeight);
        fish.move = effects->CreateMoveEffect(this, fish.image, kFishDurationMs);
        if (fish.move == nullptr)
        {
            ReleaseObject(fish.image);
            break;
        }
        fishes.push_back(fish);
    }
}

// Each mover's effect is stopped before it and its image are released. Both pools are emptied, so
// the counts report zero and a later StartBubbles builds new bubbles.
void Backdrop::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    for (auto* movers : {&bubbles, &fishes})
    {
        for (Mover& mover : *movers)
        {
            if (mover.move != nullptr)
            {
                mover.move->Stop();
            }
            ReleaseEffectObject(mover.move);
            ReleaseObject(mover.image);
        }
        movers->clear();
    }
    ReleaseObject(ocean);
    ReleaseObject(layer);
    ReleaseObject(snow);
    ReleaseObject(loading);
    ReleaseObject(turnedFish);
}

// The area is zero-based while the file names start at 1: area 0 loads ocean_1.png and
// layer_1.png. Both pictures are made visible whatever SetImage returned.
void Backdrop::ShowArea(int area)
{
    ZADI_REQUIRE_GAME_LOCK();
    const std::string number = std::to_string(area + 1);
    if (ocean != nullptr)
    {
        (void)ocean->SetImage("images/game_fon/ocean_" + number + ".png", true);
        ocean->SetVisible(true);
    }
    if (layer != nullptr)
    {
        (void)layer->SetImage("images/game_fon/layer_" + number + ".png", true);
        layer->SetVisible(true);
    }
}

void Backdrop::ShowOcean(bool visible)
{
    SetShown(ocean, visible);
}

// Only ocean and foreground are hidden; frost, loading picture, bubbles and fishes keep their
// state.
void Backdrop::HideScene()
{
    SetShown(ocean, false);
    SetShown(layer, false);
}

void Backdrop::ShowSnow(bool visible)
{
    SetShown(snow, visible);
}

// Reloads the loading picture for the current language without changing whether it is shown.
void Backdrop::FollowLanguage()
{
    if (loading != nullptr)
    {
        (void)loading->SetImage(Lumo::LocalisedFile(kLoadingPicture), false);
    }
}

void Backdrop::ShowLoading(bool visible)
{
    SetShown(loading, visible);
}

bool Backdrop::IsLoadingShown() const
{
    return loading != nullptr && loading->IsVisible();
}

bool Backdrop::IsSnowShown() const
{
    return snow != nullptr && snow->IsVisible();
}

// Reuses the first bubble not in use. Otherwise it grows the pool by one, or returns null when no
// picture or effect can be made. The returned pointer points into the vector, so it must be used
// before the next call, whose push_back may move the elements.
Backdrop::Mover* Backdrop::TakeBubble()
{
    for (Mover& bubble : bubbles)
    {
        if (!bubble.inUse)
        {
            bubble.inUse = true;
            return &bubble;
        }
    }
    EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
    if (effects == nullptr)
    {
        return nullptr;
    }
    Mover bubble;
    bubble.image = MakeImage("", kBubbleLayer, kAnchorCentre, kAnchorCentre, true);
    if (bubble.image == nullptr)
    {
        return nullptr;
    }
    bubble.move = effects->CreateMoveEffect(this, bubble.image, kBubbleDurationMs);
    if (bubble.move == nullptr)
    {
        ReleaseObject(bubble.image);
        return nullptr;
    }
    bubble.move->SetSpeed(kBubbleSpeed);
    bubble.inUse = true;
    bubbles.push_back(bubble);
    return &bubbles.back();
}

// Bubbles are hidden and marked free but kept in the pool for the next StartBubbles.
void Backdrop::StopBubbles()
{
    ZADI_REQUIRE_GAME_LOCK();
    for (Mover& bubble : bubbles)
    {
        if (bubble.move != nullptr)
        {
            bubble.move->Stop();
        }
        SetShown(bubble.image, false);
        bubble.inUse = false;
        bubble.showOnResume = false;
    }
    bubbleColumns.clear();
}

// Stops the previous bubbles first and stores the pause state before any bubble starts, since each
// Start uses it. If TakeBubble fails, the remaining bubbles and columns are left out, but the
// current column stays recorded in bubbleColumns.
void Backdrop::StartBubbles(int area, bool newPaused)
{
    ZADI_REQUIRE_GAME_LOCK();
    StopBubbles();
    paused = newPaused;
    const std::vector<GamePoint>& points = GetArea(static_cast<std::uint16_t>(area)).bubblePoints;
    if (points.empty())
    {
        return;
    }
    // The column whose index equals this pick gets no bubbles.
    const int skipped = RandomRange(0, static_cast<int>(points.size()));
    for (int p = 0; p < static_cast<int>(points.size()); ++p)
    {
        if (p == skipped)
        {
            continue;
        }
        bubbleColumns.push_back(p);
        const GamePoint& point = points[static_cast<std::size_t>(p)];
        const int count = RandomRange(3, 5);
        const int speed = RandomRange(30, 50);
        // Example: speed 40 and count 4 give 40 / 50.0 * 31 * 4 = 99.2, so the bubbles rise 99
        // pixels above the point.
        const int rise = static_cast<int>(speed / 50.0 * 31 * count);
        for (int k = 0; k < count; ++k)
        {
            Mover* bubble = TakeBubble();
            if (bubble == nullptr)
            {
                return;
            }
            (void)bubble->image->SetImage(
                "images/bubbles/" + std::to_string(RandomRange(1, 5)) + ".png", true);
            bubble->image->SetAlwaysRedraw(true);
            bubble->image->SetLayer(kBubbleLayer);
            bubble->move->SetFrom(point.x, point.y);
            bubble->move->SetSpeed(speed);
            bubble->move->SetTo(point.x, point.y - rise);
            // Example: the third bubble (k = 2) waits 1280 ms.
            const auto delay = static_cast<std::uint16_t>(kBubbleGapMs * k);
            // The first bubble of a column starts at once; started paused, it
            // must still show as soon as play resumes.
            bubble->showOnResume = paused && delay == 0;
            (void)bubble->move->Start(paused, delay);
        }
    }
}

// Each trip draws a new height, start delay, speed and direction. The fish always crosses the
// whole screen from one margin to the other.
void Backdrop::Swim(Mover& fish)
{
    const int y = RandomRange(100, 600);
    const int delay = RandomRange(1000, 20000);
    const int speed = RandomRange(10, 30);
    const int width = ScreenWidth();
    // Example at width 1024, swimming left: from (1084, y) to (-60, y).
    const bool toLeft = RandomRange(0, 2) == 1;
    if (toLeft)
    {
        fish.move->SetFrom(width + kFishMargin, y);
        fish.move->SetTo(-kFishMargin, y);
    }
    else
    {
        fish.move->SetFrom(-kFishMargin, y);
        fish.move->SetTo(width + kFishMargin, y);
    }
    // A fish faces the way it swims.
    (void)fish.image->SetImage(toLeft ? kFishPicture : kTurnedFishPicture, false);
    fish.move->SetSpeed(speed);
    (void)fish.move->Start(paused, static_cast<std::uint16_t>(delay));
}

// Every fish in the pool is stopped and sent on a new trip. The pause state is stored first
// because Swim starts the move with it.
void Backdrop::StartFishes(bool newPaused)
{
    ZADI_REQUIRE_GAME_LOCK();
    paused = newPaused;
    for (Mover& fish : fishes)
    {
        fish.move->Stop();
        fish.inUse = true;
        Swim(fish);
    }
}

// Fishes stay in the pool, hidden and free, until StartFishes.
void Backdrop::StopFishes()
{
    ZADI_REQUIRE_GAME_LOCK();
    for (Mover& fish : fishes)
    {
        fish.move->Stop();
        SetShown(fish.image, false);
        fish.inUse = false;
    }
}

// Only movers in use follow the pause. On resuming, the first bubble of each column started while
// paused is made visible.
void Backdrop::SetPaused(bool newPaused)
{
    ZADI_REQUIRE_GAME_LOCK();
    paused = newPaused;
    for (auto* movers : {&bubbles, &fishes})
    {
        for (Mover& mover : *movers)
        {
            if (mover.move != nullptr && mover.inUse)
            {
                mover.move->SetPaused(paused);
                if (!paused && mover.showOnResume)
                {
                    SetShown(mover.image, true);
                    mover.showOnResume = false;
                }
            }
        }
    }
}

int Backdrop::CountBubblesInUse() const
{
    int count = 0;
    for (const Mover& bubble : bubbles)
    {
        count += bubble.inUse ? 1 : 0;
    }
    return count;
}

int Backdrop::CountBubblesShown() const
{
    int count = 0;
    for (const Mover& bubble : bubbles)
    {
        // Reading image without a null check relies on the pool rule: every pooled mover has an
        // image and a move.
        count += bubble.inUse && bubble.image->IsVisible() ? 1 : 0;
    }
    return count;
}

int Backdrop::CountFishesSwimming() const
{
    int count = 0;
    for (const Mover& fish : fishes)
    {
        count += fish.inUse && fish.move->IsRunning() ? 1 : 0;
    }
    return count;
}

int Backdrop::CountFishesShown() const
{
    int count = 0;
    for (const Mover& fish : fishes)
    {
        count += fish.image->IsVisible() ? 1 : 0;
    }
    return count;
}

// Counts fishes in use whose picture does not match their direction. Direction is read from the
// move's ends, the same rule Swim uses to pick the picture.
int Backdrop::CountFishesFacingBack() const
{
    int count = 0;
    for (const Mover& fish : fishes)
    {
        if (fish.inUse)
        {
            const bool toLeft = fish.move->GetTo().x < fish.move->GetFrom().x;
            const std::string facing = fish.image->GetImageName();
            count += facing != (toLeft ? kFishPicture : kTurnedFishPicture) ? 1 : 0;
        }
    }
    return count;
}

// While paused this is always false, even with moves running.
bool Backdrop::IsAnythingMoving() const
{
    for (const auto* movers : {&bubbles, &fishes})
    {
        for (const Mover& mover : *movers)
        {
            if (mover.inUse && mover.move->IsRunning() && !paused)
            {
                return true;
            }
        }
    }
    return false;
}

// Bubbles are searched first, then fishes, by effect id. A bubble restarts at once along the same
// path; a fish gets a new trip from Swim. An id matching no mover in use is ignored.
void Backdrop::OnEffectFinish(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    for (Mover& bubble : bubbles)
    {
        if (bubble.inUse && bubble.move->GetId() == id)
        {
            // Each column keeps rising for the whole stage.
            (void)bubble.move->Start(paused, 0);
            return;
        }
    }
    for (Mover& fish : fishes)
    {
        if (fish.inUse && fish.move->GetId() == id)
        {
            Swim(fish);
            return;
        }
    }
}

} // namespace Gamespace
