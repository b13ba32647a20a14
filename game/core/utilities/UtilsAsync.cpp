/*
 * Waits for engine work through a routine and a task. The slide follows elapsed game time rather
 * than a count of frames and gives up control between steps, while the awaiter turns a completion
 * callback into a task result.
 */
#include "game/core/utilities/UtilsAsync.h"

#include <algorithm>

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"

namespace drennvale::Utils {

engine::Routine AnimateScroller(engine::ScrollRect* scrollRect, float target) {
    engine::Ref<engine::ScrollRect> scroll = scrollRect;
    if (!scroll || !scroll->content()) co_return;
    scroll->SetEnabled(false);
    scroll->StopMovement();
    const float startTime = engine::Time::time();
    const engine::Vector2 start = scroll->content()->anchoredPosition();
    const engine::Vector2 goal{target, start.y};
    for (;;) {
        // Checked again after each wait, since the scroll view or its content may have been
        // destroyed between frames.
        if (!scroll || !scroll->content()) co_return;
        // After 0.1 s progress is 0.3, so content sliding from 0 to -200 stands at -60.
        const float progress = (engine::Time::time() - startTime) * 3.0f;
        if (progress >= 1.0f) {
            // Land exactly on the goal: stopping on the last in-between step would leave it short.
            scroll->content()->SetAnchoredPosition(goal);
            break;
        }
        scroll->content()->SetAnchoredPosition(engine::Vector2::Lerp(start, goal, std::clamp(progress, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    scroll->SetEnabled(true);
}

engine::Task<engine::AsyncOperation*> GetAwaiter(engine::AsyncOperation& operation) {
    engine::TaskCompletionSource<engine::AsyncOperation*> completion;
    // The callback holds its own copy of the completion source, which has to outlast this call.
    operation.OnCompleted([completion](engine::AsyncOperation& done) mutable { completion.TrySetResult(&done); });
    return completion.task();
}

}  // namespace drennvale::Utils
