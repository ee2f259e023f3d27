#pragma once
#include <functional>

// The browser build has no threads (see the README's web section for why): the work the desktop gives
// to a thread of its own (writing the save and the analytics, the ad network's delays) is queued here
// and run by the host between frames, on the one thread there is.
namespace engine::web {

/// Runs `task` between frames once `delaySeconds` have passed, earliest first and, at equal times, in
/// the order given. `owner` names who queued it, for HasTasksOf and CancelTasksOf.
void RunBetweenFrames(const void* owner, float delaySeconds, std::function<void()> task);
bool HasTasksOf(const void* owner);
/// Drops the owner's queued tasks unrun (an owner going away calls it first).
void CancelTasksOf(const void* owner);
/// Runs the tasks that are due; the host calls it after each frame and as the page is hidden.
void RunDueTasks();

/// Copies the data folder to the browser's own storage (IndexedDB) as soon as it can: every save
/// written calls it, so a save completed survives the tab closed or the browser killed.
void PersistSaves();
/// Whether a copy to the browser's storage is still under way or waiting to start.
bool CopyingSaves();

}  // namespace engine::web
