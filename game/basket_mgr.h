// The basket: its picture in one of the stage's lanes, its moves on the arrow keys, and the
// texts that rise from it after a catch or damage.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One BasketMgr per process (GetBasketMgr). It does not decide catches:
//   the stage module compares GetLane with the lane of an object.
// - GetLane always names the lane the basket is moving to or stands in; a
//   key during a move stops it and starts the next one from where the
//   picture is, so the picture always ends in that lane.
// - Keys move it only while it is shown and not paused (it is registered
//   for keys just then); the stage keeps it paused until play starts.
// - Every call needs the game lock. Keys arrive on the window thread, catch
//   and damage texts from clock notifications.
#pragma once

#include "controls/observers.h"
#include "effects/effect.h"
#include "game/catalogue.h"
#include "game/game_options.h"
#include "time/time_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ControlLibrary
{
class IFont;
class IImageVO;
class IStringVO;
struct VOColor;
} // namespace ControlLibrary

namespace EffectLibrary
{
class IState2MoveEffect;
}

namespace Gamespace
{

constexpr int kBasketWidth = 95;
constexpr int kBasketHeight = 33;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
// The left hand's keys for the same moves.
constexpr int kKeyA = 65;
constexpr int kKeyD = 68;

class BasketMgr : public EffectLibrary::EffectMessageObserver,
                  public IOptionObserver,
                  public TimeLibrary::TimeObjectMessageObserver,
                  public ControlLibrary::KeybdSysMessageObserver
{
  public:
    BasketMgr() = default;
    BasketMgr(const BasketMgr&) = delete;
    BasketMgr& operator=(const BasketMgr&) = delete;

    void LoadResources();
    void Unload();

    // Lane 0, not moving, paused until the stage starts play.
    void Reset();
    void ShowBasket(bool visible);
    void SetLayer(int layer);
    void SetPaused(bool paused);
    std::int16_t GetLane() const { return lane; }
    bool IsMoving() const { return moving; }
    bool IsShown() const;
    // Where the picture is now (its top centre).
    int GetPictureX() const;

    // The rising text of a catch; a garbage catch also applies its health rule.
    void ShowCatchText(ObjectType type, int value);
    // "Health - " and the amount.
    void ShowDamage(int amount);
    // Rising texts now on screen, for checks.
    int CountTextsInUse() const;
    // Rising texts whose picture is on screen or whose move still runs.
    int CountTextsShownOrMoving() const;
    // What they read, oldest pool entry first.
    std::vector<std::string> GetTextsInUse() const;

    // KeybdSysMessageObserver
    void OnSysKeyDown(int keyCode) override;
    bool IsActive() override;

    // EffectMessageObserver
    void OnEffectFinish(int id) override;

  private:
    struct FloatingText
    {
        ControlLibrary::IStringVO* text = nullptr;
        EffectLibrary::IState2MoveEffect* move = nullptr;
        bool inUse = false;
    };

    void MoveTo(int newLane);
    void HideTexts();
    void ShowText(const std::string& text, const ControlLibrary::VOColor& colour);
    // The basket hears the keys while it is shown and not paused, and is
    // off the factory's list otherwise.
    void ListenToKeys();

    ControlLibrary::IImageVO* image = nullptr;
    EffectLibrary::IState2MoveEffect* move = nullptr;
    ControlLibrary::IFont* textFont = nullptr;
    bool moving = false;
    std::int16_t lane = 0;
    bool paused = true;
    std::vector<FloatingText> texts;
};

BasketMgr& GetBasketMgr();

} // namespace Gamespace
