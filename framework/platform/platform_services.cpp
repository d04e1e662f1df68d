// Small services of the desktop on SDL and POSIX.
// SPDX-License-Identifier: MIT
#include "framework/platform/platform_services.h"

#include "common/game_lock.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace Lumo
{

// A forced dummy or offscreen driver counts as headless even when a display is set. Otherwise the
// process is headless only when DISPLAY and WAYLAND_DISPLAY are both unset or empty.
bool IsHeadless()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
    {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0);
}

namespace
{

// The texts carry the line ends of the platform they were written for.
std::string WithoutCarriageReturns(const std::string& text)
{
    // Drops every '\r', so "a\r\nb" becomes "a\nb".
    std::string result;
    for (char c : text)
    {
        if (c != '\r')
        {
            result += c;
        }
    }
    return result;
}

} // namespace

bool ShowMessageBox(const std::string& title, const std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // No SDL call is made at all when headless.
    if (IsHeadless())
    {
        return false;
    }
    // The converted text is a temporary that lives until the end of this full expression, so its
    // c_str stays valid for the whole call.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(),
                                    WithoutCarriageReturns(text).c_str(), nullptr) == 0;
}

bool ShowQuestionBox(const std::string& title, const std::string& text, bool noAnswer)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (IsHeadless())
    {
        return noAnswer;
    }
    // Button id 0 is No and 1 is Yes. Escape chooses No and Return chooses Yes.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = title.c_str();
    // Kept in a named local so that data.message points at live memory while the box is open.
    const std::string message = WithoutCarriageReturns(text);
    data.message = message.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int answer = -1;
    // A failed call, or a negative id because no button was chosen, both give noAnswer.
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer < 0)
    {
        return noAnswer;
    }
    return answer == 1;
}

std::string GetClipboardText()
{
    ZADI_REQUIRE_MAIN_THREAD();
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    // The text is copied into result first, then SDL's own copy is released.
    SDL_free(text);
    return result;
}

bool SetClipboardText(const std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool OpenAddress(const std::string& address)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return SDL_OpenURL(address.c_str()) == 0;
}

void AllowScreenSaver(bool allow)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Without the video subsystem there is no screen saver state to change.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return;
    }
    if (allow)
    {
        SDL_EnableScreenSaver();
    }
    else
    {
        SDL_DisableScreenSaver();
    }
}

std::string GetPreferencesFolder(const std::string& maker, const std::string& game)
{
    ZADI_REQUIRE_MAIN_THREAD();
    char* path = SDL_GetPrefPath(maker.c_str(), game.c_str());
    std::string result = path != nullptr ? path : "";
    SDL_free(path);
    return result;
}

std::string GetProgramFolder()
{
    char path[4096];
    // readlink writes no terminator, so the string is built from the returned length. A negative
    // or zero length gives an empty answer.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
    {
        return "";
    }
    const std::string full(path, static_cast<std::size_t>(length));
    const std::size_t slash = full.rfind('/');
    // "/opt/lumo/game" gives "/opt/lumo". A program lying at the root, "/game", gives "".
    return slash == std::string::npos ? std::string() : full.substr(0, slash);
}

std::string GetPicturesFolder()
{
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home != nullptr ? home : "";
    std::string named;
    // The desktop's own answer, as its file manager shows it; the tool
    // answers the home folder itself when no pictures folder is set.
    if (FILE* tool = popen("xdg-user-dir PICTURES 2>/dev/null", "r"))
    {
        char line[4096];
        if (std::fgets(line, sizeof line, tool) != nullptr)
        {
            named = line;
            while (!named.empty() && (named.back() == '\n' || named.back() == '\r'))
            {
                named.pop_back();
            }
        }
        (void)pclose(tool);
    }
    // Trailing slashes go, but a lone "/" is kept. The home folder is trimmed the same way so the
    // two can be compared.
    while (named.size() > 1 && named.back() == '/')
    {
        named.pop_back();
    }
    std::string trimmedHome = homeFolder;
    while (trimmedHome.size() > 1 && trimmedHome.back() == '/')
    {
        trimmedHome.pop_back();
    }
    // Only an absolute answer that differs from home is taken. With HOME="/home/u/" and the tool
    // answering "/home/u", the result is "/home/u/Pictures".
    if (!named.empty() && named.front() == '/' && named != trimmedHome)
    {
        return named;
    }
    return homeFolder.empty() ? std::string() : trimmedHome + "/Pictures";
}

} // namespace Lumo
