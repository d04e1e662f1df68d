// The dialog kind: a panel with children that, when modal, disables the rest of the scene while
// shown. SPDX-License-Identifier: MIT
#include "controls/dialog_vo.h"

#include "common/deferred_deletion.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/kind_support.h"
#include "controls/internal/observer_list.h"
#include "controls/internal/vo_kinds.h"
#include "controls/observers.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ControlLibrary
{
namespace
{

// This outline colour is used only when no background picture is drawn.
constexpr VOColor kOutlineColor(25, 250, 25);

// Shows and hides its children together with itself, opens and closes a modal scope when modal,
// and owns one handle reference to each child until it is released.
class DialogVO_impl final : public PaintedAreaVO_impl
{
  public:
    DialogVO_impl(Factory_impl& owner, int objectId) : PaintedAreaVO_impl(owner, objectId)
    {
        size = VOSize(100, 100);
        color = VOColor(128, 64, 0);
    }
    // The destructor repeats the release work from OnRelease. ReleaseResources empties the
    // children list and closes the scope, so a second pass finds no children to release.
    ~DialogVO_impl() override { ReleaseResources(); }

    void AddDialogObserver(DialogMessageObserver* observer) { observers.Add(observer); }
    void RemoveDialogObserver(DialogMessageObserver* observer) { observers.Remove(observer); }

    // The value is only stored. It takes effect at the next show, so changing it while the dialog
    // is shown does not open or close a scope.
    void SetModeless(int value) { modeless = value; }

    bool SetBackground(const std::string& fileName)
    {
        // The old picture is released only after the new one loads, so a failed load keeps the old
        // background.
        const int loaded = factory.LoadImage(fileName);
        if (loaded < 0)
        {
            return false;
        }
        factory.ReleaseImage(background);
        background = loaded;
        MarkDirty();
        return true;
    }

    void SetBackgroundRect(const VORect& rect)
    {
        if (rect != backgroundRect)
        {
            backgroundRect = rect;
            MarkDirty();
        }
    }

    void SetNoBackground(bool on)
    {
        if (on != noBackground)
        {
            noBackground = on;
            MarkDirty();
        }
    }

    void AddChild(IVisibleObject* child)
    {
        IBridgeToVO* handle = factory.FindHandle(child);
        // The child is rejected when the factory knows no handle for it, when it is the dialog
        // itself, or when it is already a child. This way each child holds exactly one reference
        // from this dialog.
        if (handle == nullptr || child == GetInterface() ||
            std::find(children.begin(), children.end(), child) != children.end())
        {
            return;
        }
        handle->AddHandleRef();
        child->SetParent(GetInterface());
        children.push_back(child);
    }

    // Replaces the common show and hide: the modal scope, the layer above
    // everything shown, the children, and the observers.
    void SetVisible(bool show) override
    {
        // The early return keeps a repeated show from pushing a second modal scope or notifying
        // the observers twice.
        if (show == visible)
        {
            return;
        }
        if (show)
        {
            if (modeless == 0)
            {
                // The scope id is kept so that hiding can pop this exact scope, even if later
                // scopes were opened above it.
                modalScope = factory.PushModalScope();
            }
            // For example, if the highest layer in use is 40 and the gap is 100, the dialog goes
            // to layer 140. A sum past 65535 is clamped so the uint16_t cast cannot wrap to a low
            // layer.
            const int top = factory.GetHighestLayerInUse() + Factory_impl::kDialogLayerGap;
            VisibleObject_impl::SetLayer(static_cast<std::uint16_t>(
                std::min<int>(top, std::numeric_limits<std::uint16_t>::max())));
            VisibleObject_impl::SetVisible(true);
            ShowChildren();
        }
        else
        {
            // Hiding runs in reverse order: the children go first, then the dialog, then the scope
            // closes and the rest of the scene gets its input back.
            HideChildren();
            VisibleObject_impl::SetVisible(false);
            CloseModalScope();
        }
        // Observers hear of the change only after the visibility, layer and children are all
        // updated, so they see the final state.
        observers.ForEach([this, show](DialogMessageObserver* observer)
                          { observer->OnDialogShow(id, show); });
    }

    void Paint() override
    {
        if (noBackground)
        {
            return;
        }
        const VORect rect = GetAbsoluteRect();
        // If the picture is drawn, the outline and fill are skipped. The colour path is used only
        // when DrawImage reports that nothing was drawn.
        if (factory.DrawImage(background, backgroundRect, rect))
        {
            return;
        }
        factory.DrawRect(rect, kOutlineColor);
        // The fill starts one pixel inside the outline's top-left, so the outline stays visible on
        // those two edges.
        factory.FillRect(VORect(rect.x + 1, rect.y + 1, rect.width - 1, rect.height - 1), color);
    }

    VORect GetDrawnBounds() const override
    {
        // The outline covers the far edges too, like the hit test.
        const VORect rect = GetAbsoluteRect();
        // For example, a rect (10, 10, 100, 100) reports (10, 10, 101, 101).
        return VORect(rect.x, rect.y, rect.width + 1, rect.height + 1);
    }

    void OnRelease() override
    {
        ReleaseResources();
        // A show or hide under way tells nobody more.
        observers.RemoveAll();
    }

  private:
    // Only children whose mark is set are shown. A child the factory no longer knows is skipped.
    void ShowChildren()
    {
        for (IVisibleObject* child : children)
        {
            VisibleObject_impl* object = factory.FindImpl(child);
            if (object == nullptr || !object->GetMark())
            {
                continue;
            }
            // The dialog has just been lifted, so a child that was already visible sits below it.
            // Relayering puts that child back above the dialog.
            if (object->IsVisible())
            {
                // Shown before the dialog: it goes above it again.
                factory.ObjectRelayered(*object);
            }
            else
            {
                object->SetVisible(true);
            }
        }
    }

    void HideChildren()
    {
        // Every known child is hidden, whatever its mark, so none stays on screen after the dialog
        // goes.
        for (IVisibleObject* child : children)
        {
            if (VisibleObject_impl* object = factory.FindImpl(child))
            {
                object->SetVisible(false);
            }
        }
    }

    void CloseModalScope()
    {
        // A modalScope of 0 means no scope is open, which makes this safe to call from hide,
        // OnRelease and the destructor alike.
        if (modalScope != 0)
        {
            factory.PopModalScope(modalScope);
            modalScope = 0;
        }
    }

    // A dialog given back while shown takes its children off the screen and
    // gives the scene its input back; the children lose their link to it and
    // the reference it held.
    void ReleaseResources()
    {
        if (visible)
        {
            HideChildren();
        }
        CloseModalScope();
        // The swap empties children before any release runs, so nothing that runs during ReleaseVO
        // can find the list still filled.
        std::vector<IVisibleObject*> held;
        held.swap(children);
        for (IVisibleObject* child : held)
        {
            VisibleObject_impl* object = factory.FindImpl(child);
            if (object == nullptr)
            {
                continue;
            }
            // The parent link is cleared only if it still points at this dialog, so a child that
            // has since gained another parent keeps it.
            if (object->GetParent() == GetInterface())
            {
                object->SetParent(nullptr);
            }
            // This gives back the handle reference taken in AddChild.
            factory.ReleaseVO(child);
        }
        factory.ReleaseImage(background);
    }

    ObserverList<DialogMessageObserver> observers;
    std::vector<IVisibleObject*> children;
    int modeless = 0;
    // A background of -1 means no picture is loaded.
    int background = -1;
    VORect backgroundRect;
    bool noBackground = false;
    int modalScope = 0;
};

class DialogVO_bridge final : public BaseVO_bridge<IDialogVO, DialogVO_impl>
{
  public:
    using BaseVO_bridge::BaseVO_bridge;

    void SetVisible(bool visible) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        // An observer may give the dialog back while it hears of the change.
        CommonLibrary::PassScope pass;
        Kind().SetVisible(visible);
    }
    void AddDialogObserver(DialogMessageObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().AddDialogObserver(observer);
    }
    void RemoveDialogObserver(DialogMessageObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().RemoveDialogObserver(observer);
    }
    void SetModeless(int modeless) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetModeless(modeless);
    }
    bool SetBackground(const std::string& fileName) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        return Kind().SetBackground(fileName);
    }
    void SetBackgroundRect(const VORect& rect) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetBackgroundRect(rect);
    }
    void SetNoBackground(bool noBackground) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetNoBackground(noBackground);
    }
    void AddChild(IVisibleObject* child) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().AddChild(child);
    }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeDialogVO(Factory_impl& factory, int id)
{
    return MakeKind<DialogVO_bridge, DialogVO_impl>(factory, id);
}

} // namespace ControlLibrary
