#include "content/scenes/DemoScene.h"

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace content {
namespace {
using namespace engine;

// Circles the origin and reports its position once a second of game time, lap after lap of five seconds:
// the run's length is the caller's (--frames), never the scene's.
class DemoOrbiter : public Kestrane {
public:
    void Start() override { Log::Info("demo: orbiter starts at ", Describe()); }
    void Update() override {
        transform()->RotateAround(Vector3::zero, Vector3::up, 90.0f * Time::deltaTime());
        m_Elapsed += Time::deltaTime();
        if (m_Elapsed >= m_NextReport) {
            m_NextReport += 1.0f;
            Log::Info("demo: t=", Time::time(), " orbiter at ", Describe());
        }
        if (m_Elapsed >= kLap) {
            m_Elapsed -= kLap;
            m_NextReport = 1.0f;
            ++m_Laps;
            Log::Info("demo: lap ", m_Laps, " done at t=", Time::time());
        }
    }

private:
    std::string Describe() const {
        Vector3 p = transform()->position();
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        return text;
    }
    static constexpr float kLap = 5.0f;
    float m_Elapsed = 0.0f;
    float m_NextReport = 1.0f;
    int m_Laps = 0;
};
}  // namespace

void BuildDemoScene() {
    GameObject* orbiter = GameObject::Create("Orbiter");
    orbiter->transform()->SetPosition({5, 0, 0});
    orbiter->AddComponent<DemoOrbiter>();
}

}  // namespace content
