#pragma once
// How the program's main thread waits on something slow (the print system)
// without holding its windows still: the work runs on a thread of its own
// while the main thread goes on with its windows' events (they repaint, a
// window uncovered is drawn again, a window closed closes), but what the
// user starts there (a press, a key, the wheel, a context menu, a shortcut,
// a drop) is dropped, so that nothing the user does runs in the middle of
// the work. Releases, moves and what the window system asks go on. Each
// window is watched on its own, so the application's own watchers (the key
// tracker) still see every event first; a window opened meanwhile, in an
// event loop of its own (a message), takes its input as usual.
#include <functional>

namespace rt {

// Runs `work` to its end. On the program's main thread it runs on a thread
// of its own while the main thread waits as above; elsewhere, or inside such
// a wait, it runs where it is. Where the program is told to end meanwhile
// (its event loops told to exit), `callOff` is called once, on the main
// thread, and must make `work` end at once, so that the program ends
// without waiting for it.
void waitOffTheMainThread(const std::function<void()>& work, const std::function<void()>& callOff);

} // namespace rt
