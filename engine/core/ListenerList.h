#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// Listeners called in the order they were added (button clicks, scene loads, application pauses).
// Listeners may add or remove listeners, themselves included, while the list is invoked: a removed one
// is not called any more, one added during a call first runs on the next Invoke. Entries live in a deque
// and are only swept once no Invoke is running, so a listener is called in place, never copied.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // The id identifies the listener for RemoveListener; it is never 0.
    ListenerId AddListener(Listener listener) { return AddListener(++m_NextId, std::move(listener)); }
    // With an id the owner chose (one numbering shared by several lists); it must not be 0.
    ListenerId AddListener(ListenerId id, Listener listener) {
        m_Entries.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id (already removed, or never added here).
    bool RemoveListener(ListenerId id) {
        for (auto& entry : m_Entries)
            if (entry.id == id) {
                Drop(entry);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& entry : m_Entries) Drop(entry);
    }
    int listenerCount() const {
        int count = 0;
        for (const auto& entry : m_Entries) count += entry.id != 0 ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) {
        // Index loop over the size at entry: listeners added meanwhile wait for the next call. Growing a
        // deque at its end keeps the running entry where it is.
        const size_t count = m_Entries.size();
        ++m_Depth;
        struct Guard {
            ListenerList* self;
            ~Guard() {
                if (--self->m_Depth == 0) self->Compact();
            }
        } guard{this};
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = m_Entries[i];
            if (entry.id != 0 && entry.listener) entry.listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    void Drop(Entry& entry) {
        entry.id = 0;
        if (m_Depth == 0) Compact();
    }
    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return e.id == 0; });
    }

    std::deque<Entry> m_Entries;
    ListenerId m_NextId = 0;
    int m_Depth = 0;
};

}  // namespace engine
