// The stage's head-up display: jewels, gold and basket health with their icons on the left.
// SPDX-License-Identifier: MIT
#include "game/control_panel_mgr.h"

#include "common/game_lock.h"
#include "controls/image_vo.h"
#include "controls/sound.h"
#include "controls/string_vo.h"
#include "game/baskets.h"
#include "game/player_list.h"
#include "game/rows_mgr.h"
#include "game/stage_rules.h"
#include "game/stage_support.h"

#include <array>
#include <string>

namespace Gamespace
{

namespace
{

// The tablet behind the figures and the stage clock stands at the screen's
// left edge, its top this far above the middle, whatever the screen size (the
// centred backdrop could not carry it). It lies above the fishes, which swim
// behind it instead of over the figures.
constexpr int kTabletLayer = 210;
constexpr int kTabletTop = 190;
constexpr int kIconLayer = 250;
const ControlLibrary::VOColor kBlack(0, 0, 0);
// The warning colours are deep enough to read on the pale tablet: a light
// yellow or green figure there was only its shadow.
const ControlLibrary::VOColor kAmber(190, 112, 0);
const ControlLibrary::VOColor kRed(212, 15, 15);
const ControlLibrary::VOColor kGreen(12, 150, 12);

} // namespace

ControlPanelMgr& GetControlPanelMgr()
{
    static ControlPanelMgr panel;
    return panel;
}

void ControlPanelMgr::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
    goalSound = MakeSound("sounds/goal.ogg", true);
    font = MakeFont("fonts/Sylfaen19Bold.txt");
    goldText = MakeText(font, kBlack, kPanelFigureLayer);
    jewelText = MakeText(font, kBlack, kPanelFigureLayer);
    healthText = MakeText(font, kBlack, kPanelFigureLayer);
    // The tablet and its icons never move; they repaint when something
    // over or under them changes.
    goldIcon = MakeImage("images/zeve_cp.png", kIconLayer, kAnchorCentre, kAnchorCentre, false);
    jewelIcon = MakeImage("images/jewel_cp.png", kIconLayer, kAnchorCentre, kAnchorCentre, false);
    healthIcon = MakeImage("images/health_cp.png", kIconLayer, kAnchorCentre, kAnchorCentre, false);
    tablet = MakeImage("images/panel_cp.png", kTabletLayer, kAnchorStart, kAnchorStart, false);

    const int centre = ScreenHeight() / 2;
    const struct
    {
        ControlLibrary::IVisibleObject* object;
        int x, y;
    } layout[] = {{jewelIcon, 60, centre + 15},    {jewelText, 100, centre + 11},
                  {goldIcon, 60, centre + 55},     {goldText, 100, centre + 50},
                  {healthIcon, 60, centre + 95},   {healthText, 100, centre + 92},
                  {tablet, 0, centre - kTabletTop}};
    for (const auto& place : layout)
    {
        if (place.object != nullptr)
        {
            place.object->SetPosition(place.x, place.y);
        }
    }
}

void ControlPanelMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    ReleaseObject(goldText);
    ReleaseObject(jewelText);
    ReleaseObject(healthText);
    ReleaseObject(goldIcon);
    ReleaseObject(jewelIcon);
    ReleaseObject(healthIcon);
    ReleaseObject(tablet);
    ReleaseFontHandle(font);
    ReleaseSoundHandle(goalSound);
}

void ControlPanelMgr::ResetForStage()
{
    ZADI_REQUIRE_GAME_LOCK();
    PlayerInfo& player = GetCurrentPlayer();
    if (player.area == 0 && player.stage == 0)
    {
        player.zeve = 0;
    }
    if (jewelText != nullptr)
    {
        jewelText->SetColor(kBlack);
    }
    Refresh();
}

void ControlPanelMgr::Show(bool visible)
{
    ZADI_REQUIRE_GAME_LOCK();
    const std::array<ControlLibrary::IVisibleObject*, 7> objects{
        goldText, jewelText, healthText, goldIcon, jewelIcon, healthIcon, tablet};
    for (ControlLibrary::IVisibleObject* object : objects)
    {
        if (object != nullptr)
        {
            object->SetVisible(visible);
        }
    }
}

void ControlPanelMgr::Refresh()
{
    ZADI_REQUIRE_GAME_LOCK();
    const std::uint16_t jewels = StageCounters::GetStageJewels();
    const std::uint16_t health = StageCounters::GetStageHealth();
    if (goldText != nullptr)
    {
        goldText->SetText(std::to_string(StageCounters::GetStageZeve()));
    }
    if (jewelText != nullptr)
    {
        jewelText->SetText(std::to_string(jewels));
    }
    if (healthText != nullptr)
    {
        healthText->SetText(std::to_string(static_cast<std::int16_t>(health)));
        const std::uint16_t maxHealth = GetOwnedBasket(GetCurrentPlayer()).maxHealth;
        switch (GetHealthBand(health, maxHealth))
        {
        case HealthBand::Good:
            healthText->SetColor(kBlack);
            break;
        case HealthBand::Worn:
            healthText->SetColor(kAmber);
            break;
        case HealthBand::Critical:
            healthText->SetColor(kRed);
            break;
        }
    }
    if (jewels == GetRowsMgr().GetStage().jewelsRequired)
    {
        if (jewelText != nullptr)
        {
            jewelText->SetColor(kGreen);
        }
        PlayOnce(goalSound);
        ++goalSoundCount;
    }
}

} // namespace Gamespace
