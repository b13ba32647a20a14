#include "engine/world/Object.h"

#include <vector>

#include "engine/world/Engine.h"

namespace engine {
namespace {
struct Slots {
    std::vector<uint32_t> generation{0};  // slot 0 is never used
    std::vector<uint32_t> free;
};
// Never destroyed: objects held by other statics (a tool's definition store, say) are released during
// the exit-time destruction, possibly after this table would have been destroyed.
Slots& Table() {
    static Slots* slots = new Slots;
    return *slots;
}
// Odd generations are alive, even ones released.
}  // namespace

ObjectId ObjectRegistry::Acquire() {
    auto& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.generation.size());
        t.generation.push_back(0);
    }
    uint32_t gen = ++t.generation[index];
    return {index, gen};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& t = Table();
    if (id.index == 0 || id.index >= t.generation.size() || t.generation[id.index] != id.generation) return;
    ++t.generation[id.index];
    t.free.push_back(id.index);
}

bool ObjectRegistry::IsAlive(ObjectId id) {
    auto& t = Table();
    return id.index != 0 && id.index < t.generation.size() && t.generation[id.index] == id.generation &&
           (id.generation & 1u) == 1u;
}

Object::Object() : m_Id(ObjectRegistry::Acquire()) {}

Object::~Object() { ObjectRegistry::Release(m_Id); }

void Object::MarkReleased() {
    m_Destroyed = true;
    ObjectRegistry::Release(m_Id);
}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->m_Destroyed) return;
    Engine::Current().ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->m_Destroyed) return;
    Engine::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || object->m_Destroyed) return;
    Engine::Current().KeepAcrossLoads(object);
}

}  // namespace engine
