// Factory_impl: the scene's registry, draw list, caches, input routing and drawing services,
// over the sound bank. SPDX-License-Identifier: MIT
//
// Rules of the factory (beside those of controls/factory.h):
// - The registry is a slot table (common/slot_table.h) of every live handle
//   (at most kMaxObjects); each handle knows its slot, so finding it and
//   giving it back are O(1). Its address is checked against the table only
//   in builds with assertions.
// - The draw list holds the shown objects bottom first, sorted by effective
//   layer; among equal layers the one shown or re-layered last is on top. It
//   is a fixed array: the draw pass, the hit test and the housekeeping scan
//   walk it without allocating. It changes only under the factory lock.
// - An object released while input is routed, the scene is drawn or a clock
//   pass runs leaves the registry, the draw list, the hit test and its
//   observers at once, and is deleted when that pass ends
//   (common/deferred_deletion.h), so no notification returns into a deleted
//   object.
// - A modal scope remembers the slots of what it disabled and holds no
//   reference: an object released under it goes at once, and closing the
//   scope skips it.
// - The hovered, pressed and focused objects, the shown tooltip and the
//   active cursor never dangle: hiding or releasing an object lets go of it,
//   and the tooltip and cursor on screen hold references.
// - Everything runs with the game lock held; input routing and the draw pass
//   on the main thread, the housekeeping tick on the clock thread.
#pragma once

#include "common/slot_table.h"
#include "controls/factory.h"
#include "controls/internal/dirty_list.h"
#include "controls/internal/image_font_caches.h"
#include "controls/internal/object_registry.h"
#include "controls/internal/observer_list.h"
#include "controls/internal/sound_bank.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "time/time_system.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{
class Graphics;
} // namespace Lumo

namespace ControlLibrary
{

class IAppServices;
class IBridgeToVO;
class VisibleObject_impl;

class Factory_impl : public IFactory,
                     public IFactoryFrontEnd,
                     public TimeLibrary::TimeObjectMessageObserver
{
  public:
    static constexpr int kMaxObjects = ObjectRegistry::kMaxObjects;
    static constexpr int kMaxVisible = kMaxObjects - 1;
    static constexpr int kHousekeepingPeriodMs = 5;
    // Where the tooltip goes without a drawn cursor, and a cursor's size when its picture has none.
    static constexpr int kDefaultCursorSize = 16;
    // A modal dialog lies this many layers above the highest one in use.
    static constexpr int kDialogLayerGap = 100;

    explicit Factory_impl(std::unique_ptr<IAppServices> services);
    ~Factory_impl() override;
    Factory_impl(const Factory_impl&) = delete;
    Factory_impl& operator=(const Factory_impl&) = delete;

    // Creates and starts the housekeeping timer. False when no time system
    // or time object is available (the factory is then unusable).
    [[nodiscard]] bool Start();

    // ---- IFactory -------------------------------------------------------
    IFont* CreateFont() override;
    void ReleaseFont(IFont* font) override;
    IToolTip* CreateToolTip() override;
    void ReleaseToolTip(IToolTip* toolTip) override;
    ICursor* CreateCursor() override;
    void ReleaseCursor(ICursor* cursor) override;
    ISound* CreateSound(bool isEffect) override;
    void ReleaseSound(ISound* sound) override;
    IRectVO* CreateRectVO() override;
    IImageVO* CreateImageVO() override;
    IStringVO* CreateStringVO() override;
    ILinkVO* CreateLinkVO() override;
    IButtonVO* CreateButtonVO() override;
    ICheckBoxVO* CreateCheckBoxVO() override;
    IEditBoxVO* CreateEditBoxVO() override;
    ITextBoxVO* CreateTextBoxVO() override;
    IDialogVO* CreateDialogVO() override;
    void SetDefaultCursor(ICursor* cursor) override;
    [[nodiscard]] bool AddPackage(const std::string& fileName) override;
    const std::string& GetEmptyText() const override;
    void ToggleFullScreen() override;
    void AddSysKeyboardObserver(KeybdSysMessageObserver* observer) override;
    void RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer) override;
    std::uint16_t GetMusicVolume() const override;
    void SetMusicVolume(std::uint16_t percent) override;
    std::uint16_t GetEffectsVolume() const override;
    void SetEffectsVolume(std::uint16_t percent) override;
    [[nodiscard]] bool ReadRegistryText(const std::string& name, std::string& text) override;
    bool WriteRegistryText(const std::string& name, const std::string& text) override;
    bool SetFullScreenMode(bool fullScreen) override;
    bool IsFullScreen() const override;

    // ---- IFactoryFrontEnd -------------------------------------------------
    void Draw(Lumo::Graphics* g) override;
    const std::vector<VORect>& GetPaintedRects() const override { return paintedRects; }
    bool TakeRedrawRequest() override;
    void SetRedrawEverything() override;
    void InvalidateScreen() override;
    void PointerMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void KeyChar(char character) override;
    void KeyDown(int keyCode) override;
    void KeyUp(int keyCode) override;

    // ---- housekeeping (clock thread) -------------------------------------
    void OnTimeObjectTick(int id) override;

    // ---- registry (controls/internal/object_registry.h) --------------------------
    // Registers a handle made with the id from AllocateObjectId; returns it,
    // or null (the handle deleted) when the registry is full.
    IBridgeToVO* Register(std::unique_ptr<IBridgeToVO> handle);
    [[nodiscard]] int AllocateObjectId() { return registry.AllocateObjectId(); }
    [[nodiscard]] IBridgeToVO* FindHandle(const IVisibleObject* object) const
    {
        return registry.FindHandle(object);
    }
    [[nodiscard]] VisibleObject_impl* FindImpl(const IVisibleObject* object) const
    {
        return registry.FindImpl(object);
    }
    [[nodiscard]] IBridgeToVO* FindHandle(CommonLibrary::SlotId slot) const
    {
        return registry.FindHandle(slot);
    }
    [[nodiscard]] IBridgeToVO* FindHandleById(int id) const { return registry.FindHandleById(id); }
    [[nodiscard]] int GetObjectCount() const { return registry.GetObjectCount(); }

    // ---- draw list --------------------------------------------------------
    // False (the object is simply not drawn) when it is listed already or
    // the list is full.
    bool InsertIntoDrawList(VisibleObject_impl& object);
    void RemoveFromDrawList(VisibleObject_impl& object);
    [[nodiscard]] bool IsInDrawList(const VisibleObject_impl& object) const;
    [[nodiscard]] int GetVisibleCount() const { return visibleCount; }
    // Bottom first; index below GetVisibleCount.
    [[nodiscard]] VisibleObject_impl* GetDrawListEntry(int index) const;
    // The highest effective layer in the draw list; 0 when it is empty.
    [[nodiscard]] int GetHighestLayerInUse() const;
    // The factory lock, for kinds that change the draw list in several steps.
    std::recursive_mutex& GetLock() { return factoryLock; }

    // ---- dirty rects and the redraw request --------------------------------
    void AddDirtyRect(const VORect& rect);
    void RequestRedraw() { redrawRequest.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool IsFullRedrawMode() const { return fullRedrawMode; }
    // The object's repaint in dirty-rectangle mode: DrawWhole once per dirty
    // rect it meets, clipped to that rect.
    void DrawClippedToDirtyRects(VisibleObject_impl& object, const DirtyList& dirty);
    // True when some shown object paints the whole rect opaquely.
    [[nodiscard]] bool IsCoveredOpaquely(const VORect& rect) const;
    // The object's own layer changed: its area is repainted and it goes on
    // top of its new layer.
    void ObjectRelayered(VisibleObject_impl& object);

    // ---- hover, press, focus -------------------------------------------------
    [[nodiscard]] VisibleObject_impl* GetHoveredObject() const { return hovered; }
    [[nodiscard]] VisibleObject_impl* GetPressedObject() const { return pressed; }
    [[nodiscard]] VisibleObject_impl* GetFocusedObject() const { return focused; }
    // The object takes the focus: the previous holder loses it first.
    void SetFocusedObject(VisibleObject_impl& object);
    // The object was hidden: it loses hover (observers hear the leave), its
    // press and its focus; the tooltip and cursor it showed go.
    void ObjectHidden(VisibleObject_impl& object);
    // Forgets the object as hovered and pressed, with the tooltip and cursor it showed.
    void LetGoOf(VisibleObject_impl& object);

    // ---- modal scope ------------------------------------------------------------
    // Disables every enabled, shown, non-exempt object (remembering its slot,
    // holding no reference) and returns the scope's token.
    [[nodiscard]] int PushModalScope();
    // Re-enables the objects of that scope that still live, wherever it sits
    // on the stack; what was released meanwhile is skipped. Unknown tokens
    // are ignored.
    void PopModalScope(int token);
    [[nodiscard]] int GetModalDepth() const { return static_cast<int>(modalStack.size()); }

    // ---- cursor and tooltip --------------------------------------------------
    // Null: the tooltip goes.
    void ShowToolTip(IToolTip* toolTip);
    [[nodiscard]] IToolTip* GetShownToolTip() const { return shownToolTip; }
    // Null: the default cursor, or the system cursor without one.
    void ActivateCursor(ICursor* cursor);
    [[nodiscard]] ICursor* GetActiveCursor() const { return activeCursor; }
    [[nodiscard]] bool IsSystemCursorShown() const { return systemCursorShown; }

    // ---- drawing services (during the draw pass) -------------------------------
    // Opaque, in the frame's Graphics.
    void FillRect(const VORect& rect, const VOColor& color);
    // Outline covering width + 1 by height + 1 pixels.
    void DrawRect(const VORect& rect, const VOColor& color);
    void DrawLine(const VOPoint& from, const VOPoint& to, const VOColor& color);
    // Cached picture: source (0 width or height: the whole picture) stretched
    // into destination (0 width or height: the source size). False when the
    // index names no picture.
    bool DrawImage(int index, const VORect& source, const VORect& destination);
    // True when DrawImage with these rects paints every pixel of `area` with
    // an opaque pixel of the picture.
    [[nodiscard]] bool ImageCoversOpaquely(int index, const VORect& source,
                                           const VORect& destination, const VORect& area) const;
    // Cached picture turned by angle (radians) about centre (relative to the
    // picture), its top-left at destination + offset. False without a picture.
    bool DrawImageRotated(int index, const VORect& source, const VOPoint& destination,
                          const VOPoint& offset, double angle, const VOPoint& centre);
    // Text with a cached font; (x, y) is the top-left of the text box for
    // alignments 0: horizontal 1 centres on x, 2 ends at x; vertical 1 centres
    // on y, 2 ends at y. Nothing for an empty text or no font.
    void DrawText(std::string_view text, int fontIndex, const VOPoint& at, int horizontal,
                  int vertical, const VOColor& color);
    [[nodiscard]] int GetTextWidth(int fontIndex, std::string_view text) const;
    [[nodiscard]] int GetFontHeight(int fontIndex) const;
    // The frame being drawn; null outside the draw pass.
    [[nodiscard]] Lumo::Graphics* GetGraphics() const { return graphics; }

    // ---- caches (controls/internal/image_font_caches.h) -------------------------
    [[nodiscard]] int LoadImage(const std::string& fileName);
    // One use less; sets index to -1.
    void ReleaseImage(int& index) { caches.ReleaseImage(index); }
    void AddImageUse(int index) { caches.AddImageUse(index); }
    [[nodiscard]] const std::string& GetImageName(int index) const
    {
        return caches.GetImageName(index);
    }
    // 0 x 0 without a picture.
    [[nodiscard]] VOSize GetImageSize(int index) const { return caches.GetImageSize(index); }
    [[nodiscard]] Lumo::Image* GetImage(int index) const { return caches.GetImage(index); }
    [[nodiscard]] int GetImageUses(int index) const { return caches.GetImageUses(index); }
    [[nodiscard]] int LoadFontEntry(const std::string& descriptorName);
    void ReleaseFontEntry(int& index) { caches.ReleaseFont(index); }
    [[nodiscard]] Lumo::Font* GetFontEntry(int index) const { return caches.GetFont(index); }

    [[nodiscard]] IAppServices& GetServices() { return *services; }

  protected:
    void ReleaseGivenVO(IVisibleObject* object) override;

  private:
    template <typename Interface> Interface* MakeObject(std::unique_ptr<IBridgeToVO> handle);
    void ReleaseHandle(IBridgeToVO* handle);
    void DeleteHandle(IBridgeToVO* handle);
    VisibleObject_impl* HitTest(int x, int y) const;
    // Leave and enter as the point moved; a hovered object still hit hears
    // the move only when the pointer really moved (not at a press or release).
    void UpdateHover(int x, int y, bool isMove);
    // The focused object while it can take the focus, else none.
    VisibleObject_impl* KeyTarget() const;
    void ApplySystemCursor();
    void DrawCursorAndToolTip();
    VORect CursorRect() const;
    VORect ToolTipRect() const;

    std::unique_ptr<IAppServices> services;
    std::recursive_mutex factoryLock;
    TimeLibrary::ITimeObject* housekeeping = nullptr;

    ObjectRegistry registry;

    std::unique_ptr<std::array<VisibleObject_impl*, kMaxObjects>> drawList;
    int visibleCount = 0;

    ImageFontCaches caches;

    std::atomic<bool> redrawRequest{false};
    bool fullRedrawMode = false;
    DirtyList dirtyList;
    std::vector<VORect> paintedRects;
    Lumo::Graphics* graphics = nullptr;

    IToolTip* shownToolTip = nullptr;
    ICursor* activeCursor = nullptr;
    ICursor* defaultCursor = nullptr;
    bool systemCursorShown = true;
    bool systemCursorWanted = true;
    VORect lastCursorRect;
    VORect lastToolTipRect;

    VisibleObject_impl* hovered = nullptr;
    VisibleObject_impl* pressed = nullptr;
    VisibleObject_impl* focused = nullptr;

    struct ModalScope
    {
        int token = 0;
        std::vector<CommonLibrary::SlotId> disabled;
    };
    std::vector<ModalScope> modalStack;
    int nextModalToken = 1;

    // The mark: active at the last key down.
    ObserverList<KeybdSysMessageObserver> sysObservers;

    // Declared after the services it plays through, so it goes first.
    SoundBank soundBank;
};

// The factory as the kinds see it; null when there is none.
Factory_impl* GetFactoryImpl();

} // namespace ControlLibrary
