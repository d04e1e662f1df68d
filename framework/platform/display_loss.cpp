// The display going away under a running game: the X server ended with the desktop session.
// SPDX-License-Identifier: MIT
#include "framework/platform/display_loss.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace Lumo
{

namespace
{

// Xlib's types, as far as the handlers need them: the display is only
// passed through. libX11 is loaded by SDL at run time, so its functions are
// looked up there rather than linked.
using IOErrorHandler = int (*)(void* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler handler);
using IOErrorExitHandler = void (*)(void* display, void* userData);
using SetIOErrorExitHandler = void (*)(void* display, IOErrorExitHandler handler, void* userData);

std::function<void()>& Work()
{
    static std::function<void()> work;
    return work;
}

std::atomic<bool> ending{false};
IOErrorHandler previousHandler = nullptr;
bool installed = false;

void* X11Library();

// Once the display is lost, an X call made while saving fails again: it must
// return with nothing done instead of ending the process half-way. Xlib
// (1.7 and later) lets the exit after the handler be replaced for that.
void LetLaterCallsReturn(void* display)
{
    void* library = X11Library();
    if (library == nullptr)
    {
        return;
    }
    if (auto setExitHandler =
            reinterpret_cast<SetIOErrorExitHandler>(dlsym(library, "XSetIOErrorExitHandler")))
    {
        setExitHandler(
            display, [](void*, void*) {}, nullptr);
    }
    dlclose(library);
}

int OnDisplayLost(void* display)
{
    if (ending.exchange(true))
    {
        return 0; // a call made while saving: see LetLaterCallsReturn
    }
    LetLaterCallsReturn(display);
    if (Work())
    {
        Work()();
    }
    std::fflush(stderr);
    _exit(kDisplayLostExitStatus);
}

void* X11Library()
{
    // Only a libX11 already in the process: one loaded here would watch a
    // connection nobody made.
    return dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
}

} // namespace

bool WatchDisplayLoss(std::function<void()> beforeEnding)
{
    Work() = std::move(beforeEnding);
    if (installed)
    {
        return true;
    }
    void* library = X11Library();
    if (library == nullptr)
    {
        return false;
    }
    auto setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(library, "XSetIOErrorHandler"));
    if (setHandler == nullptr)
    {
        dlclose(library);
        return false;
    }
    // The library stays loaded while SDL uses it; this reference keeps the
    // handler's home there until the process ends.
    previousHandler = setHandler(&OnDisplayLost);
    installed = true;
    return true;
}

void StopWatchingDisplayLoss()
{
    Work() = nullptr;
    if (!installed)
    {
        return;
    }
    if (void* library = X11Library())
    {
        if (auto setHandler =
                reinterpret_cast<SetIOErrorHandler>(dlsym(library, "XSetIOErrorHandler")))
        {
            (void)setHandler(previousHandler);
        }
        dlclose(library);
    }
    installed = false;
}

} // namespace Lumo
