// The application settings that outlive a run, with their defaults.
// SPDX-License-Identifier: MIT
#include "framework/app/app_settings.h"

#include <cmath>

namespace Lumo
{

namespace
{

// Only integer values are read; 85 becomes 0.85, and an absent value keeps the default.
void ReadPercent(const SettingsStore& store, const char* name, double& volume)
{
    if (const auto percent = store.GetInteger(name))
    {
        volume = *percent / 100.0;
    }
}

void ReadFlag(const SettingsStore& store, const char* name, bool& flag)
{
    if (const auto value = store.GetInteger(name))
    {
        // Any non-zero integer counts as true.
        flag = *value != 0;
    }
}

void ReadNumber(const SettingsStore& store, const char* name, int& number)
{
    if (const auto value = store.GetInteger(name))
    {
        number = *value;
    }
}

// Rounds to the nearest percent instead of truncating: 0.29 times 100 is 28.999999999999996 in
// double, which truncation would store as 28, while lround stores 29.
std::int32_t ToPercent(double volume)
{
    return static_cast<std::int32_t>(std::lround(volume * 100.0));
}

} // namespace

// Each value is read on its own, so an absent one leaves only that field unchanged.
void AppSettings::ReadFrom(const SettingsStore& store)
{
    ReadPercent(store, "MusicVolume", musicVolume);
    ReadPercent(store, "SfxVolume", sfxVolume);
    ReadFlag(store, "Muted", muted);
    ReadFlag(store, "ScreenMode", fullScreen);
    ReadNumber(store, "PreferredX", preferredX);
    ReadNumber(store, "PreferredY", preferredY);
    ReadNumber(store, "WindowWidth", windowWidth);
    ReadNumber(store, "WindowHeight", windowHeight);
    ReadFlag(store, "CustomCursors", customCursors);
    ReadFlag(store, "WaitForVSync", waitForVSync);
    ReadFlag(store, "InProgress", inProgress);
    ReadFlag(store, "Is3D", is3D);
}

void AppSettings::WriteTo(SettingsStore& store, bool runInProgress) const
{
    store.SetInteger("MusicVolume", ToPercent(musicVolume));
    store.SetInteger("SfxVolume", ToPercent(sfxVolume));
    store.SetInteger("Muted", muted ? 1 : 0);
    store.SetInteger("ScreenMode", fullScreen ? 1 : 0);
    store.SetInteger("PreferredX", preferredX);
    store.SetInteger("PreferredY", preferredY);
    store.SetInteger("WindowWidth", windowWidth);
    store.SetInteger("WindowHeight", windowHeight);
    store.SetInteger("CustomCursors", customCursors ? 1 : 0);
    store.SetInteger("WaitForVSync", waitForVSync ? 1 : 0);
    // "InProgress" comes from the argument, not from the inProgress field, which only holds what
    // ReadFrom found from the previous run.
    store.SetInteger("InProgress", runInProgress ? 1 : 0);
    store.SetInteger("Is3D", is3D ? 1 : 0);
}

} // namespace Lumo
