// Factory_impl: the thin facade of the visual objects' factory over its parts.
// SPDX-License-Identifier: MIT
//
// Rules of the factory (beside those of controls/factory.h):
// - Each concern is a part with its own state, in its own file:
//     ObjectRegistry   the registry of handles and the object ids
//     DrawList         the draw list, the dirty rectangles, the redraw request
//     InputRouter      input routing, hover, focus, the modal stack, cursor and tooltip
//     ScenePainter     the draw pass and the drawing services
//     ImageFontCaches  the picture and font caches
//     SoundBank        the sounds and the volumes
//   The facade checks the rules at the public entries (game lock, main
//   thread), opens the pass around routing and drawing, and carries out what
//   spans parts: creating and releasing objects.
// - An object released while input is routed, the scene is drawn or a clock
//   pass runs leaves the registry, the draw list, the hit test and its
//   observers at once, and is deleted when that pass ends
//   (common/deferred_deletion.h), so no notification returns into a deleted
//   object.
// - Everything runs with the game lock held; input routing and the draw pass
//   on the main thread, the housekeeping tick on the clock thread.
#pragma once

#include "common/slot_table.h"
#include "controls/factory.h"
#include "controls/internal/dirty_list.h"
#include "controls/internal/draw_list.h"
#include "controls/internal/image_font_caches.h"
#include "controls/internal/input_router.h"
#include "controls/internal/object_registry.h"
#include "controls/internal/scene_painter.h"
#include "controls/internal/sound_bank.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "time/time_system.h"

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
    static constexpr int kMaxVisible = DrawList::kMaxVisible;
    static constexpr int kHousekeepingPeriodMs = 5;
    static constexpr int kDefaultCursorSize = InputRouter::kDefaultCursorSize;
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
    const std::string& GetEmptyText() const override;
    void AddSysKeyboardObserver(KeybdSysMessageObserver* observer) override;
    void RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer) override;
    std::uint16_t GetMusicVolume() const override;
    void SetMusicVolume(std::uint16_t percent) override;
    std::uint16_t GetEffectsVolume() const override;
    void SetEffectsVolume(std::uint16_t percent) override;

    // ---- IFactoryFrontEnd -------------------------------------------------
    void Draw(Lumo::Graphics* g) override;
    const std::vector<VORect>& GetPaintedRects() const override
    {
        return drawList.GetPaintedRects();
    }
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

    // ---- draw list (controls/internal/draw_list.h) ----------------------------------
    bool InsertIntoDrawList(VisibleObject_impl& object) { return drawList.Insert(object); }
    void RemoveFromDrawList(VisibleObject_impl& object) { drawList.Remove(object); }
    [[nodiscard]] bool IsInDrawList(const VisibleObject_impl& object) const
    {
        return drawList.Contains(object);
    }
    [[nodiscard]] int GetVisibleCount() const { return drawList.GetCount(); }
    [[nodiscard]] VisibleObject_impl* GetDrawListEntry(int index) const
    {
        return drawList.GetEntry(index);
    }
    [[nodiscard]] int GetHighestLayerInUse() const { return drawList.GetHighestLayerInUse(); }
    void AddDirtyRect(const VORect& rect) { drawList.AddDirtyRect(rect); }
    void RequestRedraw() { drawList.RequestRedraw(); }
    [[nodiscard]] bool IsFullRedrawMode() const { return drawList.IsFullRedrawMode(); }
    [[nodiscard]] bool IsCoveredOpaquely(const VORect& rect) const
    {
        return drawList.IsCoveredOpaquely(rect);
    }
    void ObjectRelayered(VisibleObject_impl& object) { drawList.Relayer(object); }

    // ---- input (controls/internal/input_router.h) -----------------------------------
    [[nodiscard]] VisibleObject_impl* GetHoveredObject() const { return input.GetHoveredObject(); }
    [[nodiscard]] VisibleObject_impl* GetPressedObject() const { return input.GetPressedObject(); }
    [[nodiscard]] VisibleObject_impl* GetFocusedObject() const { return input.GetFocusedObject(); }
    void SetFocusedObject(VisibleObject_impl& object) { input.SetFocusedObject(object); }
    void ObjectHidden(VisibleObject_impl& object) { input.ObjectHidden(object); }
    void LetGoOf(VisibleObject_impl& object) { input.LetGoOf(object); }
    [[nodiscard]] int PushModalScope();
    void PopModalScope(int token);
    [[nodiscard]] int GetModalDepth() const { return input.GetModalDepth(); }
    void ShowToolTip(IToolTip* toolTip) { input.ShowToolTip(toolTip); }
    [[nodiscard]] IToolTip* GetShownToolTip() const { return input.GetShownToolTip(); }
    void ActivateCursor(ICursor* cursor) { input.ActivateCursor(cursor); }
    [[nodiscard]] ICursor* GetActiveCursor() const { return input.GetActiveCursor(); }
    [[nodiscard]] bool IsSystemCursorShown() const { return input.IsSystemCursorShown(); }

    // ---- drawing services (controls/internal/scene_painter.h) -----------------------
    void FillRect(const VORect& rect, const VOColor& color) { painter.FillRect(rect, color); }
    void DrawRect(const VORect& rect, const VOColor& color) { painter.DrawRect(rect, color); }
    void DrawLine(const VOPoint& from, const VOPoint& to, const VOColor& color)
    {
        painter.DrawLine(from, to, color);
    }
    bool DrawImage(int index, const VORect& source, const VORect& destination)
    {
        return painter.DrawImage(index, source, destination);
    }
    [[nodiscard]] bool ImageCoversOpaquely(int index, const VORect& source,
                                           const VORect& destination, const VORect& area) const
    {
        return painter.ImageCoversOpaquely(index, source, destination, area);
    }
    bool DrawImageRotated(int index, const VORect& source, const VOPoint& destination,
                          const VOPoint& offset, double angle, const VOPoint& centre)
    {
        return painter.DrawImageRotated(index, source, destination, offset, angle, centre);
    }
    void DrawText(std::string_view text, int fontIndex, const VOPoint& at, int horizontal,
                  int vertical, const VOColor& color)
    {
        painter.DrawText(text, fontIndex, at, horizontal, vertical, color);
    }
    [[nodiscard]] int GetTextWidth(int fontIndex, std::string_view text) const
    {
        return painter.GetTextWidth(fontIndex, text);
    }
    [[nodiscard]] int GetFontHeight(int fontIndex) const
    {
        return painter.GetFontHeight(fontIndex);
    }
    void DrawClippedToDirtyRects(VisibleObject_impl& object, const DirtyList& dirty)
    {
        painter.DrawClippedToDirtyRects(object, dirty);
    }
    [[nodiscard]] Lumo::Graphics* GetGraphics() const { return painter.GetGraphics(); }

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

    // Declared first: every part below may reach the application.
    std::unique_ptr<IAppServices> services;
    TimeLibrary::ITimeObject* housekeeping = nullptr;
    ObjectRegistry registry;
    DrawList drawList;
    ImageFontCaches caches;
    InputRouter input;
    ScenePainter painter;
    // Declared after the services it plays through, so it goes first.
    SoundBank soundBank;
};

// The factory as the kinds see it; null when there is none.
Factory_impl* GetFactoryImpl();

} // namespace ControlLibrary
