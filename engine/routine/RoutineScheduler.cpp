/*
 * Runs the coroutines of components step by step. Start gives a coroutine a slot and runs it until
 * it first suspends; Suspend then files the slot index and a fresh wait id in the list for that
 * kind of wait. RunFrameWaits, RunEndOfFrame and RunFixedStep swap their list out and resume the
 * entries that Waiting still accepts. Finish frees the slot, passes on an error, stops nested
 * routines and destroys the frame. Resumed code may start routines and so move m_Slots, so no Slot
 * reference may be kept across it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // The engine destroys every object first, which stops their routines; anything left is dropped.
    for (auto& slot : m_Slots)
        if (slot.live && slot.handle) {
            // Cleared before the frame goes, so a Stop called from one of its destructors finds
            // nothing to stop. Finish isn't used because it would touch the owner.
            slot.live = false;
            std::exchange(slot.handle, {}).destroy();
        }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, uint32_t parent) {
    // The frame belongs to this function from here on, so each refusal below has to destroy it.
    std::coroutine_handle<RoutinePromise> h = routine.Release();
    if (!h) return {};
    GameObject* go = owner ? owner->gameObject() : nullptr;
    if (!owner || owner->destroyed() || !go) {
        Log::Error("Routine couldn't be started because its component has been destroyed");
        h.destroy();
        return {};
    }
    if (!go->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '", go->name(), "' is inactive");
        h.destroy();
        return {};
    }
    uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.handle = h;
    slot.owner = owner;
    // Zero is skipped: a new slot gets 1, and 4294967295 is followed by 1 again.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.parent = parent;
    slot.parentGeneration = parent != kNoParent ? m_Slots[parent].generation : 0;
    slot.children = 0;
    slot.waitId = 0;
    slot.wait = {};
    slot.live = true;
    slot.running = false;
    slot.stopRequested = false;
    if (parent != kNoParent) ++m_Slots[parent].children;
    h.promise().scheduler = this;
    h.promise().slot = index;
    // Counted before Resume, because a routine that ends in its first step is uncounted by Finish
    // inside that call.
    ++owner->m_RoutineCount;
    ++m_Live;
    // Built before Resume, which may grow m_Slots and leave `slot` dangling. The handle returned
    // may already be of a finished routine.
    const RoutineHandle handle(index, slot.generation);
    Resume(index);
    return handle;
}

void RoutineScheduler::StartChild(routine_detail::ChildAwaiter& awaiter) {
    const uint32_t parent = awaiter.parent.slot;
    // The child runs to its first suspension inside the parent's current step; the parent is
    // marked running, so a stop can't destroy the frame under it.
    awaiter.started = Start(m_Slots[parent].owner, std::move(awaiter.child), parent);
}

// True for suspended routines too. A handle with index 3 and generation 7 is stale once slot 3 is
// reused with generation 8.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.empty() || handle.m_Index >= m_Slots.size()) return false;
    const Slot& slot = m_Slots[handle.m_Index];
    return slot.live && slot.generation == handle.m_Generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) StopSlot(handle.m_Index);
}

// Ends early when the owner's count reaches 0. A routine on the call stack stays counted until its
// step returns, so then the whole table is scanned.
void RoutineScheduler::StopAll(Component* owner) {
    if (!owner || owner->m_RoutineCount == 0) return;
    // By index: finishing a routine runs its frame's destructors, which may start others.
    for (uint32_t i = 0; i < m_Slots.size() && owner->m_RoutineCount > 0; ++i)
        if (m_Slots[i].live && m_Slots[i].owner == owner) StopSlot(i);
}

void RoutineScheduler::StopSlot(uint32_t index) {
    // A routine on the call stack finishes its current step; its frame goes when the step returns.
    if (m_Slots[index].running)
        m_Slots[index].stopRequested = true;
    else
        Finish(index);
}

void RoutineScheduler::Suspend(uint32_t index, const RoutineWait& wait) {
    Slot& slot = m_Slots[index];
    slot.wait = wait;
    // Zero is skipped on wrap-around because a slot with waitId 0 isn't waiting.
    slot.waitId = ++m_NextWaitId == 0 ? ++m_NextWaitId : m_NextWaitId;
    slot.frame = Time::frameCount();
    if (wait.kind == RoutineWaitKind::Seconds) slot.target = double(Time::time()) + wait.seconds;
    if (wait.kind == RoutineWaitKind::RealSeconds) slot.target = Time::realtimeSinceStartupAsDouble() + wait.seconds;
    const Entry entry{index, slot.waitId};
    switch (wait.kind) {
        case RoutineWaitKind::EndOfFrame: m_EndOfFrame.push_back(entry); break;
        case RoutineWaitKind::FixedStep: m_Fixed.push_back(entry); break;
        default: m_Frame.push_back(entry); break;
    }
}

void RoutineScheduler::Resume(uint32_t index) {
    std::coroutine_handle<RoutinePromise> h = m_Slots[index].handle;
    m_Slots[index].running = true;
    // Cleared before resuming, not after, since the step sets a new id when it suspends again.
    m_Slots[index].waitId = 0;
    h.resume();  // exceptions are caught by the promise
    // Routines started during the step may have grown the slot table: index again.
    Slot& slot = m_Slots[index];
    slot.running = false;
    if (h.done() || slot.stopRequested) Finish(index);
}

// Copies what it needs and releases the slot first: the later steps run destructors that may start
// routines, move m_Slots or take this very index.
void RoutineScheduler::Finish(uint32_t index) {
    Slot& slot = m_Slots[index];
    std::coroutine_handle<RoutinePromise> h = std::exchange(slot.handle, {});
    Component* owner = slot.owner;
    const uint32_t generation = slot.generation;
    const uint32_t parent = slot.parent;
    const bool ownsChildren = slot.children > 0;
    const bool parentAlive =
        parent != kNoParent && m_Slots[parent].live && m_Slots[parent].generation == slot.parentGeneration;
    slot.live = false;
    slot.waitId = 0;
    slot.stopRequested = false;
    slot.children = 0;
    slot.owner = nullptr;
    m_Free.push_back(index);
    --m_Live;
    --owner->m_RoutineCount;
    if (parentAlive) --m_Slots[parent].children;

    if (std::exception_ptr error = std::exchange(h.promise().error, nullptr)) {
        // The parent keeps only the first child error; one that comes later, or without a live
        // parent, is logged.
        if (parentAlive && !m_Slots[parent].handle.promise().childError) {
            m_Slots[parent].handle.promise().childError = error;  // a nested routine fails like a called function
        } else {
            Log::Error("Exception in a routine of ", ClassNameOf(*owner), " on '", owner->name(),
                       "': ", DescribeException(error));
        }
    }
    // The generation check spares children of a routine that has since taken this index. As the
    // slot is no longer live, a child finishing here doesn't touch its children count.
    if (ownsChildren)
        for (uint32_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].live && m_Slots[i].parent == index && m_Slots[i].parentGeneration == generation) StopSlot(i);
    // Last, so that suspended children are destroyed before the frame they may refer to.
    h.destroy();
}

// Entries aren't removed from the lists when a routine stops; they just cease to match. If slot 3
// waited with id 17 and its next routine waits with id 18, the old entry is skipped.
bool RoutineScheduler::Waiting(const Entry& entry) const {
    if (entry.slot >= m_Slots.size()) return false;
    const Slot& slot = m_Slots[entry.slot];
    return slot.live && !slot.running && slot.waitId == entry.waitId;
}

bool RoutineScheduler::Ready(Slot& slot, int frame, double time, double realTime) {
    if (frame <= slot.frame) return false;  // every wait lasts at least until the next frame
    switch (slot.wait.kind) {
        case RoutineWaitKind::NextFrame: return true;
        case RoutineWaitKind::Seconds: return time + kTimeEpsilon >= slot.target;
        case RoutineWaitKind::RealSeconds: return realTime + kTimeEpsilon >= slot.target;
        case RoutineWaitKind::Until:
        // The slot isn't read after the call, as the condition may start routines and move
        // m_Slots.
        case RoutineWaitKind::Polled: return slot.wait.poll(slot.wait.context);
        case RoutineWaitKind::While: return !slot.wait.poll(slot.wait.context);
        default: return true;
    }
}

void RoutineScheduler::RunFrameWaits() {
    const int frame = Time::frameCount();
    const double time = Time::time();
    const double realTime = Time::realtimeSinceStartupAsDouble();
    m_FrameScratch.clear();
    // Waits registered during the pass go to the emptied m_Frame and are first looked at in the
    // next pass.
    m_FrameScratch.swap(m_Frame);
    for (size_t i = 0; i < m_FrameScratch.size(); ++i) {
        const Entry entry = m_FrameScratch[i];
        if (!Waiting(entry)) continue;
        // A condition runs code of the routine's frame: the frame must outlive it even if it stops us.
        m_Slots[entry.slot].running = true;
        bool ready = false;
        try {
            ready = Ready(m_Slots[entry.slot], frame, time, realTime);
        } catch (...) {
            // A throwing condition ends the routine as a throwing body would: Finish finds the
            // error in the promise.
            m_Slots[entry.slot].handle.promise().error = std::current_exception();
            m_Slots[entry.slot].stopRequested = true;
        }
        // Fetched again after the condition ran. A stop wins over readiness, and an entry that
        // isn't ready goes back with its old wait id, so it still matches.
        Slot& slot = m_Slots[entry.slot];
        slot.running = false;
        if (slot.stopRequested)
            Finish(entry.slot);
        else if (ready)
            Resume(entry.slot);
        else
            m_Frame.push_back(entry);
    }
    m_FrameScratch.clear();
}

void RoutineScheduler::RunList(std::vector<Entry>& list, std::vector<Entry>& scratch) {
    // Waits registered while the list runs belong to the next end of frame / fixed step.
    scratch.clear();
    scratch.swap(list);
    // Checked just before each resume, since an earlier routine in the list may have stopped this
    // one.
    for (size_t i = 0; i < scratch.size(); ++i)
        if (Waiting(scratch[i])) Resume(scratch[i].slot);
    scratch.clear();
}

void RoutineScheduler::RunEndOfFrame() { RunList(m_EndOfFrame, m_EndScratch); }

// No frame number is compared, so a routine that waits again can resume at a second fixed step of
// the same frame.
void RoutineScheduler::RunFixedStep() { RunList(m_Fixed, m_FixedScratch); }

}  // namespace engine
