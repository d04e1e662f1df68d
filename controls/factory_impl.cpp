// Factory_impl: the facade's entries, the factory's life, and creating and releasing objects.
// SPDX-License-Identifier: MIT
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

#include <new>

namespace ControlLibrary
{

namespace
{

// The single factory. It is atomic so GetFactory and the other getters can read it from any
// thread, while it is set and cleared under the game lock.
std::atomic<Factory_impl*> theFactory{nullptr};

} // namespace

// ---- module functions --------------------------------------------------------

IFactory* CreateFactory(Lumo::LumoAppBase* application)
{
    // A null from MakeAppServices makes creation fail before anything else is made.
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
    // A second call returns the factory already made; the services passed in are then discarded.
    if (Factory_impl* existing = theFactory.load())
    {
        return existing;
    }
    // nothrow new, so a failed allocation gives null instead of throwing.
    std::unique_ptr<Factory_impl> factory(new (std::nothrow) Factory_impl(std::move(services)));
    if (factory == nullptr)
    {
        return nullptr;
    }
    // The pointer is published before Start, so code run during Start that calls GetFactory finds
    // the factory. If Start fails, the pointer is withdrawn and the unique_ptr deletes the
    // factory.
    theFactory.store(factory.get());
    if (!factory->Start())
    {
        theFactory.store(nullptr);
        return nullptr;
    }
    // From here on the factory is reached through theFactory until DestroyFactory deletes it.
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
    // The factory is deleted while theFactory still points to it. GetFactory therefore keeps
    // returning it during the destructor's releases and returns null only afterwards.
    delete factory;
    theFactory.store(nullptr);
}

// ---- life ----------------------------------------------------------------------

Factory_impl::Factory_impl(std::unique_ptr<IAppServices> appServices)
    : services(std::move(appServices)), drawList(services->GetScreenSize()), caches(*services),
      input(drawList, registry, *services), painter(drawList, input, caches), soundBank(*services)
{
}

// Sets up the housekeeping time object, whose ticks reach OnTimeObjectTick. If any step fails, the
// factory holds no time object and CreateFactory fails.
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
        // A time object that cannot be started is given back, so none is left behind.
        timeSystem->ReleaseTimeObject(housekeeping);
        housekeeping = nullptr;
        return false;
    }
    return true;
}

Factory_impl::~Factory_impl()
{
    // The housekeeping time object is given back first, so no tick runs on a factory being torn
    // down. With no time system left, it is only forgotten.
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
    input.DropModalScopes();
    // Objects the game left behind go now, while everything they give back
    // still exists: a kind's release returns fonts, sounds and pictures here.
    for (int index = registry.FirstIndex(); index < registry.EndIndex(); ++index)
    {
        // Every slot from FirstIndex to EndIndex is visited, and empty slots are skipped.
        // DeleteHandle ignores handle counts, so objects the game still holds are deleted too.
        if (IBridgeToVO* handle = registry.At(index))
        {
            DeleteHandle(handle);
        }
    }
    input.ReleaseOverlays();
    // Sounds still held by the game stay valid but silent once the sound
    // bank goes, after this.
    caches.Clear();
}

// ---- handles ---------------------------------------------------------------------

IFont* Factory_impl::CreateFont()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Each handle Create here gives null instead of throwing when memory runs out.
    return new (std::nothrow) Font_impl(*this);
}

void Factory_impl::ReleaseFont(IFont* font)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (font != nullptr)
    {
        // Release drops one reference; a null pointer is ignored here rather than passed on.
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

void Factory_impl::SetDefaultCursor(ICursor* cursor)
{
    ZADI_REQUIRE_GAME_LOCK();
    input.SetDefaultCursor(cursor);
}

// ---- sounds and volumes ------------------------------------------------------------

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
    // The volume getters assert no lock, unlike the setters.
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

// Registers the handle and returns the object's face cast to the interface the caller asked for.
// The result is null when registration gives no slot.
template <typename Interface>
Interface* Factory_impl::MakeObject(std::unique_ptr<IBridgeToVO> handle)
{
    IBridgeToVO* registered = registry.Register(std::move(handle));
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
    // A negative id means the pool is exhausted; the maker is then not run at all.
    const int id = factory.AllocateObjectId();
    if (id < 0)
    {
        return nullptr;
    }
    // A std::bad_alloc thrown inside the maker becomes a null result, so a failed creation never
    // throws into the game.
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

// Each Create... asserts the game lock, makes the kind with a new id and registers it, returning
// null at the first step that fails.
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
    // An object the registry does not know is ignored.
    if (IBridgeToVO* handle = registry.FindHandle(object))
    {
        ReleaseHandle(handle);
    }
}

void Factory_impl::ReleaseHandle(IBridgeToVO* handle)
{
    // The handle is deleted only when its last reference is dropped; earlier releases only lower
    // the count.
    handle->DropHandleRef();
    if (handle->GetHandleCount() > 0)
    {
        return;
    }
    DeleteHandle(handle);
}

void Factory_impl::DeleteHandle(IBridgeToVO* handle)
{
    // face is taken now because children name their parent by this pointer, and the child scan
    // below compares against it.
    VisibleObject_impl& object = handle->GetImpl();
    IVisibleObject* face = handle->GetVisibleObject();
    // Children keep no link to a parent that is gone; found while the
    // parent still holds its slot.
    if (VisibleObject_impl* parent = registry.FindImpl(object.GetParent()))
    {
        parent->AddChildLinks(-1);
    }
    // The object then leaves the registry, the draw list and input in turn, all before the child
    // scan, so no registry lookup during the scan finds it.
    object.Released();
    registry.Unregister(*handle);
    if (drawList.Contains(object))
    {
        // Its area is repainted without it.
        drawList.Withdraw(object, true);
    }
    input.ObjectReleased(object);
    // The scan stops as soon as the object's child-link count reaches 0. Example: with two
    // children it ends right after finding the second, and with none it visits no slot.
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
            // Each child found loses its parent link, and the count drops by one per child.
            otherObject.ParentGone();
            object.AddChildLinks(-1);
        }
    }
    // Freed at once, or at the end of the pass under way, so code still running in that pass keeps
    // a valid handle.
    CommonLibrary::DeleteAfterPass(handle);
}

// ---- the draw list and the draw pass ----------------------------------------------

bool Factory_impl::TakeRedrawRequest()
{
    ZADI_REQUIRE_GAME_LOCK();
    return drawList.TakeRedrawRequest();
}

void Factory_impl::SetRedrawEverything()
{
    ZADI_REQUIRE_GAME_LOCK();
    drawList.SetRedrawEverything();
}

void Factory_impl::InvalidateScreen()
{
    ZADI_REQUIRE_GAME_LOCK();
    drawList.InvalidateScreen();
}

void Factory_impl::OnTimeObjectTick(int id)
{
    (void)id;
    // Runs on each housekeeping tick, and only asks for a redraw when the draw list has changed.
    drawList.RequestRedrawIfChanged();
}

void Factory_impl::Draw(Lumo::Graphics* g)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    // A null graphics draws nothing.
    if (g == nullptr)
    {
        return;
    }
    // The pass scope holds back deletions until painting ends, so objects released while painting
    // stay valid for the rest of the pass.
    CommonLibrary::PassScope pass;
    painter.Draw(*g);
}

// ---- input ------------------------------------------------------------------------------

void Factory_impl::PointerMove(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    // Input routing uses a pass scope as well, so objects released by a handler are freed only
    // after routing ends.
    CommonLibrary::PassScope pass;
    input.PointerMove(x, y);
}

void Factory_impl::MouseDown(int x, int y, int button, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    input.MouseDown(x, y, button, clickCount);
}

void Factory_impl::MouseUp(int x, int y, int button, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    input.MouseUp(x, y, button, clickCount);
}

void Factory_impl::KeyChar(char character)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    input.KeyChar(character);
}

void Factory_impl::KeyDown(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    input.KeyDown(keyCode);
}

void Factory_impl::KeyUp(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    input.KeyUp(keyCode);
}

void Factory_impl::AddSysKeyboardObserver(KeybdSysMessageObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    input.AddSysKeyboardObserver(observer);
}

void Factory_impl::RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    input.RemoveSysKeyboardObserver(observer);
}

int Factory_impl::PushModalScope()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Returns a token that must be given to PopModalScope.
    return input.PushModalScope();
}

void Factory_impl::PopModalScope(int token)
{
    ZADI_REQUIRE_GAME_LOCK();
    input.PopModalScope(token);
}

// ---- caches ------------------------------------------------------------------------------

int Factory_impl::LoadImage(const std::string& fileName)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Returns the cache's index for the picture; the edit box treats a negative index as a failed
    // load.
    return caches.LoadImage(fileName);
}

int Factory_impl::LoadFontEntry(const std::string& descriptorName)
{
    ZADI_REQUIRE_GAME_LOCK();
    return caches.LoadFont(descriptorName);
}

// ---- the empty text ----------------------------------------------------------------------

const std::string& Factory_impl::GetEmptyText() const
{
    // A function-local static, built once, so the returned reference stays valid for the life of
    // the program.
    static const std::string empty;
    return empty;
}

} // namespace ControlLibrary
