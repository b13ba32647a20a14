#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects in order. Objects of a scene that is not yet activated do not wake.
class Scene {
public:
    const std::string& name() const { return m_Name; }
    int buildIndex() const { return m_BuildIndex; }
    bool isLoaded() const { return m_Activated; }
    // The scene that holds objects kept across scene loads.
    bool isPersistent() const { return m_Persistent; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_Roots; }
    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    int handle() const { return m_Handle; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    std::string m_Name;
    int m_BuildIndex = -1;
    int m_Handle = 0;
    bool m_Activated = false;
    bool m_Persistent = false;
    bool m_Staging = false;
    std::vector<GameObject*> m_Roots;
};

}  // namespace engine
