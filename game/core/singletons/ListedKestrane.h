#pragma once
#include <algorithm>
#include <vector>

#include "engine/world/Component.h"

namespace drennvale {

// Base of components that keep a static list of their enabled instances, in the order last enabled.
template <class T>
class ListedKestrane : public engine::Kestrane {
public:
    static std::vector<T*>& instances() {
        static std::vector<T*> list = [] {
            std::vector<T*> v;
            v.reserve(16);
            return v;
        }();
        return list;
    }

    void OnEnable() override {
        auto& list = instances();
        T* self = static_cast<T*>(this);
        if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
    }
    void OnDisable() override { Remove(); }
    void OnDestroy() override { Remove(); }

private:
    void Remove() {
        auto& list = instances();
        list.erase(std::remove(list.begin(), list.end(), static_cast<T*>(this)), list.end());
    }
};

}  // namespace drennvale
