// ResourceCache: pictures or fonts shared by file name, counted by use.
// SPDX-License-Identifier: MIT
//
// Rules of the cache:
// - A fixed number of entries {resource, name, uses}; an index names an entry.
// - Load of a name already cached (exact, case-sensitive) adds one use and
//   returns its index; otherwise the loader runs and the first empty entry
//   takes the result with one use. An empty name, a failed load or a full
//   cache gives -1.
// - Release gives one use back (deleting the resource at 0) and sets the
//   caller's index to -1, whatever it named.
// - Used with the game lock held.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ControlLibrary
{

template <typename Resource> class ResourceCache
{
  public:
    using Loader = std::function<std::unique_ptr<Resource>(const std::string&)>;

    explicit ResourceCache(int capacity) : entries(static_cast<std::size_t>(capacity)) {}

    [[nodiscard]] int Load(const std::string& name, const Loader& loader)
    {
        if (name.empty())
        {
            return -1;
        }
        int firstEmpty = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            Entry& entry = entries[i];
            if (entry.resource == nullptr)
            {
                if (firstEmpty < 0)
                {
                    firstEmpty = static_cast<int>(i);
                }
                continue;
            }
            if (entry.name == name)
            {
                ++entry.uses;
                return static_cast<int>(i);
            }
        }
        if (firstEmpty < 0)
        {
            return -1;
        }
        std::unique_ptr<Resource> resource = loader(name);
        if (resource == nullptr)
        {
            return -1;
        }
        Entry& entry = entries[static_cast<std::size_t>(firstEmpty)];
        entry.resource = std::move(resource);
        entry.name = name;
        entry.uses = 1;
        return firstEmpty;
    }

    // One more use of a valid entry (a second holder of the same index).
    void AddUse(int index)
    {
        if (Entry* entry = Find(index))
        {
            ++entry->uses;
        }
    }

    void Release(int& index)
    {
        if (Entry* entry = Find(index))
        {
            if (--entry->uses <= 0)
            {
                *entry = Entry{};
            }
        }
        index = -1;
    }

    // Null outside the range or for an empty entry.
    [[nodiscard]] Resource* Get(int index) const
    {
        const Entry* entry = Find(index);
        return entry != nullptr ? entry->resource.get() : nullptr;
    }

    [[nodiscard]] const std::string& GetName(int index) const
    {
        static const std::string none;
        const Entry* entry = Find(index);
        return entry != nullptr ? entry->name : none;
    }

    [[nodiscard]] int GetUses(int index) const
    {
        const Entry* entry = Find(index);
        return entry != nullptr ? entry->uses : 0;
    }

    // Deletes every resource, whatever its uses.
    void Clear()
    {
        for (Entry& entry : entries)
        {
            entry = Entry{};
        }
    }

    [[nodiscard]] int GetCapacity() const { return static_cast<int>(entries.size()); }

  private:
    struct Entry
    {
        std::unique_ptr<Resource> resource;
        std::string name;
        int uses = 0;
    };

    Entry* Find(int index)
    {
        if (index < 0 || index >= static_cast<int>(entries.size()))
        {
            return nullptr;
        }
        Entry& entry = entries[static_cast<std::size_t>(index)];
        return entry.resource != nullptr ? &entry : nullptr;
    }
    const Entry* Find(int index) const { return const_cast<ResourceCache*>(this)->Find(index); }

    std::vector<Entry> entries;
};

} // namespace ControlLibrary
