#pragma once
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Runs the routines of every component. Each routine has a slot (reused, generation-checked); a
// suspended routine sits in the wait list of the phase that resumes it. Resuming allocates nothing: the
// lists and slots keep their capacity.
class RoutineScheduler {
public:
    static constexpr uint32_t kNoParent = 0xffffffffu;

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first suspension. The caller has checked that the owner may run routines.
    RoutineHandle Start(Component* owner, Routine routine, uint32_t parent = kNoParent);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int liveCount() const { return m_Live; }

    // Called by the awaitables.
    void Suspend(uint32_t slot, const RoutineWait& wait);
    void StartChild(routine_detail::ChildAwaiter& awaiter);

    void RunFrameWaits();  // phase 4
    void RunEndOfFrame();  // phase 7
    void RunFixedStep();   // after each fixed step

private:
    struct Slot {
        std::coroutine_handle<RoutinePromise> handle;
        Component* owner = nullptr;
        uint32_t generation = 0;
        uint32_t parent = kNoParent;  // owning routine of a nested one
        uint32_t parentGeneration = 0;
        uint32_t children = 0;  // owned nested routines still alive
        uint32_t waitId = 0;    // matches the list entry of the current wait
        int frame = 0;          // frame of the suspension
        RoutineWait wait;
        double target = 0.0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct Entry {
        uint32_t slot;
        uint32_t waitId;
    };

    void Resume(uint32_t index);
    void StopSlot(uint32_t index);
    void Finish(uint32_t index);
    bool Waiting(const Entry& entry) const;
    bool Ready(Slot& slot, int frame, double time, double realTime);
    void RunList(std::vector<Entry>& list, std::vector<Entry>& scratch);

    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
    std::vector<Entry> m_Frame, m_FrameScratch;
    std::vector<Entry> m_EndOfFrame, m_EndScratch;
    std::vector<Entry> m_Fixed, m_FixedScratch;
    uint32_t m_NextWaitId = 0;
    int m_Live = 0;
};

}  // namespace engine
