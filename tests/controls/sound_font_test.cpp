// Sound and font handles: ids, loading, volumes by kind, references and unloading.
// SPDX-License-Identifier: MIT
#include "controls/font.h"
#include "controls/sound.h"
#include "controls_test_support.h"

namespace ControlsTest
{

using SoundTest = FactoryFixture;

TEST_F(SoundTest, EachHandleLoadsUnderItsOwnIdAndAFailedLoadGivesItBack)
{
    ISound* first = factory->CreateSound(true);
    ISound* second = factory->CreateSound(true);
    // Handles and the ids their loads return come from one pool: the two handles take 2 and 3, and
    // their loads take 4 and 5.
    EXPECT_EQ(first->GetId(), 2);
    EXPECT_EQ(second->GetId(), 3);
    const int firstLoaded = first->Load("sounds/click1.wav");
    const int secondLoaded = second->Load("sounds/click1.wav");
    EXPECT_EQ(firstLoaded, 4);
    EXPECT_EQ(secondLoaded, 5) << "the same file twice loads twice";
    ISound* broken = factory->CreateSound(true);
    EXPECT_EQ(broken->Load("sounds/missing.wav"), -1);
    broken->Play(false); // plays nothing
    // The broken handle holds 6, and the id its failed load took, 7, went back, so this handle
    // reuses 7 and its load takes 8.
    ISound* next = factory->CreateSound(true);
    EXPECT_EQ(next->GetId(), 7) << "the failed load's id went back to the pool";
    EXPECT_EQ(next->Load("sounds/bubble.ogg"), 8);
    for (ISound* sound : {first, second, broken, next})
    {
        factory->ReleaseSound(sound);
    }
    // Releasing all four handles unloads every load that succeeded, so the fake music interface
    // holds nothing.
    EXPECT_TRUE(services->music.loaded.empty());
}

TEST_F(SoundTest, VolumesApplyByKindBeforeASoundStarts)
{
    ISound* effect = factory->CreateSound(true);
    ISound* music = factory->CreateSound(false);
    const int effectId = effect->Load("sounds/click1.wav");
    const int musicId = music->Load("sounds/back.ogg");
    factory->SetEffectsVolume(50);
    // The effects volume runs from 0 to 100 and reaches each effect as a fraction: 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(services->music.volumes[effectId], 0.5);
    EXPECT_EQ(services->music.volumes.count(musicId), 0u) << "music keeps its volume";
    effect->Play(false);
    // The song starts at its maximum volume: that was 0.5 before it started.
    EXPECT_EQ(services->music.log.back(), "play " + std::to_string(effectId) + " once at 0.500000");

    // Setting effects to 0 leaves music at 100, so the looping song starts at 1.0.
    factory->SetEffectsVolume(0);
    music->Play(true);
    EXPECT_EQ(services->music.log.back(), "play " + std::to_string(musicId) + " loop at 1.000000");
    EXPECT_EQ(factory->GetEffectsVolume(), 0);
    EXPECT_EQ(factory->GetMusicVolume(), 100);
    factory->ReleaseSound(effect);
    factory->ReleaseSound(music);
}

TEST_F(SoundTest, ReleaseDropsOneReferenceAndUnloadsTheLoadedIdAtTheLast)
{
    ISound* sound = factory->CreateSound(true);
    const int loaded = sound->Load("sounds/click1.wav");
    sound->AddRef(); // a button holds it too
    // Only the added reference goes here: the loaded id stays with the fake, and the sound can
    // still play.
    factory->ReleaseSound(sound);
    EXPECT_EQ(services->music.loaded.count(loaded), 1u);
    sound->Play(false);
    EXPECT_TRUE(sound->IsPlaying());
    // The last reference unloads the loaded id.
    factory->ReleaseSound(sound);
    EXPECT_EQ(services->music.loaded.count(loaded), 0u);
    // Both ids are free again.
    ISound* again = factory->CreateSound(true);
    // The handle id 2 and the load id 3 are both handed out again.
    EXPECT_EQ(again->GetId(), 2);
    EXPECT_EQ(again->Load("sounds/click1.wav"), 3);
    factory->ReleaseSound(again);
    factory->ReleaseSound(again); // stale: ignored
}

TEST_F(SoundTest, FontWithoutDescriptorMeasuresNothing)
{
    // With no descriptor loaded, the font measures 0, and a descriptor that is not there fails to
    // load.
    IFont* font = factory->CreateFont();
    EXPECT_EQ(font->GetHeight(), 0);
    EXPECT_EQ(font->GetTextWidth("abc"), 0);
    EXPECT_FALSE(font->Load("fonts/none.txt"));
    factory->ReleaseFont(font);
}

TEST_F(SoundTest, ImageCacheSharesByNameAndDeletesAfterTheLastUse)
{
    services->AddImage("a.png", 4, 4, 0xFFFFFFFF);
    // The second load of the same name gets the same index, and the fake reads the file only once.
    int first = factory->LoadImage("a.png");
    int second = factory->LoadImage("a.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(services->imageLoads, 1);
    EXPECT_EQ(factory->LoadImage(""), -1);
    EXPECT_EQ(factory->LoadImage("A.png"), -1) << "names are case-sensitive";
    // The index is passed by reference and reset to -1, while the other holder keeps the image.
    factory->ReleaseImage(first);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(factory->GetImageName(second), "a.png");
    const int kept = second;
    // The last release deletes the image, so its old index finds nothing.
    factory->ReleaseImage(second);
    EXPECT_EQ(factory->GetImage(kept), nullptr);
    int outside = 99999;
    // An index outside the cache is also reset to -1.
    factory->ReleaseImage(outside);
    EXPECT_EQ(outside, -1);
}

} // namespace ControlsTest
