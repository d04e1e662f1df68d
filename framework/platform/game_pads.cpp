// The game controllers the platform window reads: opened as they are plugged in.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/game_pads.h"

namespace Lumo
{

namespace
{

PadButton PadButtonFromSdl(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    default:
        return PadButton::Other;
    }
}

PadAxis PadAxisFromSdl(Uint8 sdlAxis)
{
    switch (sdlAxis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    default:
        return PadAxis::Other;
    }
}

} // namespace

GamePads::~GamePads()
{
    Stop();
}

void GamePads::Stop()
{
    if (!started)
    {
        return;
    }
    for (auto& [id, controller] : controllers)
    {
        SDL_GameControllerClose(controller);
    }
    controllers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

bool GamePads::Start()
{
    // Controllers already plugged in are announced as arrivals at the first poll.
    if (!started)
    {
        started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    return started;
}

bool GamePads::Handle(const SDL_Event& event, std::int64_t nowMs, std::vector<PlatformEvent>& out)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which, out);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padKeys.Button(PadButtonFromSdl(event.cbutton.button),
                       event.type == SDL_CONTROLLERBUTTONDOWN, nowMs, out);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        padKeys.Axis(PadAxisFromSdl(event.caxis.axis), event.caxis.value, nowMs, out);
        return true;
    default:
        return false;
    }
}

void GamePads::Repeat(std::int64_t nowMs, std::vector<PlatformEvent>& out)
{
    padKeys.Repeat(nowMs, out);
}

void GamePads::Open(int deviceIndex)
{
    // A device that went again before its arrival is read names nothing.
    if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks() ||
        SDL_IsGameController(deviceIndex) == SDL_FALSE)
    {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
    {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (id < 0 || controllers.count(id) != 0)
    {
        SDL_GameControllerClose(controller); // already open: drop the extra reference
        return;
    }
    controllers[id] = controller;
}

void GamePads::Close(SDL_JoystickID id, std::vector<PlatformEvent>& out)
{
    const auto found = controllers.find(id);
    if (found != controllers.end())
    {
        SDL_GameControllerClose(found->second);
        controllers.erase(found);
    }
    // Whatever was held on the pad that went is let go, so no key stays down.
    padKeys.ReleaseAll(out);
}

} // namespace Lumo
