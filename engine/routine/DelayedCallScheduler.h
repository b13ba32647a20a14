#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Kestrane;
class MethodTableBase;

// Delayed and repeating calls of methods by name, on scaled time. Calls live in a binary heap ordered
// by (due time, scheduling order) in a vector that keeps its capacity, and name their method by its
// index in the class's static table: scheduling and firing allocate nothing in steady state.
class DelayedCallScheduler {
public:
    // `period` <= 0: once.
    void Schedule(Kestrane* target, int method, float delay, float period);
    void Cancel(const Component* target, std::string_view method);
    void CancelAll(const Component* target);
    bool IsInvoking(const Component* target, std::string_view method) const;
    bool IsInvoking(const Component* target) const;
    // The component is being destroyed: its calls die with it.
    void Forget(const Component* target) { CancelAll(target); }
    int pendingCount() const { return static_cast<int>(m_Calls.size() + m_Deferred.size()); }

    // Phase 4: fires every due call in due-time order, then scheduling order.
    void RunDue();

private:
    struct Call {
        Kestrane* target;
        const MethodTableBase* table;
        int method;
        double due;
        float period;
        uint64_t sequence;
    };
    static bool Later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.sequence > b.sequence; }
    template <class Match>
    void RemoveIf(Match match);

    std::vector<Call> m_Calls;     // heap: the earliest call at the front
    std::vector<Call> m_Deferred;  // scheduled during the pass that fires them
    uint64_t m_NextSequence = 0;
};

}  // namespace engine
