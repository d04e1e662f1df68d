// Start-up and shut-down of the process-wide singletons, and the main loop.
// SPDX-License-Identifier: MIT
#include "kernel/kernel.h"

#include "common/game_lock.h"
#include "controls/factory.h"
#include "effects/effect_system.h"
#include "kernel/main_app.h"
#include "time/time_system_impl.h"

#include <string>
#include <vector>

namespace KernelLibrary
{

namespace
{

const InstanceHandle* rememberedInstance = nullptr;
MainApp* application = nullptr;
TimeLibrary::TimeSystem_impl* timeSystem = nullptr;

} // namespace

MainApp* GetMainApp()
{
    return application;
}

bool KernelInit(const InstanceHandle* instance, IGame* game, const KernelOptions& options)
{
    if (rememberedInstance != nullptr)
    {
        KernelShutdown(rememberedInstance);
    }
    rememberedInstance = instance;
    // The thread that runs the kernel runs the loop: the one thread that may
    // reach the window and take the game in and out.
    CommonLibrary::SetMainThread();

    // 1. The time system is created first, before the application.
    timeSystem = TimeLibrary::CreateTimeSystem();

    application = new MainApp(game);
    std::vector<std::string> arguments;
    if (instance != nullptr)
    {
        for (int i = 1; i < instance->argc; ++i)
        {
            arguments.emplace_back(instance->argv[i]);
        }
    }
    application->SetCommandLine(std::move(arguments));
    application->Init();

    // 2. The visual-object factory, bound to the application; without it
    //    nothing can be shown, so the loop is not entered.
    bool factoryMade = false;
    {
        CommonLibrary::GameLockGuard gameLock;
        factoryMade = ControlLibrary::CreateFactory(application) != nullptr;
    }
    if (!factoryMade)
    {
        // Nothing was shown; what was made is taken down again here, since
        // the caller skips KernelShutdown after a false.
        KernelShutdown(instance);
        return false;
    }
    // 3. The effect system follows, given the time system.
    {
        CommonLibrary::GameLockGuard lock;
        (void)EffectLibrary::CreateEffectSystem(timeSystem);
    }
    // 4. Last, the time system's clock thread starts.
    //    A replay played in the window has the loop drive the clock instead,
    //    so that its inputs land after exactly the ticks they followed.
    if (application->GetCommandLineOptions().demoMode == Lumo::DemoMode::Play)
    {
        application->SetLoopDrivesClock(true);
    }
    else if (timeSystem != nullptr && options.startClock)
    {
        (void)timeSystem->StartClock();
    }

    if (options.runLoop)
    {
        application->Run();
    }
    return true;
}

void KernelShutdown(const InstanceHandle* instance)
{
    (void)instance;
    if (application == nullptr)
    {
        return;
    }
    // 0. The game has left with the end of the loop; should it still be in
    //    (a loop that never ran its end), it leaves now, while the time
    //    system and the other libraries it uses still exist.
    application->RemoveGame();
    // 1. The time system's clock thread is stopped first and waited for.
    //    This runs outside the game lock: the clock may be waiting for it.
    if (timeSystem != nullptr)
    {
        timeSystem->StopClock();
    }
    // 2. Effects still registered are destroyed with the effect system, then
    //    the factory; each gives back the time objects it made itself. Only
    //    then are the time objects still registered released: a library that
    //    gave back its own after that would hold a stale pointer.
    {
        CommonLibrary::GameLockGuard lock;
        EffectLibrary::ReleaseAllEffects();
        EffectLibrary::DestroyEffectSystem();
        ControlLibrary::DestroyFactory();
        if (timeSystem != nullptr)
        {
            timeSystem->ReleaseAll();
        }
    }
    TimeLibrary::DestroyTimeSystem();
    timeSystem = nullptr;

    delete application;
    application = nullptr;
    rememberedInstance = nullptr;
}

} // namespace KernelLibrary
