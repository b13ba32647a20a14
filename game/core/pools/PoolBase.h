#pragma once
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/world/GameObject.h"
#include "game/core/pools/PoolItem.h"

namespace drennvale {

// A fixed ring pool over the PoolItems below the pool object (itself included), collected when it wakes.
// It hands out the oldest item next, taking it from its user when still in use, and never grows.
template <class T>
class PoolBase : public engine::Kestrane {
public:
    // When true, an item handed out again while still active is only moved, not restarted.
    bool dontReset = false;

    // The pool of class T that woke last.
    static T* Instance() { return s_Instance.get(); }

    void Awake() override {
        s_Instance = static_cast<T*>(this);
        pool.clear();
        for (PoolItem* item : GetComponentsInChildren<PoolItem>(true)) pool.emplace_back(item);
        HideAll();
    }

    virtual PoolItem* OnShowPoolItem(const engine::Vector3& position, const engine::Quaternion& rotation,
                                     engine::Transform* parent = nullptr) {
        PoolItem* item = nullptr;
        // Items destroyed by their users are skipped (and reported) rather than handed out dead.
        for (size_t tries = 0; tries < pool.size() && !item; ++tries) {
            item = pool[static_cast<size_t>(m_CurrentId)].get();
            if (!item)
                engine::Log::Error(engine::ShortTypeName<T>(), ": pool item ", m_CurrentId, " of '", name(),
                                   "' was destroyed; skipping it");
            if (!item) Advance();
        }
        if (!item) {
            engine::Log::Error(engine::ShortTypeName<T>(), ": pool '", name(), "' has no items to hand out");
            return nullptr;
        }
        if (!dontReset) item->SetActive(false);
        item->transform()->SetPositionAndRotation(position, rotation);
        if (parent) item->transform()->SetParent(parent, true);
        item->SetActive(true);
        Advance();
        return item;
    }

    void HideAll() {
        for (auto& item : pool)
            if (item) item->SetActive(false);
    }

    int currentId() const { return m_CurrentId; }

protected:
    std::vector<engine::Ref<PoolItem>> pool;

private:
    void Advance() {
        if (++m_CurrentId >= static_cast<int>(pool.size())) m_CurrentId = 0;
    }

    int m_CurrentId = 0;
    static inline engine::Ref<T> s_Instance;
};

}  // namespace drennvale
