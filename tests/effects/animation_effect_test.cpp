// Tests of the frame animation effect with real image objects: loading, frame steps and the
// finish, playing again, clones, damaged files, and the game's own effect files.
// SPDX-License-Identifier: MIT
#include "controls/image_vo.h"
#include "controls/rect_vo.h"
#include "effect_test_support.h"
#include "framework/images/image_access.h"
#include "framework/pak/pak_interface.h"
#include "tests/controls/controls_test_support.h"
#include "tests/framework/pak_test_util.h"

#include <cstdlib>

namespace
{

using namespace EffectTest;
using ControlLibrary::IImageVO;
using EffectLibrary::IAnimationEffect;

// Two animations. "pop" has three frames, auto-hide and time 100; only frame 1 names its own
// picture, b.png, and the others use the header's a.png. "stay" has one frame, time 50 and no
// auto-hide.
constexpr const char* kThreeFrames =
    "[animation]\r\nimage=\"fx/a.png\"\r\nframe_w=40\r\nframe_h=30\r\n"
    "[effect]=\"pop\"\r\nautohide=1\r\ntime=100\r\n"
    "[frame]\r\nindex=0\r\n"
    "[frame]\r\nindex=1\r\nimage=\"fx/b.png\"\r\n"
    "[frame]\r\nindex=2\r\n"
    "[effect]=\"stay\"\r\ntime=50\r\n[frame]\r\nindex=0\r\n";

// The factory over fake services, the effect system and the clock by hand; effect files are
// written to a scratch folder.
class AnimationEffectTest : public ::testing::Test
{
  protected:
    // The fake services know the two pictures the test file names. The clock thread is never
    // started: time advances only through Tick, which calls TickAll.
    void SetUp() override
    {
        timeSystem = TimeLibrary::CreateTimeSystem();
        auto fake = std::make_unique<ControlsTest::FakeServices>();
        fake->AddImage("fx/a.png", 8, 8, 0xFF102030);
        fake->AddImage("fx/b.png", 8, 8, 0xFF405060);
        services = fake.get();
        ASSERT_NE(ControlLibrary::CreateFactory(std::move(fake)), nullptr);
        factory = ControlLibrary::GetFactoryImpl();
        effects = std::make_unique<EffectLibrary::EffectSystem_impl>(timeSystem);
    }

    // Tears down in the reverse order of SetUp: effects, then factory, then time system.
    void TearDown() override
    {
        effects.reset();
        ControlLibrary::DestroyFactory();
        TimeLibrary::DestroyTimeSystem();
    }

    // Every call overwrites the same fx.eff, so a test that loads twice reads the latest text from
    // the same path.
    std::string WriteFile(const std::string& text)
    {
        dir.Write("fx.eff", std::vector<uint8_t>(text.begin(), text.end()));
        return dir.Path("fx.eff");
    }

    // The recorder is the effect's observer, so every notification ends up in recorder.sent.
    IAnimationEffect* Load(const std::string& text)
    {
        IAnimationEffect* animation = effects->CreateAnimationEffect(&recorder);
        EXPECT_NE(animation, nullptr);
        animation->LoadFile(WriteFile(text));
        return animation;
    }

    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The count rises before each TickAll. The third field of the expected notifications
            // matches this count, as in {Sent::Step, id, 20} after Tick(20).
            ++recorder.ticksRun;
            timeSystem->TickAll();
        }
    }

    // Which frame objects are visible, as 0/1 per object made for the animation, in id order.
    std::string Shown(int firstId, int count) const
    {
        std::string shown;
        for (int id = firstId; id < firstId + count; ++id)
        {
            const ControlLibrary::IBridgeToVO* handle = factory->FindHandleById(id);
            // '-' marks an id with no object, for example one already released.
            shown += handle == nullptr ? '-' : (ObjectOf(handle)->IsVisible() ? '1' : '0');
        }
        return shown;
    }

    static const ControlLibrary::IVisibleObject* ObjectOf(const ControlLibrary::IBridgeToVO* h)
    {
        // The cast gives null when the bridge is not also a visible object.
        return dynamic_cast<const ControlLibrary::IVisibleObject*>(h);
    }

    // As a member, the lock is taken before SetUp and released only after TearDown and the other
    // members' destructors.
    CommonLibrary::GameLockGuard gameLock;
    Lumo::PakInterface pak;
    PakTestUtil::ScratchDir dir;
    TimeLibrary::TimeSystem_impl* timeSystem = nullptr;
    ControlsTest::FakeServices* services = nullptr;
    ControlLibrary::Factory_impl* factory = nullptr;
    std::unique_ptr<EffectLibrary::EffectSystem_impl> effects;
    Recorder recorder;
};

TEST_F(AnimationEffectTest, PlaysItsFramesInTurnAndFinishesOnce)
{
    // AllocateObjectId uses up one id, so the objects the load makes start at the id after it.
    const int firstId = factory->AllocateObjectId() + 1;
    IAnimationEffect* animation = Load(kThreeFrames);
    ASSERT_EQ(animation->GetAnimationCount(), 2);
    // Four objects: the three frames of "pop" and the one frame of "stay".
    ASSERT_EQ(factory->GetObjectCount(), 4);
    // Start before any Play reports failure and shows nothing.
    EXPECT_FALSE(animation->Start(false, 0));
    EXPECT_EQ(Shown(firstId, 3), "000");

    animation->Play(0);
    EXPECT_EQ(Shown(firstId, 3), "100");
    // Here each frame lasts 20 ticks: the second frame shows after 20 ticks, the third after 40,
    // and after 60 the last frame is hidden and Finish is sent.
    Tick(20);
    EXPECT_EQ(Shown(firstId, 3), "010");
    Tick(20);
    EXPECT_EQ(Shown(firstId, 3), "001");
    Tick(20);
    EXPECT_EQ(Shown(firstId, 3), "000") << "auto-hide takes the last frame away";
    const int id = animation->GetId();
    // Each frame sends Start when it shows and Step when it ends. Finish follows the last Step at
    // the same tick, 60.
    EXPECT_EQ(recorder.sent, (std::vector<Notification>{{Sent::Start, id, 0},
                                                        {Sent::Step, id, 20},
                                                        {Sent::Start, id, 20},
                                                        {Sent::Step, id, 40},
                                                        {Sent::Start, id, 40},
                                                        {Sent::Step, id, 60},
                                                        {Sent::Finish, id, 60}}));
    // The finished run stays quiet; extra ticks bring no second Finish.
    Tick(100);
    EXPECT_EQ(recorder.Count(Sent::Finish), 1);

    // Animation 1 is "stay", one frame without auto-hide, with its object at firstId + 3.
    animation->Play(1);
    Tick(10);
    EXPECT_EQ(Shown(firstId + 3, 1), "1") << "no auto-hide: the last frame stays";
}

TEST_F(AnimationEffectTest, FramesShowTheirPictureAtTheFrameSize)
{
    const int firstId = factory->AllocateObjectId() + 1;
    Load(kThreeFrames);
    // Every frame object takes the header's 40 by 30 size. Only the frame with its own image=
    // shows b.png.
    for (int id = firstId; id < firstId + 3; ++id)
    {
        const auto* image = dynamic_cast<const IImageVO*>(factory->FindHandleById(id));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSize(), ControlLibrary::VOSize(40, 30));
        EXPECT_EQ(image->GetImageName(), id == firstId + 1 ? "fx/b.png" : "fx/a.png");
    }
}

TEST_F(AnimationEffectTest, PlayingAgainStartsOverFromTheFirstFrame)
{
    const int firstId = factory->AllocateObjectId() + 1;
    IAnimationEffect* animation = Load(kThreeFrames);
    animation->Play(0);
    Tick(25);
    EXPECT_EQ(Shown(firstId, 3), "010");
    // Playing mid-run goes back to frame 0, and the 60 ticks count again from this call: the 59th
    // brings no Finish, the 60th does.
    animation->Play(0);
    EXPECT_EQ(Shown(firstId, 3), "100");
    EXPECT_EQ(recorder.Count(Sent::Finish), 0);
    Tick(59);
    EXPECT_EQ(recorder.Count(Sent::Finish), 0);
    Tick(1);
    EXPECT_EQ(recorder.Count(Sent::Finish), 1);

    // Played again from its own finish: the run is over before the observer hears of it.
    int replays = 0;
    recorder.reaction = [&](Sent kind, int)
    {
        // replays++ limits the reaction to the first Finish it hears.
        if (kind == Sent::Finish && replays++ == 0)
        {
            animation->Play(0);
        }
    };
    animation->Play(0);
    Tick(60);
    // Finish number 2 came at tick 60. The reaction restarted at frame 0 before the effect was
    // checked, so the first frame shows.
    EXPECT_EQ(Shown(firstId, 3), "100");
    Tick(60);
    // The replay runs a full 60 ticks to Finish number 3, and the reaction no longer plays it
    // again.
    EXPECT_EQ(recorder.Count(Sent::Finish), 3);
}

TEST_F(AnimationEffectTest, StopHidesEverything)
{
    const int firstId = factory->AllocateObjectId() + 1;
    IAnimationEffect* animation = Load(kThreeFrames);
    // Shows the first frame of animation 1, object firstId + 3, without playing it. Stop below
    // hides it too, which is why four objects are checked.
    animation->SetFirstFrameVisible(1, true);
    animation->Play(0);
    Tick(25);
    animation->Stop();
    EXPECT_EQ(Shown(firstId, 4), "0000");
    Tick(100);
    // Only the Step sent at tick 20, before Stop at tick 25, is recorded; nothing follows Stop.
    EXPECT_EQ(recorder.Count(Sent::Step), 1);
}

TEST_F(AnimationEffectTest, WhatCannotPlayDoesNothing)
{
    // The appended nameless section adds a third animation that cannot play.
    const std::string damagedSecond = std::string(kThreeFrames) + "[effect]=\"\"\r\n";
    IAnimationEffect* animation = Load(damagedSecond);
    ASSERT_EQ(animation->GetAnimationCount(), 3);
    // Index 2 is the unplayable one; 3 and -1 are outside the list; 7 in SetFirstFrameVisible is
    // too. None of them sends anything.
    animation->Play(2);
    animation->Play(3);
    animation->Play(-1);
    animation->SetFirstFrameVisible(7, true);
    Tick(100);
    EXPECT_TRUE(recorder.sent.empty());

    // A file that loads nothing gives back what the last one made.
    animation->LoadFile(WriteFile("[animation]\r\n"));
    EXPECT_EQ(animation->GetAnimationCount(), 0);
    EXPECT_EQ(factory->GetObjectCount(), 0);
    animation->Play(0);
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(AnimationEffectTest, ClonesHaveObjectsAndAnIdOfTheirOwn)
{
    IAnimationEffect* source = Load(kThreeFrames);
    source->SetLayer(1000);
    source->SetAnchor(1, 1);
    source->SetPosition(300, 200);
    IAnimationEffect* clone = source->Clone();
    ASSERT_NE(clone, nullptr);
    // The source has id 1 and the clone takes 2. The clone makes its own four frame objects, hence
    // eight in all.
    EXPECT_EQ(clone->GetId(), 2);
    EXPECT_EQ(factory->GetObjectCount(), 8);
    EffectLibrary::IEffect* other = effects->CreateSwitcherEffect(&recorder);
    EXPECT_EQ(other->GetId(), 3) << "the clone's id stays taken";

    clone->SetPosition(10, 20);
    clone->Play(0);
    Tick(20);
    ASSERT_FALSE(recorder.sent.empty());
    // The clone's notifications carry its own id and its own tick count.
    EXPECT_EQ(recorder.sent.back(), (Notification{Sent::Start, clone->GetId(), 20}));

    EffectLibrary::IAnimationEffect* given = clone;
    // ReleaseEffect leaves the clone counted and running: three in use (source, clone, switcher),
    // and its run still finishes by tick 60.
    effects->ReleaseEffect(given);
    EXPECT_EQ(effects->CountInUse(), 3) << "a clone is not released through the system";
    Tick(40);
    EXPECT_EQ(recorder.Count(Sent::Finish), 1);

    // Deleting the clone frees its four objects and its id, which the next effect made then
    // reuses: 2.
    delete clone;
    EXPECT_EQ(effects->CountInUse(), 2);
    EXPECT_EQ(factory->GetObjectCount(), 4);
    EXPECT_EQ(effects->CreateSwitcherEffect(&recorder)->GetId(), 2);
}

TEST_F(AnimationEffectTest, AClonedFrameKeepsSizeAnchorsAndLayerButNotPosition)
{
    const int firstId = factory->AllocateObjectId() + 1;
    IAnimationEffect* source = Load(kThreeFrames);
    source->SetLayer(1000);
    source->SetAnchor(1, 2);
    source->SetPosition(300, 200);
    std::unique_ptr<IAnimationEffect> clone(source->Clone());
    ASSERT_NE(clone, nullptr);
    // The source's frames use firstId to firstId + 3, so firstId + 4 is the clone's first frame.
    const auto* copy = dynamic_cast<const IImageVO*>(factory->FindHandleById(firstId + 4));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSize(), ControlLibrary::VOSize(40, 30));
    EXPECT_EQ(copy->GetLayer(), 1000);
    EXPECT_EQ(copy->GetHorzAnchor(), 1);
    EXPECT_EQ(copy->GetVertAnchor(), 2);
    // The source sits at (300, 200), yet the copy stays at (0, 0).
    EXPECT_EQ(copy->GetPosition(), ControlLibrary::VOPoint(0, 0));
}

// Pictures loaded as the game loads them, from its package.
class GamePictures : public ControlsTest::FakeServices
{
  public:
    std::unique_ptr<Lumo::Image> LoadImage(const std::string& fileName) override
    {
        // Reads the picture through the package registered on pak, instead of the fake picture
        // table.
        return Lumo::GetImage(nullptr, fileName);
    }
};

TEST_F(AnimationEffectTest, TheGamesEffectFilesLoadThroughTheLoader)
{
    // Unlike the tests that skip, this one fails when ZADI_BINARY_DIR is unset.
    const char* binary = std::getenv("ZADI_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    ASSERT_TRUE(pak.AddPakFile(std::string(binary) + "/game/data.pak"));
    // The effect system goes first and is rebuilt after the factory, so it works with the factory
    // that loads real pictures.
    effects.reset();
    ControlLibrary::DestroyFactory();
    ASSERT_NE(ControlLibrary::CreateFactory(std::make_unique<GamePictures>()), nullptr);
    factory = ControlLibrary::GetFactoryImpl();
    effects = std::make_unique<EffectLibrary::EffectSystem_impl>(timeSystem);

    for (const char* name : {"effects/boom.eff", "effects/t2g.eff", "effects/g2j.eff"})
    {
        SCOPED_TRACE(name);
        const int firstId = factory->AllocateObjectId() + 1;
        IAnimationEffect* animation = effects->CreateAnimationEffect(&recorder);
        animation->LoadFile(name);
        ASSERT_EQ(animation->GetAnimationCount(), 1);
        const auto* first = dynamic_cast<const IImageVO*>(factory->FindHandleById(firstId));
        ASSERT_NE(first, nullptr);
        EXPECT_GT(first->GetSize().width, 0u);
        EXPECT_FALSE(first->GetImageName().empty());
        recorder.sent.clear();
        animation->Play(0);
        Tick(400);
        // Each of the three shipped files sends eight Steps and one Finish within 400 ticks.
        EXPECT_EQ(recorder.Count(Sent::Step), 8);
        EXPECT_EQ(recorder.Count(Sent::Finish), 1);
    }
}

} // namespace

namespace
{

using MoveWithRealObjectsTest = AnimationEffectTest;

TEST_F(MoveWithRealObjectsTest, AMoveKeepsItsObjectUntilBothAreGivenBack)
{
    // The box is freed only when both the game and the move have let it go, in either order: one
    // object remains after the first release and none after the second.
    for (bool objectFirst : {true, false})
    {
        SCOPED_TRACE(objectFirst ? "object given back first" : "move released first");
        ControlLibrary::IRectVO* box = factory->CreateRectVO();
        ASSERT_NE(box, nullptr);
        EffectLibrary::IState2MoveEffect* move = effects->CreateMoveEffect(&recorder, box, 1000);
        ASSERT_NE(move, nullptr);
        if (objectFirst)
        {
            factory->ReleaseVO(box);
            EXPECT_EQ(factory->GetObjectCount(), 1) << "the move still holds it";
            effects->ReleaseEffect(move);
        }
        else
        {
            effects->ReleaseEffect(move);
            EXPECT_EQ(factory->GetObjectCount(), 1) << "the game still holds it";
            factory->ReleaseVO(box);
        }
        EXPECT_EQ(factory->GetObjectCount(), 0);
    }
}

} // namespace
