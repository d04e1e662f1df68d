// Factory_impl: life, registry, creation and release, caches, sounds, the draw list and the draw
// pass. SPDX-License-Identifier: MIT
#include "controls/internal/factory_impl.h"

#include "common/deferred_deletion.h"
#include "common/game_lock.h"
#include "controls/app_services.h"
#include "controls/button_vo.h"
#include "controls/check_box_vo.h"
#include "controls/dialog_vo.h"
#include "controls/edit_box_vo.h"
#include "controls/image_vo.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/cursor_impl.h"
#include "controls/internal/font_impl.h"
#include "controls/internal/tool_tip_impl.h"
#include "controls/internal/visible_object_impl.h"
#include "controls/internal/vo_kinds.h"
#include "controls/link_vo.h"
#include "controls/rect_vo.h"
#include "controls/string_vo.h"
#include "controls/text_box_vo.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace ControlLibrary
{

namespace
{

std::atomic<Factory_impl*> theFactory{nullptr};

constexpr std::size_t kMaxSettingText = 1023;

Lumo::Color ToColor(const VOColor& color)
{
    return Lumo::Color(color.red, color.green, color.blue, 255);
}

Lumo::Rect ToRect(const VORect& rect)
{
    return Lumo::Rect(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

// ---- module functions --------------------------------------------------------

IFactory* CreateFactory(Lumo::LumoAppBase* application)
{
    std::unique_ptr<IAppServices> services = MakeAppServices(application);
    if (services == nullptr)
    {
        return nullptr;
    }
    return CreateFactory(std::move(services));
}

IFactory* CreateFactory(std::unique_ptr<IAppServices> services)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (services == nullptr)
    {
        return nullptr;
    }
    if (Factory_impl* existing = theFactory.load())
    {
        return existing;
    }
    std::unique_ptr<Factory_impl> factory(new (std::nothrow) Factory_impl(std::move(services)));
    if (factory == nullptr)
    {
        return nullptr;
    }
    theFactory.store(factory.get());
    if (!factory->Start())
    {
        theFactory.store(nullptr);
        return nullptr;
    }
    return factory.release();
}

IFactory* GetFactory()
{
    return theFactory.load();
}

IFactoryFrontEnd* GetFactoryFrontEnd()
{
    return theFactory.load();
}

Factory_impl* GetFactoryImpl()
{
    return theFactory.load();
}

void DestroyFactory()
{
    ZADI_REQUIRE_GAME_LOCK();
    Factory_impl* factory = theFactory.load();
    if (factory == nullptr)
    {
        return;
    }
    delete factory;
    theFactory.store(nullptr);
}

// ---- life ----------------------------------------------------------------------

Factory_impl::Factory_impl(std::unique_ptr<IAppServices> appServices)
    : services(std::move(appServices)),
      drawList(std::make_unique<std::array<VisibleObject_impl*, kMaxObjects>>()), caches(*services),
      soundBank(*services)
{
    drawList->fill(nullptr);
    dirtyList.SetScreenSize(services->GetScreenSize());
    paintedRects.reserve(64);
    modalStack.reserve(8);
}

bool Factory_impl::Start()
{
    TimeLibrary::ITimeSystem* timeSystem = TimeLibrary::GetTimeSystem();
    if (timeSystem == nullptr)
    {
        return false;
    }
    housekeeping = timeSystem->CreateTimeObject(this, kHousekeepingPeriodMs, kHousekeepingPeriodMs);
    if (housekeeping == nullptr)
    {
        return false;
    }
    housekeeping->SetEndless(true);
    if (!housekeeping->Start(false, 0))
    {
        timeSystem->ReleaseTimeObject(housekeeping);
        housekeeping = nullptr;
        return false;
    }
    return true;
}

Factory_impl::~Factory_impl()
{
    if (housekeeping != nullptr)
    {
        if (TimeLibrary::ITimeSystem* timeSystem = TimeLibrary::GetTimeSystem())
        {
            timeSystem->ReleaseTimeObject(housekeeping);
        }
        housekeeping = nullptr;
    }
    // Open modal scopes hold objects about to go: they are closed without
    // touching them.
    modalStack.clear();
    // Objects the game left behind go now, while everything they give back
    // still exists: a kind's release returns fonts, sounds and pictures here.
    for (int index = registry.FirstIndex(); index < registry.EndIndex(); ++index)
    {
        if (IBridgeToVO* handle = registry.At(index))
        {
            DeleteHandle(handle);
        }
    }
    ShowToolTip(nullptr);
    if (activeCursor != nullptr)
    {
        activeCursor->Release();
        activeCursor = nullptr;
    }
    if (defaultCursor != nullptr)
    {
        defaultCursor->Release();
        defaultCursor = nullptr;
    }
    // Sounds still held by the game stay valid but silent once the sound
    // bank goes, after this.
    caches.Clear();
}

// ---- handles ---------------------------------------------------------------------

IFont* Factory_impl::CreateFont()
{
    ZADI_REQUIRE_GAME_LOCK();
    return new (std::nothrow) Font_impl(*this);
}

void Factory_impl::ReleaseFont(IFont* font)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (font != nullptr)
    {
        font->Release();
    }
}

IToolTip* Factory_impl::CreateToolTip()
{
    ZADI_REQUIRE_GAME_LOCK();
    return new (std::nothrow) ToolTip_impl(*this);
}

void Factory_impl::ReleaseToolTip(IToolTip* toolTip)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (toolTip != nullptr)
    {
        toolTip->Release();
    }
}

ICursor* Factory_impl::CreateCursor()
{
    ZADI_REQUIRE_GAME_LOCK();
    return new (std::nothrow) Cursor_impl(*this);
}

void Factory_impl::ReleaseCursor(ICursor* cursor)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (cursor != nullptr)
    {
        cursor->Release();
    }
}

ISound* Factory_impl::CreateSound(bool isEffect)
{
    ZADI_REQUIRE_GAME_LOCK();
    return soundBank.CreateSound(isEffect);
}

void Factory_impl::ReleaseSound(ISound* sound)
{
    ZADI_REQUIRE_GAME_LOCK();
    soundBank.ReleaseSound(sound);
}

std::uint16_t Factory_impl::GetMusicVolume() const
{
    return soundBank.GetMusicVolume();
}

void Factory_impl::SetMusicVolume(std::uint16_t percent)
{
    ZADI_REQUIRE_GAME_LOCK();
    soundBank.SetMusicVolume(percent);
}

std::uint16_t Factory_impl::GetEffectsVolume() const
{
    return soundBank.GetEffectsVolume();
}

void Factory_impl::SetEffectsVolume(std::uint16_t percent)
{
    ZADI_REQUIRE_GAME_LOCK();
    soundBank.SetEffectsVolume(percent);
}

// ---- objects ------------------------------------------------------------------------

IBridgeToVO* Factory_impl::Register(std::unique_ptr<IBridgeToVO> handle)
{
    return registry.Register(std::move(handle));
}

template <typename Interface>
Interface* Factory_impl::MakeObject(std::unique_ptr<IBridgeToVO> handle)
{
    IBridgeToVO* registered = Register(std::move(handle));
    if (registered == nullptr)
    {
        return nullptr;
    }
    return dynamic_cast<Interface*>(registered->GetVisibleObject());
}

namespace
{

// Runs a kind's maker with a fresh id; an exhausted pool or a failed
// allocation gives none.
template <typename Maker>
std::unique_ptr<IBridgeToVO> MakeWithNewId(Factory_impl& factory, Maker&& maker)
{
    const int id = factory.AllocateObjectId();
    if (id < 0)
    {
        return nullptr;
    }
    try
    {
        return maker(factory, id);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace

#define ZADI_CREATE_KIND(Interface, Maker)                                                         \
    ZADI_REQUIRE_GAME_LOCK();                                                                      \
    return MakeObject<Interface>(MakeWithNewId(*this, Maker))

IRectVO* Factory_impl::CreateRectVO()
{
    ZADI_CREATE_KIND(IRectVO, MakeRectVO);
}
IImageVO* Factory_impl::CreateImageVO()
{
    ZADI_CREATE_KIND(IImageVO, MakeImageVO);
}
IStringVO* Factory_impl::CreateStringVO()
{
    ZADI_CREATE_KIND(IStringVO, MakeStringVO);
}
ILinkVO* Factory_impl::CreateLinkVO()
{
    ZADI_CREATE_KIND(ILinkVO, MakeLinkVO);
}
IButtonVO* Factory_impl::CreateButtonVO()
{
    ZADI_CREATE_KIND(IButtonVO, MakeButtonVO);
}
ICheckBoxVO* Factory_impl::CreateCheckBoxVO()
{
    ZADI_CREATE_KIND(ICheckBoxVO, MakeCheckBoxVO);
}
IEditBoxVO* Factory_impl::CreateEditBoxVO()
{
    ZADI_CREATE_KIND(IEditBoxVO, MakeEditBoxVO);
}
ITextBoxVO* Factory_impl::CreateTextBoxVO()
{
    ZADI_CREATE_KIND(ITextBoxVO, MakeTextBoxVO);
}
IDialogVO* Factory_impl::CreateDialogVO()
{
    ZADI_CREATE_KIND(IDialogVO, MakeDialogVO);
}

#undef ZADI_CREATE_KIND

void Factory_impl::ReleaseGivenVO(IVisibleObject* object)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (IBridgeToVO* handle = FindHandle(object))
    {
        ReleaseHandle(handle);
    }
}

void Factory_impl::ReleaseHandle(IBridgeToVO* handle)
{
    handle->DropHandleRef();
    if (handle->GetHandleCount() > 0)
    {
        return;
    }
    DeleteHandle(handle);
}

void Factory_impl::DeleteHandle(IBridgeToVO* handle)
{
    VisibleObject_impl& object = handle->GetImpl();
    IVisibleObject* face = handle->GetVisibleObject();
    // Children keep no link to a parent that is gone; found while the
    // parent still holds its slot.
    if (VisibleObject_impl* parent = FindImpl(object.GetParent()))
    {
        parent->AddChildLinks(-1);
    }
    object.Released();
    registry.Unregister(*handle);
    {
        std::scoped_lock lock(factoryLock);
        if (IsInDrawList(object))
        {
            // Its area is repainted without it.
            object.MarkDirty();
            object.CollectDirtyRects(dirtyList);
            RemoveFromDrawList(object);
            RequestRedraw();
        }
    }
    LetGoOf(object);
    if (focused == &object)
    {
        focused = nullptr;
    }
    for (int index = registry.FirstIndex();
         index < registry.EndIndex() && object.GetChildLinks() > 0; ++index)
    {
        IBridgeToVO* other = registry.At(index);
        if (other == nullptr)
        {
            continue;
        }
        VisibleObject_impl& otherObject = other->GetImpl();
        if (otherObject.GetParent() == face)
        {
            otherObject.ParentGone();
            object.AddChildLinks(-1);
        }
    }
    CommonLibrary::DeleteAfterPass(handle);
}

// ---- draw list ----------------------------------------------------------------------------

bool Factory_impl::IsInDrawList(const VisibleObject_impl& object) const
{
    return object.IsListed();
}

bool Factory_impl::InsertIntoDrawList(VisibleObject_impl& object)
{
    std::scoped_lock lock(factoryLock);
    if (visibleCount >= kMaxVisible || IsInDrawList(object))
    {
        return false;
    }
    const int layer = object.GetEffectiveLayer();
    // After every entry at or below its layer: the one shown last is on top.
    int place = visibleCount;
    while (place > 0 &&
           (*drawList)[static_cast<std::size_t>(place - 1)]->GetEffectiveLayer() > layer)
    {
        --place;
    }
    auto& list = *drawList;
    for (int i = visibleCount; i > place; --i)
    {
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
    }
    list[static_cast<std::size_t>(place)] = &object;
    ++visibleCount;
    object.SetListed(true);
    object.MarkDirty();
    return true;
}

void Factory_impl::RemoveFromDrawList(VisibleObject_impl& object)
{
    std::scoped_lock lock(factoryLock);
    if (!object.IsListed())
    {
        return;
    }
    object.SetListed(false);
    auto& list = *drawList;
    // Searched from the top: objects come and go mostly up there.
    for (int i = visibleCount - 1; i >= 0; --i)
    {
        if (list[static_cast<std::size_t>(i)] != &object)
        {
            continue;
        }
        for (int j = i; j + 1 < visibleCount; ++j)
        {
            list[static_cast<std::size_t>(j)] = list[static_cast<std::size_t>(j + 1)];
        }
        --visibleCount;
        list[static_cast<std::size_t>(visibleCount)] = nullptr;
        return;
    }
}

VisibleObject_impl* Factory_impl::GetDrawListEntry(int index) const
{
    if (index < 0 || index >= visibleCount)
    {
        return nullptr;
    }
    return (*drawList)[static_cast<std::size_t>(index)];
}

int Factory_impl::GetHighestLayerInUse() const
{
    int highest = 0;
    for (int i = 0; i < visibleCount; ++i)
    {
        highest = std::max(highest, (*drawList)[static_cast<std::size_t>(i)]->GetEffectiveLayer());
    }
    return highest;
}

void Factory_impl::ObjectRelayered(VisibleObject_impl& object)
{
    std::scoped_lock lock(factoryLock);
    if (!IsInDrawList(object))
    {
        return;
    }
    // What lay over it may now lie under it: its area is repainted.
    object.MarkDirty();
    object.CollectDirtyRects(dirtyList);
    RemoveFromDrawList(object);
    RequestRedraw();
    InsertIntoDrawList(object);
}

// ---- dirty rects and the redraw request ---------------------------------------------------

void Factory_impl::AddDirtyRect(const VORect& rect)
{
    std::scoped_lock lock(factoryLock);
    dirtyList.Add(rect);
    RequestRedraw();
}

bool Factory_impl::TakeRedrawRequest()
{
    ZADI_REQUIRE_GAME_LOCK();
    return redrawRequest.exchange(false, std::memory_order_relaxed);
}

void Factory_impl::SetRedrawEverything()
{
    ZADI_REQUIRE_GAME_LOCK();
    fullRedrawMode = true;
    RequestRedraw();
}

void Factory_impl::InvalidateScreen()
{
    ZADI_REQUIRE_GAME_LOCK();
    const VOSize screen = dirtyList.GetScreenSize();
    AddDirtyRect(VORect(0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)));
}

void Factory_impl::OnTimeObjectTick(int id)
{
    (void)id;
    if (redrawRequest.load(std::memory_order_relaxed))
    {
        return;
    }
    std::scoped_lock lock(factoryLock);
    for (int i = 0; i < visibleCount; ++i)
    {
        const VisibleObject_impl* object = (*drawList)[static_cast<std::size_t>(i)];
        if (object->IsDirty() || object->IsAlwaysRedraw())
        {
            RequestRedraw();
            return;
        }
    }
}

// ---- the draw pass --------------------------------------------------------------------------

void Factory_impl::Draw(Lumo::Graphics* g)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    if (g == nullptr)
    {
        return;
    }
    CommonLibrary::PassScope pass;
    std::scoped_lock lock(factoryLock);
    ApplySystemCursor();
    graphics = g;
    g->PushState();
    g->SetColorizeImages(false);
    g->SetDrawMode(Lumo::DrawMode::Normal);
    paintedRects.clear();
    if (const Lumo::Image* screen = g->GetDestImage(); screen != nullptr)
    {
        dirtyList.SetScreenSize(VOSize(static_cast<std::uint32_t>(screen->GetWidth()),
                                       static_cast<std::uint32_t>(screen->GetHeight())));
    }
    const VOSize screenSize = dirtyList.GetScreenSize();
    const VORect screenRect(0, 0, static_cast<int>(screenSize.width),
                            static_cast<int>(screenSize.height));
    auto& list = *drawList;

    // Every object hands in what it changed, in both modes, so no stale
    // record of an old place survives into the next frame.
    for (int i = 0; i < visibleCount; ++i)
    {
        list[static_cast<std::size_t>(i)]->CollectDirtyRects(dirtyList);
    }
    const VORect cursorRect = CursorRect();
    const VORect toolTipRect = ToolTipRect();
    bool drawOverlays = true;
    if (fullRedrawMode)
    {
        FillRect(screenRect, VOColor(0, 0, 0));
        for (int i = 0; i < visibleCount; ++i)
        {
            VisibleObject_impl* object = list[static_cast<std::size_t>(i)];
            object->DrawWhole();
            object->ClearDirty();
        }
        paintedRects.push_back(screenRect);
    }
    else
    {
        // The drawn cursor and tooltip sit on top of the scene: where they
        // were is repainted, and where they are is repainted whole when they
        // moved or anything under them changed, so they never blend twice.
        const bool overlaysMoved = cursorRect != lastCursorRect || toolTipRect != lastToolTipRect;
        if (overlaysMoved)
        {
            dirtyList.Add(lastCursorRect);
            dirtyList.Add(lastToolTipRect);
        }
        if (overlaysMoved || dirtyList.Intersects(cursorRect))
        {
            dirtyList.Add(cursorRect);
        }
        if (overlaysMoved || dirtyList.Intersects(toolTipRect))
        {
            dirtyList.Add(toolTipRect);
        }
        dirtyList.Normalize();
        for (const VORect& rect : dirtyList)
        {
            // Under an opaque picture nothing of the old frame can show
            // through, so the black ground is laid only where none covers
            // the rect; on a stage the sea behind everything covers it all.
            if (!IsCoveredOpaquely(rect))
            {
                FillRect(rect, VOColor(0, 0, 0));
            }
        }
        for (int i = 0; i < visibleCount; ++i)
        {
            VisibleObject_impl* object = list[static_cast<std::size_t>(i)];
            object->DrawDirtyParts(dirtyList);
            object->ClearDirty();
        }
        paintedRects.assign(dirtyList.begin(), dirtyList.end());
        drawOverlays =
            overlaysMoved || dirtyList.Intersects(cursorRect) || dirtyList.Intersects(toolTipRect);
    }
    dirtyList.Clear();
    if (drawOverlays)
    {
        DrawCursorAndToolTip();
    }
    lastCursorRect = cursorRect;
    lastToolTipRect = toolTipRect;
    g->PopState();
    graphics = nullptr;
}

bool Factory_impl::IsCoveredOpaquely(const VORect& rect) const
{
    const auto& list = *drawList;
    return std::any_of(list.begin(), list.begin() + visibleCount,
                       [&rect](const VisibleObject_impl* object)
                       { return object->CoversOpaquely(rect); });
}

void Factory_impl::DrawClippedToDirtyRects(VisibleObject_impl& object, const DirtyList& dirty)
{
    const VORect bounds = object.GetDrawnBounds();
    for (const VORect& rect : dirty)
    {
        const VORect part = IntersectRects(rect, bounds);
        if (part.IsEmpty())
        {
            continue;
        }
        graphics->PushState();
        graphics->ClipRect(ToRect(part));
        object.DrawWhole();
        graphics->PopState();
    }
}

// ---- drawing services ---------------------------------------------------------------------------

void Factory_impl::FillRect(const VORect& rect, const VOColor& color)
{
    if (graphics == nullptr)
    {
        return;
    }
    graphics->SetColor(ToColor(color));
    graphics->FillRect(ToRect(rect));
}

void Factory_impl::DrawRect(const VORect& rect, const VOColor& color)
{
    if (graphics == nullptr)
    {
        return;
    }
    graphics->SetColor(ToColor(color));
    graphics->DrawRect(ToRect(rect));
}

void Factory_impl::DrawLine(const VOPoint& from, const VOPoint& to, const VOColor& color)
{
    if (graphics == nullptr)
    {
        return;
    }
    graphics->SetColor(ToColor(color));
    graphics->DrawLine(from.x, from.y, to.x, to.y);
}

namespace
{

// Where a plain picture draw takes its pixels from and puts them.
struct ImagePlacement
{
    Lumo::Rect from;
    Lumo::Rect to;
};

ImagePlacement PlaceImage(const Lumo::Image& image, const VORect& source, const VORect& destination)
{
    ImagePlacement placement{ToRect(source), ToRect(destination)};
    if (placement.from.width == 0 || placement.from.height == 0)
    {
        placement.from = Lumo::Rect(0, 0, image.GetWidth(), image.GetHeight());
    }
    if (placement.to.width == 0 || placement.to.height == 0)
    {
        placement.to.width = placement.from.width;
        placement.to.height = placement.from.height;
    }
    return placement;
}

} // namespace

bool Factory_impl::DrawImage(int index, const VORect& source, const VORect& destination)
{
    Lumo::Image* image = caches.GetImage(index);
    if (image == nullptr)
    {
        return false;
    }
    if (graphics == nullptr)
    {
        return true;
    }
    const auto [from, to] = PlaceImage(*image, source, destination);
    if (to.width == from.width && to.height == from.height)
    {
        graphics->DrawImage(image, to.x, to.y, from);
    }
    else
    {
        graphics->DrawImageStretched(image, to, from);
    }
    return true;
}

bool Factory_impl::ImageCoversOpaquely(int index, const VORect& source, const VORect& destination,
                                       const VORect& area) const
{
    auto* picture = dynamic_cast<Lumo::MemoryImage*>(caches.GetImage(index));
    if (picture == nullptr || picture->HasTransparency() || picture->HasPartialAlpha())
    {
        return false;
    }
    const auto [from, to] = PlaceImage(*picture, source, destination);
    // A source reaching past the picture leaves part of the destination unpainted.
    const Lumo::Rect whole(0, 0, picture->GetWidth(), picture->GetHeight());
    if (from.Intersection(whole) != from)
    {
        return false;
    }
    const VORect painted(to.x, to.y, to.width, to.height);
    return IntersectRects(painted, area) == area;
}

bool Factory_impl::DrawImageRotated(int index, const VORect& source, const VOPoint& destination,
                                    const VOPoint& offset, double angle, const VOPoint& centre)
{
    Lumo::Image* image = caches.GetImage(index);
    if (image == nullptr)
    {
        return false;
    }
    if (graphics == nullptr)
    {
        return true;
    }
    Lumo::Rect from = ToRect(source);
    if (from.width == 0 || from.height == 0)
    {
        from = Lumo::Rect(0, 0, image->GetWidth(), image->GetHeight());
    }
    graphics->DrawImageRotated(image, destination.x + offset.x, destination.y + offset.y, angle,
                               centre.x, centre.y, from);
    return true;
}

void Factory_impl::DrawText(std::string_view text, int fontIndex, const VOPoint& at, int horizontal,
                            int vertical, const VOColor& color)
{
    Lumo::Font* font = caches.GetFont(fontIndex);
    if (text.empty() || font == nullptr || graphics == nullptr)
    {
        return;
    }
    int x = at.x;
    int y = at.y;
    const int width = font->StringWidth(text);
    const int height = font->GetHeight();
    if (horizontal == 1)
    {
        x -= width / 2;
    }
    else if (horizontal == 2)
    {
        x -= width;
    }
    if (vertical == 1)
    {
        y -= height / 2;
    }
    else if (vertical == 2)
    {
        y -= height;
    }
    graphics->SetColor(ToColor(color));
    graphics->SetFont(font);
    // The pen sits on the baseline: the text box's top is one ascent above it.
    graphics->DrawString(text, x, y + font->GetAscent());
}

int Factory_impl::GetTextWidth(int fontIndex, std::string_view text) const
{
    Lumo::Font* font = caches.GetFont(fontIndex);
    return font != nullptr ? font->StringWidth(text) : 0;
}

int Factory_impl::GetFontHeight(int fontIndex) const
{
    Lumo::Font* font = caches.GetFont(fontIndex);
    return font != nullptr ? font->GetHeight() : 0;
}

// ---- caches ------------------------------------------------------------------------------------

int Factory_impl::LoadImage(const std::string& fileName)
{
    ZADI_REQUIRE_GAME_LOCK();
    return caches.LoadImage(fileName);
}

int Factory_impl::LoadFontEntry(const std::string& descriptorName)
{
    ZADI_REQUIRE_GAME_LOCK();
    return caches.LoadFont(descriptorName);
}

// ---- application services
// ----------------------------------------------------------------------------

bool Factory_impl::AddPackage(const std::string& fileName)
{
    return services->AddPackage(fileName);
}

const std::string& Factory_impl::GetEmptyText() const
{
    static const std::string empty;
    return empty;
}

void Factory_impl::ToggleFullScreen()
{
    ZADI_REQUIRE_MAIN_THREAD();
    services->ToggleFullScreen();
}

bool Factory_impl::SetFullScreenMode(bool fullScreen)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return services->SetFullScreenMode(fullScreen);
}

bool Factory_impl::IsFullScreen() const
{
    ZADI_REQUIRE_MAIN_THREAD();
    return services->IsFullScreen();
}

bool Factory_impl::ReadRegistryText(const std::string& name, std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    std::string value;
    if (!services->ReadSettingText(name, value))
    {
        return false;
    }
    if (value.size() > kMaxSettingText)
    {
        value.resize(kMaxSettingText);
    }
    text = std::move(value);
    return true;
}

bool Factory_impl::WriteRegistryText(const std::string& name, const std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return services->WriteSettingText(name, text);
}

} // namespace ControlLibrary
