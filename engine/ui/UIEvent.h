#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (the toolkit's click and value events).
// Listeners may add or remove listeners, themselves included, while the event runs: a removed one is
// not called any more, one added during a call first runs on the next Invoke.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    // The id identifies the listener for RemoveListener; it is never 0.
    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++m_NextId;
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
        // Index loop over the size at entry: the vector may grow (and move) inside a listener.
        const size_t count = m_Entries.size();
        ++m_Depth;
        struct Guard {
            UIEvent* self;
            ~Guard() {
                if (--self->m_Depth == 0) self->Compact();
            }
        } guard{this};
        for (size_t i = 0; i < count; ++i) {
            if (m_Entries[i].id == 0) continue;
            Listener call = m_Entries[i].listener;  // a copy: the entry may be dropped while it runs
            call(args...);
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

    std::vector<Entry> m_Entries;
    ListenerId m_NextId = 0;
    int m_Depth = 0;
};

}  // namespace engine
