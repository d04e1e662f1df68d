// The keys of the game's dialogs and screens: one router that gives each key press to at most one
// of them. SPDX-License-Identifier: MIT
#include "game/dialogs/dialog_keys.h"

#include "common/game_lock.h"
#include "controls/factory.h"

#include <algorithm>

namespace Gamespace
{

void DialogKeys::Add(IDialogKeyTarget* target)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (target == nullptr)
    {
        return;
    }
    // The factory lists the router once, however often it is added; adding
    // it with every target also reaches a factory made after the first.
    if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
    {
        factory->AddSysKeyboardObserver(this);
    }
    if (!IsRegistered(target))
    {
        targets.push_back(target);
    }
}

void DialogKeys::Remove(IDialogKeyTarget* target)
{
    ZADI_REQUIRE_GAME_LOCK();
    std::erase(targets, target);
    if (targets.empty())
    {
        if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
        {
            factory->RemoveSysKeyboardObserver(this);
        }
        // Unregistered, it hears no key come up.
        heldKeys.reset();
    }
}

bool DialogKeys::IsRegistered(const IDialogKeyTarget* target) const
{
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

bool DialogKeys::Route(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Topmost first; among equal layers the target registered first. A few
    // targets at most, so an insertion sort that never allocates will do.
    order.clear();
    for (IDialogKeyTarget* target : targets)
    {
        const int layer = target->GetKeyLayer();
        auto place = order.begin();
        while (place != order.end() && place->first >= layer)
        {
            ++place;
        }
        order.insert(place, {layer, target});
    }
    for (const auto& [layer, target] : order)
    {
        // An earlier target's action may have destroyed a later one.
        if (IsRegistered(target) && target->TakeKey(keyCode))
        {
            return true;
        }
    }
    return false;
}

void DialogKeys::OnSysKeyDown(int keyCode)
{
    const bool known = keyCode >= 0 && keyCode < kKeyCodes;
    if (known && heldKeys.test(static_cast<std::size_t>(keyCode)))
    {
        return; // the keyboard repeating a held key
    }
    if (known)
    {
        heldKeys.set(static_cast<std::size_t>(keyCode));
    }
    (void)Route(keyCode);
}

void DialogKeys::OnSysKeyUp(int keyCode)
{
    if (keyCode >= 0 && keyCode < kKeyCodes)
    {
        heldKeys.reset(static_cast<std::size_t>(keyCode));
    }
}

bool DialogKeys::IsActive()
{
    return !targets.empty();
}

DialogKeys& GetDialogKeys()
{
    static DialogKeys keys;
    return keys;
}

} // namespace Gamespace
