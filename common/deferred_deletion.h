// Deleting later at one known point: the end of the pass under way.
// SPDX-License-Identifier: MIT
//
// The one rule for the time objects, the effects and the visual objects:
// nothing is freed while a pass is under way. A pass is input routing, the
// draw of a frame, a clock pass over the time objects, or any other call that
// sends notifications (a time object's Start, a button's Click, a dialog
// shown or hidden). An object released during a pass leaves its registry,
// the screen and every notification at once; its memory goes when the
// outermost pass ends, so no notification returns into a deleted object.
// Outside a pass an object is deleted at once.
//
// Everything here runs with the game lock held (asserted): the clock thread
// holds it for a whole clock pass and the window thread for a whole routing
// or draw, so one pass depth serves both threads.
#pragma once

namespace CommonLibrary
{

// Marks a pass for one scope; passes nest, and the outermost one carries out
// the deletions queued meanwhile when it ends.
class PassScope
{
  public:
    PassScope();
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

// True while a pass is under way.
bool IsPassUnderway();

// Deletes the object with destroy(object) now, or at the end of the pass
// under way. Null is ignored.
void DeleteAfterPass(void* object, void (*destroy)(void*));

template <class T> void DeleteAfterPass(T* object)
{
    DeleteAfterPass(object, [](void* doomed) { delete static_cast<T*>(doomed); });
}

// How many deletions wait for the end of the pass (for tests).
int PendingDeletionCount();

} // namespace CommonLibrary
