// One falling object of a lane: its picture, its move down the lane, its type and worth.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Owned by its lane (OneRowMgr) for as long as the lane's resources live;
//   a free object (alive false) waits in the lane's pool to be spawned again.
// - The lane gives everything back in Release, on the window thread, while
//   the libraries exist; the destructor calls no library.
// - Every call needs the game lock.
#pragma once

#include "effects/effect.h"
#include "game/catalogue.h"

#include <cstdint>

namespace ControlLibrary
{
class IImageVO;
class ISound;
} // namespace ControlLibrary

namespace EffectLibrary
{
class IAnimationEffect;
class IState2MoveEffect;
} // namespace EffectLibrary

namespace Gamespace
{

class OneVisObj : public EffectLibrary::EffectMessageObserver
{
  public:
    OneVisObj() = default;
    OneVisObj(const OneVisObj&) = delete;
    OneVisObj& operator=(const OneVisObj&) = delete;

    // Makes the picture and its move (observed by the lane), and the object's
    // own copies of the conversion animations. False when the picture or the
    // move could not be made; the object is then not used.
    bool Create(EffectLibrary::EffectMessageObserver* lane,
                EffectLibrary::IAnimationEffect* trashToGoldTemplate,
                EffectLibrary::IAnimationEffect* goldToJewelTemplate);
    // Gives back the picture, the move and the animation copies.
    void Release();

    // Stops the move, hides the picture and frees the object.
    void Free();

    // Becomes an object of this type (picture by the catalogue's rules) at
    // the lane's start, not yet moving.
    void Become(ObjectType newType, int newValue, std::uint16_t newColour, int jewelImageSet);
    // Plays the animation copy at the picture, when the picture is on screen.
    void PlayConversion(bool trashToGold);

    // The picture's centre.
    int GetY() const;
    int GetX() const;
    bool IsVisible() const;

    std::uint16_t colour = 0;
    bool alive = false;
    ObjectType type = ObjectType::Garbage;
    int value = 0;
    ControlLibrary::IImageVO* image = nullptr;
    EffectLibrary::IState2MoveEffect* move = nullptr;

  private:
    EffectLibrary::IAnimationEffect* trashToGold = nullptr;
    EffectLibrary::IAnimationEffect* goldToJewel = nullptr;
};

// The picture of an object of this type; an artefact's picture for the
// artefact types.
std::string ObjectImagePath(ObjectType type, int value, std::uint16_t colour, int jewelImageSet);

} // namespace Gamespace
