// The per-user settings store: named 32-bit integers and strings in one file.
// SPDX-License-Identifier: MIT
#include "framework/app/settings_store.h"

#include "framework/platform/atomic_file.h"

#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>

namespace Lumo
{

namespace
{

// Must match the file's first line exactly; Parse rejects any other first line.
constexpr const char* kHeader = "SaltmereZadiSettings 1";
// Far beyond anything the game stores; a bigger file is not ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Only these four characters are escaped, so a tab or newline inside a name or text cannot split a
// field or a line; every other byte, UTF-8 included, passes as it is.
void AppendEscaped(std::string& out, const std::string& text)
{
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        // A backslash at the very end, or before anything other than the four escape letters,
        // makes the whole line damaged.
        if (++i == text.size())
        {
            return false;
        }
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

bool ParseLine(std::string_view line, std::map<std::string, SettingsStore::Value>& values)
{
    const std::size_t firstTab = line.find('\t');
    // The type is one letter, so the first tab must sit at index 1: i<TAB>volume<TAB>-5 gives type
    // i, name volume and value -5.
    if (firstTab != 1)
    {
        return false;
    }
    const std::size_t secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos)
    {
        return false;
    }
    std::string name;
    if (!Unescape(line.substr(firstTab + 1, secondTab - firstTab - 1), name) || name.empty())
    {
        return false;
    }
    const std::string_view valueText = line.substr(secondTab + 1);
    if (line[0] == 'i')
    {
        std::int32_t number = 0;
        const char* end = valueText.data() + valueText.size();
        // from_chars must use up the whole value text and the number must fit in 32 bits, so "12x"
        // and "3000000000" are both damaged.
        const auto [stop, error] = std::from_chars(valueText.data(), end, number);
        if (error != std::errc() || stop != end || valueText.empty())
        {
            return false;
        }
        // A name seen twice keeps its later value.
        values[name] = number;
        return true;
    }
    if (line[0] == 's')
    {
        std::string text;
        if (!Unescape(valueText, text))
        {
            return false;
        }
        values[name] = std::move(text);
        return true;
    }
    return false;
}

} // namespace

// Only the path is set here; values start empty until Load or a setter fills them.
SettingsStore::SettingsStore(std::string filePath) : filePath(std::move(filePath)) {}

void SettingsStore::SetFilePath(const std::string& path)
{
    std::scoped_lock lock(mutex);
    filePath = path;
}

std::string SettingsStore::Serialize(const std::map<std::string, Value>& values)
{
    std::string text = kHeader;
    text += '\n';
    // The map is ordered by name, so the same values always give the same text.
    for (const auto& [name, value] : values)
    {
        text += std::holds_alternative<std::int32_t>(value) ? "i\t" : "s\t";
        AppendEscaped(text, name);
        text += '\t';
        if (const auto* number = std::get_if<std::int32_t>(&value))
        {
            text += std::to_string(*number);
        }
        else
        {
            AppendEscaped(text, std::get<std::string>(value));
        }
        text += '\n';
    }
    return text;
}

bool SettingsStore::Parse(const std::string& text, std::map<std::string, Value>& values)
{
    std::map<std::string, Value> parsed;
    std::string_view rest = text;
    bool sawHeader = false;
    while (!rest.empty())
    {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
        {
            return false; // every line, the last too, ends in a newline
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (!sawHeader)
        {
            if (line != kHeader)
            {
                return false;
            }
            sawHeader = true;
            continue;
        }
        if (!ParseLine(line, parsed))
        {
            return false;
        }
    }
    // An empty text has no header line and counts as damaged, not as an empty store.
    if (!sawHeader)
    {
        return false;
    }
    values = std::move(parsed);
    return true;
}

SettingsLoadResult SettingsStore::Load()
{
    std::scoped_lock lock(mutex);
    // Values are cleared first, so a missing or damaged file leaves the store empty with no
    // unsaved changes.
    values.clear();
    changed = false;
    if (filePath.empty())
    {
        return SettingsLoadResult::Missing;
    }
    // Reading one byte past the limit is how an oversized file shows: a file of kMaxFileBytes + 1
    // bytes or more fails the size check below.
    const FileBytes file = ReadFileBytes(filePath, kMaxFileBytes + 1);
    if (file.status == ReadStatus::Missing)
    {
        return SettingsLoadResult::Missing;
    }
    const std::string text(file.bytes.begin(), file.bytes.end());
    if (file.status != ReadStatus::Ok || file.bytes.size() > kMaxFileBytes || !Parse(text, values))
    {
        values.clear();
        return SettingsLoadResult::Corrupt;
    }
    return SettingsLoadResult::Loaded;
}

bool SettingsStore::Save()
{
    // One write at a time: a second saver waits and then writes the values
    // as they are by then, so the last save always wins.
    std::scoped_lock writing(saveMutex);
    std::string text;
    std::string path;
    {
        std::scoped_lock lock(mutex);
        // Without a path there is nothing to write, and the values count as saved.
        if (filePath.empty())
        {
            changed = false;
            return true;
        }
        // The text is built under the lock and written after the lock is released, so other
        // threads may get and set values while the file is flushed.
        text = Serialize(values);
        path = filePath;
        // Cleared before writing: a value set during the write marks the store changed again, and
        // it stays unsaved after the write succeeds.
        changed = false;
    }
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!WriteFileAtomically(path, std::span<const std::uint8_t>(bytes, text.size()), &error))
    {
        std::scoped_lock lock(mutex);
        changed = true; // still to be written
        lastError = error;
        return false;
    }
    return true;
}

bool SettingsStore::HasUnsavedChanges() const
{
    std::scoped_lock lock(mutex);
    return changed;
}

std::string SettingsStore::GetLastError() const
{
    std::scoped_lock lock(mutex);
    return lastError;
}

std::optional<SettingsStore::Value> SettingsStore::Get(const std::string& name) const
{
    std::scoped_lock lock(mutex);
    const auto found = values.find(name);
    if (found == values.end())
    {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::int32_t> SettingsStore::GetInteger(const std::string& name) const
{
    // Get copies the value under the lock; a name holding a string gives nullopt here, just as a
    // name holding an integer does in GetString.
    const std::optional<Value> value = Get(name);
    if (!value || !std::holds_alternative<std::int32_t>(*value))
    {
        return std::nullopt;
    }
    return std::get<std::int32_t>(*value);
}

std::optional<std::string> SettingsStore::GetString(const std::string& name) const
{
    std::optional<Value> value = Get(name);
    if (!value || !std::holds_alternative<std::string>(*value))
    {
        return std::nullopt;
    }
    return std::get<std::string>(std::move(*value));
}

void SettingsStore::SetInteger(const std::string& name, std::int32_t value)
{
    std::scoped_lock lock(mutex);
    auto found = values.find(name);
    // Value(value) holds an integer, so a name that held a string counts as different and is
    // replaced; setting the same integer again leaves changed as it was.
    if (found == values.end() || found->second != Value(value))
    {
        values[name] = value;
        changed = true;
    }
}

void SettingsStore::SetString(const std::string& name, const std::string& value)
{
    std::scoped_lock lock(mutex);
    auto found = values.find(name);
    // A name that held an integer is replaced by the string; an equal string changes nothing.
    if (found == values.end() || found->second != Value(value))
    {
        values[name] = value;
        changed = true;
    }
}

void SettingsStore::Remove(const std::string& name)
{
    std::scoped_lock lock(mutex);
    // changed is raised only when the name existed; removing an absent name keeps the earlier
    // flag.
    changed = values.erase(name) > 0 || changed;
}

void SettingsStore::Clear()
{
    std::scoped_lock lock(mutex);
    // Clearing a store that is already empty is not a change.
    changed = changed || !values.empty();
    values.clear();
}

} // namespace Lumo
