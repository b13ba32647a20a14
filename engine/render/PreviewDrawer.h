#pragma once
#include <cstddef>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where level-design previews draw: meshes solid or as wire, lines, wire spheres and boxes, in world
// coordinates and in the current colour. Headless there is no scene view; a recorder keeps the calls for
// tests, and tools give other implementations (a picture from above).
class PreviewDrawer {
public:
    // A sub-mesh of -1 draws every sub-mesh.
    static constexpr int kAllSubMeshes = -1;

    virtual ~PreviewDrawer() = default;

    const Color& color() const { return m_Color; }
    void SetColor(const Color& value) { m_Color = value; }

    virtual void DrawMesh(const ModelHandle& mesh, int subMesh, const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) = 0;
    virtual void DrawWireMesh(const ModelHandle& mesh, int subMesh, const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale) = 0;
    virtual void DrawLine(const Vector3& from, const Vector3& to) = 0;
    virtual void DrawWireSphere(const Vector3& center, float radius) = 0;
    // An axis-aligned box.
    virtual void DrawWireCube(const Vector3& center, const Vector3& size) = 0;

private:
    Color m_Color = Color::white;
};

// Mixed into components that draw a preview while their object is selected.
class DrawsSelectedPreview {
public:
    virtual ~DrawsSelectedPreview() = default;
    virtual void OnDrawSelected(PreviewDrawer& drawer) = 0;
};

// One recorded call with the colour current when it was made.
struct PreviewDrawCall {
    enum class Kind { Mesh, WireMesh, Line, WireSphere, WireCube };

    Kind kind = Kind::Line;
    Color color;
    ModelHandle mesh;                            // meshes
    int subMesh = PreviewDrawer::kAllSubMeshes;  // meshes
    Vector3 position;                            // meshes; a line's start; a sphere's or box's centre
    Quaternion rotation;                         // meshes
    Vector3 scale = Vector3::one;                // meshes; a box's size
    Vector3 end;                                 // a line's end
    float radius = 0;                            // a sphere
};

// Keeps every call in order.
class PreviewRecorder : public PreviewDrawer {
public:
    using Kind = PreviewDrawCall::Kind;

    const std::vector<PreviewDrawCall>& calls() const { return m_Calls; }
    std::size_t Count(Kind kind) const;
    // The calls of one kind, in order.
    std::vector<PreviewDrawCall> Of(Kind kind) const;
    void Clear() { m_Calls.clear(); }

    void DrawMesh(const ModelHandle& mesh, int subMesh, const Vector3& position, const Quaternion& rotation,
                  const Vector3& scale) override;
    void DrawWireMesh(const ModelHandle& mesh, int subMesh, const Vector3& position, const Quaternion& rotation,
                      const Vector3& scale) override;
    void DrawLine(const Vector3& from, const Vector3& to) override;
    void DrawWireSphere(const Vector3& center, float radius) override;
    void DrawWireCube(const Vector3& center, const Vector3& size) override;

private:
    PreviewDrawCall& Add(Kind kind);
    void AddMesh(Kind kind, const ModelHandle& mesh, int subMesh, const Vector3& position, const Quaternion& rotation,
                 const Vector3& scale);

    std::vector<PreviewDrawCall> m_Calls;
};

}  // namespace engine
