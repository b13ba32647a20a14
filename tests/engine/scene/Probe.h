#pragma once
// A component that records its lifecycle as "label:Hook" in one shared trace (scene and template tests).
#include <string>
#include <utility>
#include <vector>

#include "engine/world/GameObject.h"

namespace scenetest {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
inline std::vector<std::string> TakeTrace() { return std::exchange(Trace(), {}); }
using Lines = std::vector<std::string>;

class Probe : public engine::Kestrane {
public:
    std::string label = "?";
    int awakeCount = 0;

    void Awake() override {
        ++awakeCount;
        Record("Awake");
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // Labels are set after AddComponent, so a probe added to an awake object records its first hooks as "?".
    void Record(const char* hook) { Trace().push_back(label + ":" + hook); }
};

inline Probe* AddProbe(engine::GameObject* go, std::string label) {
    auto* probe = go->AddComponent<Probe>();
    probe->label = std::move(label);
    return probe;
}

// Creates an object carrying a probe labelled with its name.
inline engine::GameObject* ProbedObject(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    AddProbe(go, name);
    return go;
}

}  // namespace scenetest
