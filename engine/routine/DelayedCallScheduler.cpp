/*
 * Keeps delayed and repeating calls in a heap on due time and fires the due ones from RunDue.
 * Scheduling, removing and firing keep each target's m_DelayedCallCount equal to its calls in
 * m_Calls and m_Deferred together, so cancels and queries return at once when it is 0. A call
 * scheduled during a pass and already due is parked in m_Deferred until the pass ends.
 */
#include "engine/routine/DelayedCallScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/Component.h"
#include "engine/world/Time.h"

namespace engine {
namespace {
// Shortest period of a repeating call: catching up one period at a time then ends within a frame even
// for a period too small to move the due time at all.
constexpr float kMinimumPeriod = 0.001f;
}  // namespace

void DelayedCallScheduler::Schedule(Kestrane* target, int method, float delay, float period) {
    if (period > 0.0f && period < kMinimumPeriod) {
        Log::Warning("InvokeRepeating ", ClassNameOf(*target), ".", target->methodTable()->NameAt(method),
                     ": a period of ", period, " s repeats every ", kMinimumPeriod, " s");
        period = kMinimumPeriod;
    }
    // A negative delay counts as 0. The sequence number breaks ties between equal due times and
    // tells RunDue which calls are new.
    m_Calls.push_back(Call{target, target->methodTable(), method, double(Time::time()) + std::max(0.0f, delay), period,
                           m_NextSequence++});
    std::push_heap(m_Calls.begin(), m_Calls.end(), Later);
    ++target->m_DelayedCallCount;
}

template <class Match>
void DelayedCallScheduler::RemoveIf(Match match) {
    // Cancels are rare next to firing: remove, then rebuild the heap once.
    size_t deferredKept = 0;
    for (size_t i = 0; i < m_Deferred.size(); ++i) {
        if (match(m_Deferred[i]))
            --m_Deferred[i].target->m_DelayedCallCount;
        else
            m_Deferred[deferredKept++] = m_Deferred[i];
    }
    m_Deferred.resize(deferredKept);
    size_t kept = 0;
    for (size_t i = 0; i < m_Calls.size(); ++i) {
        if (match(m_Calls[i]))
            --m_Calls[i].target->m_DelayedCallCount;
        else
            m_Calls[kept++] = m_Calls[i];
    }
    // Removing from m_Deferred alone leaves the heap order intact, so no rebuild is needed.
    if (kept == m_Calls.size()) return;
    m_Calls.resize(kept);
    std::make_heap(m_Calls.begin(), m_Calls.end(), Later);
}

void DelayedCallScheduler::Cancel(const Component* target, std::string_view method) {
    if (!target || target->m_DelayedCallCount == 0) return;
    RemoveIf([&](const Call& c) { return c.target == target && c.table->NameAt(c.method) == method; });
}

void DelayedCallScheduler::CancelAll(const Component* target) {
    if (!target || target->m_DelayedCallCount == 0) return;
    RemoveIf([&](const Call& c) { return c.target == target; });
}

bool DelayedCallScheduler::IsInvoking(const Component* target, std::string_view method) const {
    if (!target || target->m_DelayedCallCount == 0) return false;
    for (const auto* list : {&m_Calls, &m_Deferred})
        for (const Call& call : *list)
            if (call.target == target && call.table->NameAt(call.method) == method) return true;
    return false;
}

bool DelayedCallScheduler::IsInvoking(const Component* target) const {
    return target && target->m_DelayedCallCount > 0;
}

void DelayedCallScheduler::RunDue() {
    if (m_Calls.empty()) return;
    const double now = double(Time::time()) + kTimeEpsilon;
    // Calls scheduled by the calls fired now wait for the next frame.
    const uint64_t passEnd = m_NextSequence;
    while (!m_Calls.empty() && m_Calls.front().due <= now) {
        std::pop_heap(m_Calls.begin(), m_Calls.end(), Later);
        // Copied, because the method called below may schedule or cancel and so move the elements
        // of m_Calls.
        const Call call = m_Calls.back();
        // With passEnd 7, calls 0 to 6 may fire; a call numbered 7 is set aside, or two methods
        // that keep scheduling each other without delay would never let the loop end.
        if (call.sequence >= passEnd) {
            m_Calls.pop_back();
            m_Deferred.push_back(call);
            continue;
        }
        // A call due at 1.0 with period 0.1 fires for 1.0, 1.1 and 1.2 when now is 1.25, and stays
        // queued for 1.3.
        if (call.period > 0.0f) {
            // A repeating call that fell behind catches up within the frame, one period at a time.
            m_Calls.back().due += call.period;
            // Back in the heap before the method runs, so the method can cancel its own
            // repetition.
            std::push_heap(m_Calls.begin(), m_Calls.end(), Later);
        } else {
            m_Calls.pop_back();
            // Counted off before the call: inside its own method, a single call is no longer
            // pending.
            --call.target->m_DelayedCallCount;
        }
        try {
            call.table->Call(call.target, call.method, MessageArg{});
        } catch (...) {
            Log::Error("Exception in the delayed call ", ClassNameOf(*call.target), ".",
                       call.table->NameAt(call.method), " on '", call.target->name(),
                       "': ", DescribeException(std::current_exception()));
        }
    }
    for (const Call& call : m_Deferred) {
        m_Calls.push_back(call);
        std::push_heap(m_Calls.begin(), m_Calls.end(), Later);
    }
    m_Deferred.clear();
}

}  // namespace engine
