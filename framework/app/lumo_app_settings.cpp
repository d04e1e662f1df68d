// The application base: its settings, read at start and written at quit.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include "framework/app/internal/dd_interface.h"
#include "framework/text/translation.h"

#include "common/game_lock.h"

namespace Lumo
{

void LumoAppBase::SetSettingsFilePath(const std::string& path)
{
    registry.SetFilePath(path);
}

void LumoAppBase::ReadSettings()
{
    // Without a key, nothing is read and the mute counters keep their values.
    if (!registry.HasKey())
    {
        return;
    }
    registry.Load();
    settings.ReadFrom(registry.GetStore());
    if (const auto option = registry.GetStore().GetString(kLanguageSetting))
    {
        // The language changes only when the store holds the option, combined with the
        // environment's choice.
        SetLanguage(ChooseLanguage(ReadLanguageEnvironment(), *option));
    }
    // A saved mute becomes one manual mute.
    muteCount = settings.muted ? 1 : 0;
    automaticMuteCount = 0;
}

void LumoAppBase::WriteSettings()
{
    if (!registry.HasKey())
    {
        return;
    }
    int x = 0;
    int y = 0;
    // The position is saved only while windowed; the windowed size is saved even in full screen if
    // the window reports it.
    if (windowed && display != nullptr && display->GetWindow().GetPosition(x, y))
    {
        settings.preferredX = x;
        settings.preferredY = y;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    if (display != nullptr && display->GetWindow().GetWindowedSize(windowWidth, windowHeight))
    {
        settings.windowWidth = windowWidth;
        settings.windowHeight = windowHeight;
    }
    StoreSettings();
    (void)FlushSettings();
}

void LumoAppBase::StoreSettings()
{
    settings.fullScreen = !windowed;
    // Only manual mutes are saved, e.g. muteCount 2 with 1 automatic saves muted.
    settings.muted = muteCount - automaticMuteCount > 0;
    settings.WriteTo(registry.GetStore(), false);
}

bool LumoAppBase::FlushSettings()
{
    // Off the main thread or under the game lock, this only sets the flag and returns true without
    // saving; the next Step calls it again.
    if (!IsOnMainThread() || CommonLibrary::IsGameLockHeld())
    {
        // Flushing to the disk can take long; the clock would wait for it.
        settingsFlushRequested.store(true);
        return true;
    }
    settingsFlushRequested.store(false);
    // The request flag is cleared before saving, and the result is that of the save.
    return registry.Save();
}

bool LumoAppBase::ReadRegistryValue(const std::string& name, std::uint32_t& type, void* data,
                                    std::uint32_t& length)
{
    // Passed straight to the registry, as are the other registry calls below.
    return registry.ReadValue(name, type, data, length);
}

bool LumoAppBase::WriteRegistryValue(const std::string& name, std::uint32_t type, const void* data,
                                     std::uint32_t length)
{
    return registry.WriteValue(name, type, data, length);
}

bool LumoAppBase::RegistryWriteString(const std::string& name, const std::string& text)
{
    return registry.WriteString(name, text);
}

bool LumoAppBase::RegistryWriteInteger(const std::string& name, int value)
{
    return registry.WriteInteger(name, value);
}

bool LumoAppBase::RegistryWriteBoolean(const std::string& name, bool value)
{
    return registry.WriteBoolean(name, value);
}

bool LumoAppBase::RegistryReadString(const std::string& name, std::string& text)
{
    return registry.ReadString(name, text);
}

bool LumoAppBase::RegistryReadInteger(const std::string& name, int& value)
{
    return registry.ReadInteger(name, value);
}

bool LumoAppBase::RegistryReadBoolean(const std::string& name, bool& value)
{
    return registry.ReadBoolean(name, value);
}

} // namespace Lumo
