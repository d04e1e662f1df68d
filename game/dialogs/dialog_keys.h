// The keys of the game's dialogs and screens: one router that gives each key press to at most one
// of them. SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Dialogs and screens that take keys register a target here; the router is
//   the one system keyboard observer the factory calls for them. A key press
//   is offered to the targets topmost first (highest layer) and stops at the
//   first that acts, so one press never both closes a dialog and acts on what
//   lies beneath it.
// - A target acts only as a click could: its dialog (or screen) is visible,
//   no modal dialog covers it, and the button the key stands for is visible
//   and enabled.
// - Only a fresh press is routed: the keyboard's auto-repeat (more key downs
//   while the key is held) acts on no target, so a held Enter never runs on
//   through the dialogs its first press opens.
// - Targets are not owned. A target removes itself before it is destroyed;
//   one removed while a press is being routed is not asked any more.
// - Main thread, game lock held (keys arrive from the factory's input routing;
//   registering happens when dialogs are built and destroyed).
#pragma once

#include "controls/observers.h"

#include <bitset>
#include <utility>
#include <vector>

namespace Gamespace
{

// Virtual-key codes the dialogs use.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyP = 80;

class IDialogKeyTarget
{
  public:
    virtual ~IDialogKeyTarget() = default;
    // Acts on the key when it may, exactly as a click on the button the key
    // stands for could; returns whether it acted.
    virtual bool TakeKey(int keyCode) = 0;
    // Targets on higher layers are asked first.
    virtual int GetKeyLayer() const = 0;
};

class DialogKeys final : public ControlLibrary::KeybdSysMessageObserver
{
  public:
    // The router is registered with the current factory while it has
    // targets, and removed from it with the last one. Adding a target twice
    // keeps one entry.
    void Add(IDialogKeyTarget* target);
    void Remove(IDialogKeyTarget* target);

    // Offers the key to the targets, topmost first; returns whether one acted.
    bool Route(int keyCode);

    void OnSysKeyDown(int keyCode) override;
    void OnSysKeyUp(int keyCode) override;
    bool IsActive() override;

  private:
    bool IsRegistered(const IDialogKeyTarget* target) const;

    std::vector<IDialogKeyTarget*> targets;
    // Reused for every press, so routing allocates nothing once it has grown.
    std::vector<std::pair<int, IDialogKeyTarget*>> order;
    // Keys pressed and not yet released: a key down for one of them is a repeat.
    static constexpr int kKeyCodes = 256;
    std::bitset<kKeyCodes> heldKeys;
};

// The process-wide router.
DialogKeys& GetDialogKeys();

} // namespace Gamespace
