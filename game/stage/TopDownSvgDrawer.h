#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PreviewDrawer.h"

namespace drennvale {

// Draws previews as an SVG picture seen from above: world x to the right, world z up the page, height left
// out. Meshes have no geometry here, so each is drawn as an outline given for its name, or else as the
// footprint of a unit box placed like the mesh.
class TopDownSvgDrawer : public engine::PreviewDrawer {
public:
    float pixelsPerUnit = 16;
    float marginUnits = 3;
    // A picture larger than this many pixels across is drawn at a smaller scale.
    float maxPixels = 4000;

    // The outline of a mesh in its own frame, a closed polygon.
    void SetOutline(const std::string& mesh, std::vector<engine::Vector3> points);
    // Groups what is drawn until the matching EndGroup under an element with that id and class.
    void BeginGroup(std::string_view id, std::string_view className);
    void EndGroup();
    // A short text beside a point, in the current colour.
    void Label(const engine::Vector3& at, std::string_view text);

    // The whole picture, with a grid of 5 units and the title at the top.
    std::string Svg(std::string_view title) const;

    void DrawMesh(const engine::ModelHandle& mesh, int subMesh, const engine::Vector3& position,
                  const engine::Quaternion& rotation, const engine::Vector3& scale) override;
    void DrawWireMesh(const engine::ModelHandle& mesh, int subMesh, const engine::Vector3& position,
                      const engine::Quaternion& rotation, const engine::Vector3& scale) override;
    void DrawLine(const engine::Vector3& from, const engine::Vector3& to) override;
    void DrawWireSphere(const engine::Vector3& center, float radius) override;
    void DrawWireCube(const engine::Vector3& center, const engine::Vector3& size) override;

private:
    enum class Kind { Polygon, WirePolygon, Line, Circle, Text, BeginGroup, EndGroup };
    struct Element {
        Kind kind = Kind::Line;
        engine::Color color;
        std::vector<engine::Vector2> points;  // world x and z
        float radius = 0;
        std::string name;  // a mesh's name; a group's id; a label's text
        std::string className;
    };

    void AddMesh(Kind kind, const engine::ModelHandle& mesh, const engine::Vector3& position,
                 const engine::Quaternion& rotation, const engine::Vector3& scale);
    void Add(Element element);

    std::map<std::string, std::vector<engine::Vector3>, std::less<>> m_Outlines;
    std::vector<Element> m_Elements;
};

}  // namespace drennvale
