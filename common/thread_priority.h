// Thread priorities: the one way any thread of the process raises or lowers itself.
// SPDX-License-Identifier: MIT
//
// Best effort: Linux keeps a nice value per thread, and raising it needs a
// right that a player usually lacks; the thread then simply keeps its
// priority. A thread changes only its own priority.
#pragma once

namespace CommonLibrary
{

enum class ThreadPriority
{
    // What the thread had before it was raised.
    Normal,
    // A little above the process's other threads: the main loop while the
    // loading thread runs, and the clock thread, so that ticks keep their pace.
    AboveNormal,
};

// Changes the calling thread's priority where the system lets it; a request
// for what the thread already has does nothing.
void SetCurrentThreadPriority(ThreadPriority priority);

} // namespace CommonLibrary
