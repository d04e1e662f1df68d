// One falling object of a lane: its picture, its move down the lane, its type and worth.
// SPDX-License-Identifier: MIT
#include "game/one_vis_obj.h"

#include "common/game_lock.h"
#include "controls/image_vo.h"
#include "effects/effect_kinds.h"
#include "game/stage_support.h"

namespace Gamespace
{

namespace
{

// Side in pixels of the square picture; Become sizes the image to it and crops the image to its
// top-left square of this size.
constexpr int kObjectSize = 70;
constexpr int kObjectLayer = 100;
// Duration of every move down the lane, given to the move effect when Create makes it.
constexpr int kMoveDurationMs = 14000;

} // namespace

// Jewels and garbage choose their picture by colour, gold by value minus one (value 1 gives gold
// picture 0), and every other type is taken as an artefact picked by the type's number.
std::string ObjectImagePath(ObjectType type, int value, std::uint16_t colour, int jewelImageSet)
{
    switch (type)
    {
    case ObjectType::Jewel:
        return GetJewelImage(jewelImageSet, colour);
    case ObjectType::Zadi:
        return GetZeveImage(value - 1);
    case ObjectType::Garbage:
        return GetGarbageImage(colour);
    default:
        return GetArtefactImage(static_cast<int>(type));
    }
}

bool OneVisObj::Create(EffectLibrary::EffectMessageObserver* lane,
                       EffectLibrary::IAnimationEffect* trashToGoldTemplate,
                       EffectLibrary::IAnimationEffect* goldToJewelTemplate)
{
    ZADI_REQUIRE_GAME_LOCK();
    // The picture starts without an image; Become gives it one when the object is spawned.
    image = MakeImage("", kObjectLayer, kAnchorCentre, kAnchorCentre, true);
    EffectLibrary::IEffectSystem* effects = EffectLibrary::GetEffectSystem();
    if (image == nullptr || effects == nullptr)
    {
        // On failure the object is released at once and Create returns false, so the lane does not
        // use it.
        Release();
        return false;
    }
    image->SetSize(kObjectSize, kObjectSize);
    move = effects->CreateMoveEffect(lane, image, kMoveDurationMs);
    if (move == nullptr)
    {
        Release();
        return false;
    }
    // A missing template leaves that conversion without an animation, and PlayConversion then does
    // nothing for it.
    if (trashToGoldTemplate != nullptr)
    {
        trashToGold = trashToGoldTemplate->Clone();
    }
    if (goldToJewelTemplate != nullptr)
    {
        goldToJewel = goldToJewelTemplate->Clone();
    }
    return true;
}

void OneVisObj::Release()
{
    ZADI_REQUIRE_GAME_LOCK();
    alive = false;
    if (move != nullptr)
    {
        move->Stop();
    }
    ReleaseEffectObject(move);
    ReleaseObject(image);
    DeleteClone(trashToGold);
    DeleteClone(goldToJewel);
}

void OneVisObj::Free()
{
    ZADI_REQUIRE_GAME_LOCK();
    // The move stops first, so that no step of it arrives for a free object.
    if (move != nullptr)
    {
        move->Stop();
        move->SetVisible(false);
    }
    if (image != nullptr)
    {
        image->SetVisible(false);
    }
    // Free keeps the picture and the move, so a pooled object can be spawned again through Become
    // without calling Create again.
    alive = false;
}

void OneVisObj::Become(ObjectType newType, int newValue, std::uint16_t newColour, int jewelImageSet)
{
    type = newType;
    value = newValue;
    colour = newColour;
    // Without a picture only the type, value and colour change.
    if (image != nullptr)
    {
        (void)image->SetImage(ObjectImagePath(type, value, colour, jewelImageSet), false);
        image->SetSize(kObjectSize, kObjectSize);
        image->SetImageRect(ControlLibrary::VORect(0, 0, kObjectSize, kObjectSize));
    }
}

void OneVisObj::PlayConversion(bool toGold)
{
    EffectLibrary::IAnimationEffect* animation = toGold ? trashToGold : goldToJewel;
    // A hidden object, such as a free one, plays no conversion animation.
    if (animation == nullptr || image == nullptr || !image->IsVisible())
    {
        return;
    }
    const ControlLibrary::VOPoint at = image->GetPosition();
    animation->SetPosition(at.x, at.y);
    animation->Play(0);
}

int OneVisObj::GetY() const
{
    // Without a picture the position reads as 0.
    return image == nullptr ? 0 : image->GetPosition().y;
}

int OneVisObj::GetX() const
{
    return image == nullptr ? 0 : image->GetPosition().x;
}

bool OneVisObj::IsVisible() const
{
    return image != nullptr && image->IsVisible();
}

} // namespace Gamespace
