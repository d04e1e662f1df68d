// The application's settings key: typed values under "Maker\Game", kept in one file.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Without a key nothing is read or written: every call fails softly.
// - Values are 32-bit integers and strings of at most 1023 bytes; strings
//   are read with their final zero byte counted in their length.
// - Values live in the settings store (settings_store.h); writing one never
//   touches the disk, Save does. Safe from any thread, as the store is.
#pragma once

#include "framework/app/settings_store.h"

#include <cstdint>
#include <string>

namespace Lumo
{

// Type tags of values under the application's settings key.
constexpr std::uint32_t kRegistryString = 1;
constexpr std::uint32_t kRegistryInteger = 4;

class AppRegistry
{
  public:
    void SetKey(const std::string& newKey) { key = newKey; }
    const std::string& GetKey() const { return key; }
    bool HasKey() const { return !key.empty(); }
    // The maker and the game the key names ("Maker\Game", either separator).
    std::string GetMaker() const;
    std::string GetGame() const;

    // The file; when none was chosen, Load takes the per-user folder's.
    void SetFilePath(const std::string& path);
    // Reads the file (a damaged one is reported on standard error and
    // counts as empty). Nothing without a key.
    void Load();
    // Writes the file when values changed; false (the values stay for the
    // next try) when it could not be written, reported on standard error.
    [[nodiscard]] bool Save();
    SettingsStore& GetStore() { return store; }

    // Reads one value. length is the data buffer's size in bytes and
    // returns the value's size. False when the value is absent, there is no
    // key, or data is too small (length then tells the size needed). A null
    // data only asks the size.
    bool ReadValue(const std::string& name, std::uint32_t& type, void* data,
                   std::uint32_t& length) const;
    // Sets one value in memory. False without a key or name, or for an
    // unknown type or a wrong length.
    bool WriteValue(const std::string& name, std::uint32_t type, const void* data,
                    std::uint32_t length);
    bool WriteString(const std::string& name, const std::string& text);
    bool WriteInteger(const std::string& name, int value);
    bool WriteBoolean(const std::string& name, bool value);
    bool ReadString(const std::string& name, std::string& text) const;
    bool ReadInteger(const std::string& name, int& value) const;
    bool ReadBoolean(const std::string& name, bool& value) const;

  private:
    SettingsStore store;
    std::string key;
    bool pathChosen = false;
};

} // namespace Lumo
