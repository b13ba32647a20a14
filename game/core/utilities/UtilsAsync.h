#pragma once
// Utilities that wait: they need routines, tasks and the UI toolkit.
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/ScrollRect.h"

namespace drennvale::Utils {

// Slides the scroll view's content horizontally to x = `target` in a third of a second of game time,
// with the scroll view switched off meanwhile so that it does not fight the slide.
engine::Routine AnimateScroller(engine::ScrollRect* scrollRect, float target);

// A task that completes, with the operation as its result, when the operation reports completion.
engine::Task<engine::AsyncOperation*> GetAwaiter(engine::AsyncOperation& operation);

}  // namespace drennvale::Utils
