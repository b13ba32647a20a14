#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Components of one kind that a system steps, in the order they were made. Safe against components
// added or removed while it is being walked: added ones wait for the next walk, removed ones are
// skipped and swept out afterwards, so no per-frame allocation is needed.
template <class T>
class ComponentRoster {
public:
    void Add(T* item) { m_Items.push_back(item); }
    void Remove(const Component* item) {
        for (auto& slot : m_Items)
            if (slot && static_cast<const Component*>(slot) == item) {
                slot = nullptr;
                m_Dirty = true;
            }
        if (m_Walking == 0) Sweep();
    }
    template <class F>
    void ForEach(F&& visit) {
        ++m_Walking;
        const size_t count = m_Items.size();
        for (size_t i = 0; i < count; ++i)
            if (T* item = m_Items[i]) visit(*item);
        if (--m_Walking == 0) Sweep();
    }
    size_t size() const { return m_Items.size(); }

private:
    void Sweep() {
        if (!m_Dirty) return;
        m_Items.erase(std::remove(m_Items.begin(), m_Items.end(), nullptr), m_Items.end());
        m_Dirty = false;
    }
    std::vector<T*> m_Items;
    int m_Walking = 0;
    bool m_Dirty = false;
};

}  // namespace engine
