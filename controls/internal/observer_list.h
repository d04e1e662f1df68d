// ObserverList: the observers of one kind of notification, which the notifications may change
// while they run. SPDX-License-Identifier: MIT
//
// Rules of the module:
// - An observer is listed once; adding it again keeps the one entry.
// - An observer removed while a notification runs is not told anything more,
//   not even by that notification; its entry is dropped once the outermost
//   notification over the list is over. One added meanwhile is first told by
//   the next notification.
// - Each entry carries a mark of the owner's (the factory notes there who
//   heard a key go down, so that the same observers hear it go up).
// - Not thread-safe: the owner's rules (game lock held) apply. Telling the
//   observers allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ControlLibrary
{

template <class Observer> class ObserverList
{
  public:
    void Add(Observer* observer)
    {
        if (observer != nullptr && !Contains(observer))
        {
            entries.push_back(Entry{observer, false});
        }
    }

    void Remove(Observer* observer)
    {
        for (Entry& entry : entries)
        {
            if (entry.observer == observer)
            {
                entry.observer = nullptr;
            }
        }
        if (telling == 0)
        {
            Compact();
        }
    }

    // Remove for every observer (the object they observe was released).
    void RemoveAll()
    {
        for (Entry& entry : entries)
        {
            entry.observer = nullptr;
        }
        if (telling == 0)
        {
            Compact();
        }
    }

    bool Contains(const Observer* observer) const
    {
        return observer != nullptr &&
               std::any_of(entries.begin(), entries.end(),
                           [observer](const Entry& entry) { return entry.observer == observer; });
    }

    // The first observer still listed; null when none is.
    Observer* First() const
    {
        for (const Entry& entry : entries)
        {
            if (entry.observer != nullptr)
            {
                return entry.observer;
            }
        }
        return nullptr;
    }

    bool IsEmpty() const
    {
        return std::none_of(entries.begin(), entries.end(),
                            [](const Entry& entry) { return entry.observer != nullptr; });
    }

    // Calls call(observer) for each observer listed when it began that is
    // still listed.
    template <class Call> void ForEach(Call&& call)
    {
        Walk([&call](std::size_t, Observer* observer) { call(observer); });
    }

    // Sets each entry's mark to choose(observer).
    template <class Choose> void Mark(Choose&& choose)
    {
        Walk(
            [this, &choose](std::size_t i, Observer* observer)
            {
                // Indexed again: choose may have added an entry and moved the list.
                const bool mark = choose(observer);
                entries[i].mark = mark;
            });
    }

    // ForEach over the marked entries.
    template <class Call> void ForEachMarked(Call&& call)
    {
        Walk(
            [this, &call](std::size_t i, Observer* observer)
            {
                if (entries[i].mark)
                {
                    call(observer);
                }
            });
    }

  private:
    struct Entry
    {
        Observer* observer = nullptr; // null once removed
        bool mark = false;
    };

    template <class Step> void Walk(Step&& step)
    {
        ++telling;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (Observer* observer = entries[i].observer)
            {
                step(i, observer);
            }
        }
        if (--telling == 0)
        {
            Compact();
        }
    }

    void Compact()
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry& entry) { return entry.observer == nullptr; }),
                      entries.end());
    }

    std::vector<Entry> entries;
    int telling = 0;
};

} // namespace ControlLibrary
