// The application's settings key: typed values under "Maker\Game", kept in one file.
// SPDX-License-Identifier: MIT
#include "framework/app/app_registry.h"

#include "framework/platform/platform_services.h"

#include <cstdio>
#include <cstring>

namespace Lumo
{

namespace
{

// One byte less than ReadString's buffer, which also holds the final zero byte.
constexpr std::size_t kMaxRegistryStringBytes = 1023;

} // namespace

std::string AppRegistry::GetMaker() const
{
    // The first separator of either kind splits the key: "A/B/C" gives maker "A" and game "B/C"; a
    // key without a separator has an empty maker.
    const std::size_t separator = key.find_first_of("\\/");
    return separator == std::string::npos ? std::string() : key.substr(0, separator);
}

std::string AppRegistry::GetGame() const
{
    const std::size_t separator = key.find_first_of("\\/");
    // Without a separator the whole key is the game.
    return separator == std::string::npos ? key : key.substr(separator + 1);
}

void AppRegistry::SetFilePath(const std::string& path)
{
    store.SetFilePath(path);
    // Marks the path as chosen, so Load never replaces it with the per-user folder's file.
    pathChosen = true;
}

void AppRegistry::Load()
{
    if (key.empty())
    {
        return;
    }
    if (!pathChosen)
    {
        // "Maker\Game": SDL's per-user folder for that maker and game.
        const std::string folder = GetPreferencesFolder(GetMaker(), GetGame());
        if (!folder.empty())
        {
            // An empty folder leaves the store's path as it was.
            SetFilePath(folder + "settings.txt");
        }
    }
    // Only a damaged file is reported; the other load results pass silently.
    if (store.Load() == SettingsLoadResult::Corrupt)
    {
        std::fprintf(stderr, "The settings file %s is damaged; the defaults apply.\n",
                     store.GetFilePath().c_str());
    }
}

bool AppRegistry::Save()
{
    // With no changes the file is not touched, and the call counts as a success.
    if (!store.HasUnsavedChanges())
    {
        return true;
    }
    if (!store.Save())
    {
        std::fprintf(stderr, "The settings could not be written: %s\n",
                     store.GetLastError().c_str());
        return false;
    }
    return true;
}

// Two-step size protocol: for the string "abc", a call with length 2 returns false, leaves data
// unwritten and sets length to 4; a second call with 4 bytes copies the text and its final zero.
bool AppRegistry::ReadValue(const std::string& name, std::uint32_t& type, void* data,
                            std::uint32_t& length) const
{
    if (key.empty())
    {
        return false;
    }
    // Fails without a key or without a value of that name.
    const std::optional<SettingsStore::Value> value = store.Get(name);
    if (!value)
    {
        return false;
    }
    std::uint32_t needed = 0;
    if (const auto* number = std::get_if<std::int32_t>(&*value))
    {
        type = kRegistryInteger;
        needed = sizeof(std::int32_t);
        if (data != nullptr && length >= needed)
        {
            std::memcpy(data, number, needed);
        }
    }
    else
    {
        // Any value that is not a 32-bit integer is taken as a string.
        const std::string& text = std::get<std::string>(*value);
        type = kRegistryString;
        needed = static_cast<std::uint32_t>(text.size() + 1);
        if (data != nullptr && length >= needed)
        {
            std::memcpy(data, text.c_str(), needed);
        }
    }
    // A null data buffer only asks the size, so it counts as a success.
    const bool fits = data == nullptr || length >= needed;
    length = needed;
    return fits;
}

bool AppRegistry::WriteValue(const std::string& name, std::uint32_t type, const void* data,
                             std::uint32_t length)
{
    // A null data is accepted only with length 0; that writes an empty string, while an integer
    // then fails the length check.
    if (key.empty() || name.empty() || (data == nullptr && length > 0))
    {
        return false;
    }
    if (type == kRegistryInteger)
    {
        if (length != sizeof(std::int32_t))
        {
            return false;
        }
        std::int32_t number = 0;
        std::memcpy(&number, data, sizeof number);
        store.SetInteger(name, number);
    }
    else if (type == kRegistryString)
    {
        const char* text = static_cast<const char*>(data);
        // A final zero byte is not part of the text.
        std::size_t size = length;
        // Strips every trailing zero byte, so "ab" followed by two zero bytes with length 4 stores
        // "ab"; zero bytes inside the text stay.
        while (size > 0 && text[size - 1] == '\0')
        {
            --size;
        }
        store.SetString(name, std::string(text, size));
    }
    else
    {
        return false;
    }
    return true;
}

bool AppRegistry::WriteString(const std::string& name, const std::string& text)
{
    // The length counts the final zero byte, which WriteValue strips again.
    return WriteValue(name, kRegistryString, text.c_str(),
                      static_cast<std::uint32_t>(text.size() + 1));
}

bool AppRegistry::WriteInteger(const std::string& name, int value)
{
    const std::int32_t number = value;
    return WriteValue(name, kRegistryInteger, &number, sizeof number);
}

bool AppRegistry::WriteBoolean(const std::string& name, bool value)
{
    return WriteInteger(name, value ? 1 : 0);
}

bool AppRegistry::ReadString(const std::string& name, std::string& text) const
{
    // A string of up to 1023 bytes fits with its zero byte; a longer one makes ReadValue fail, and
    // ReadString returns false.
    char buffer[kMaxRegistryStringBytes + 1];
    std::uint32_t type = 0;
    std::uint32_t length = sizeof buffer;
    if (!ReadValue(name, type, buffer, length) || type != kRegistryString)
    {
        return false;
    }
    // ReadValue's length counts the final zero byte, which is dropped here.
    text.assign(buffer, length - 1);
    return true;
}

bool AppRegistry::ReadInteger(const std::string& name, int& value) const
{
    std::int32_t number = 0;
    std::uint32_t type = 0;
    std::uint32_t length = sizeof number;
    // A string value under this name fails the type check, even if it fit the 4-byte buffer.
    if (!ReadValue(name, type, &number, length) || type != kRegistryInteger)
    {
        return false;
    }
    value = number;
    return true;
}

bool AppRegistry::ReadBoolean(const std::string& name, bool& value) const
{
    int number = 0;
    if (!ReadInteger(name, number))
    {
        return false;
    }
    // Any non-zero integer reads as true.
    value = number != 0;
    return true;
}

} // namespace Lumo
