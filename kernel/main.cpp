// The program's entry point: make the game, run the kernel, destroy the game.
// SPDX-License-Identifier: MIT
#include "framework/platform/termination_signals.h"
#include "game/game_impl.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <memory>

int main(int argc, char** argv)
{
    Lumo::InstallTerminationHandlers();
    auto game = std::make_unique<Gamespace::GameImpl>();
    const KernelLibrary::InstanceHandle instance{argc, argv};
    // Nothing could be shown without the kernel's singletons.
    int status = 1;
    if (KernelLibrary::KernelInit(&instance, game.get()))
    {
        status = KernelLibrary::GetMainApp()->GetExitStatus();
        KernelLibrary::KernelShutdown(&instance);
    }
    game.reset();
    return status;
}
