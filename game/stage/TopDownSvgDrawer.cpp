/*
 * Records drawing calls as flat elements and writes them out as an SVG picture seen from above.
 * The draw methods project world points to the ground plane and pass through Add, which stamps the
 * current colour and filters bad data; group marks go straight into the same list. Svg then walks
 * that list twice, once for the bounds that fix the scale and once to write the shapes in the
 * order they were drawn. It leaves the list as it is, so drawing can go on afterwards.
 */
#include "game/stage/TopDownSvgDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/math/Quaternion.h"

namespace drennvale {

using engine::Vector2;
using engine::Vector3;

namespace {

// Builds a new string character by character, so the ampersands of the replacements are not
// escaped again. Both quote characters are covered because the result also goes into attribute
// values.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Clamps before scaling, so 1.7 gives 255 and not an invalid channel; 0.5 becomes 127.5 and rounds
// to 128.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::string Rgb(const engine::Color& c) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", Channel(c.r), Channel(c.g), Channel(c.b));
    return text;
}

float Opacity(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

// Height is dropped and world z becomes the y of the 2D point, so in the elements y means z.
Vector2 Ground(const Vector3& p) { return {p.x, p.z}; }

// Positive when the path from o over a to b turns left, negative for a right turn and zero on a
// straight line. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 1 = 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise (monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> points) {
    // The chain relies on this order, by x and then by y; the first and last points are then sure
    // to be on the hull.
    std::sort(points.begin(), points.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(points.size() * 2);
    std::size_t k = 0;
    // Builds the lower edge. A point that makes no left turn is popped, and the test for <= 0 also
    // removes duplicates and points along an edge, such as the top and bottom corners of an
    // upright box, which coincide from above.
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Builds the upper edge on the way back. The limit of k + 1 keeps this pass from popping
    // points of the finished lower edge.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which is dropped here: a square leaves k at 5 and
    // keeps 4 corners.
    hull.resize(k - 1);
    return hull;
}

bool Finite(const Vector2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// Points are in the mesh's local space and are joined in the given order. AddMesh looks them up
// while drawing, so an outline set later does not change shapes already recorded.
void TopDownSvgDrawer::SetOutline(const std::string& mesh, std::vector<Vector3> points) {
    m_Outlines[mesh] = std::move(points);
}

// Bypasses Add, which would drop a group mark for having no points.
void TopDownSvgDrawer::BeginGroup(std::string_view id, std::string_view className) {
    Element group;
    group.kind = Kind::BeginGroup;
    group.name = id;
    group.className = className;
    m_Elements.push_back(std::move(group));
}

void TopDownSvgDrawer::EndGroup() {
    Element group;
    group.kind = Kind::EndGroup;
    m_Elements.push_back(std::move(group));
}

void TopDownSvgDrawer::Label(const Vector3& at, std::string_view text) {
    Element element;
    element.kind = Kind::Text;
    element.points = {Ground(at)};
    element.name = text;
    Add(std::move(element));
}

// The colour is copied at this moment, so a later colour change affects only later shapes.
void TopDownSvgDrawer::Add(Element element) {
    element.color = color();
    // Bad data (a NaN position) must not spoil the picture.
    const bool finite =
        std::all_of(element.points.begin(), element.points.end(), Finite) && std::isfinite(element.radius);
    if (finite && !element.points.empty()) m_Elements.push_back(std::move(element));
}

void TopDownSvgDrawer::AddMesh(Kind kind, const engine::ModelHandle& mesh, const Vector3& position,
                               const engine::Quaternion& rotation, const Vector3& scale) {
    Element element;
    element.kind = kind;
    element.name = mesh.name;
    // Scales, then rotates, then moves, and only then drops the height, so a tilted mesh gets its
    // true footprint.
    auto place = [&](const Vector3& local) { return Ground(position + rotation * Vector3::Scale(local, scale)); };
    if (auto outline = m_Outlines.find(mesh.name); outline != m_Outlines.end()) {
        for (const Vector3& p : outline->second) element.points.push_back(place(p));
    } else {
        // Without an outline a unit cube stands in for the mesh: its eight corners are placed and
        // their hull is drawn. An unrotated scale of (2, 1, 4) gives a rectangle 2 wide and 4
        // deep.
        std::vector<Vector2> corners;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) corners.push_back(place({x, y, z}));
        element.points = Hull(std::move(corners));
    }
    Add(std::move(element));
}

void TopDownSvgDrawer::DrawMesh(const engine::ModelHandle& mesh, int /*subMesh*/, const Vector3& position,
                                const engine::Quaternion& rotation, const Vector3& scale) {
    AddMesh(Kind::Polygon, mesh, position, rotation, scale);
}

void TopDownSvgDrawer::DrawWireMesh(const engine::ModelHandle& mesh, int /*subMesh*/, const Vector3& position,
                                    const engine::Quaternion& rotation, const Vector3& scale) {
    AddMesh(Kind::WirePolygon, mesh, position, rotation, scale);
}

void TopDownSvgDrawer::DrawLine(const Vector3& from, const Vector3& to) {
    Element element;
    element.kind = Kind::Line;
    element.points = {Ground(from), Ground(to)};
    Add(std::move(element));
}

void TopDownSvgDrawer::DrawWireSphere(const Vector3& center, float radius) {
    Element element;
    element.kind = Kind::Circle;
    element.points = {Ground(center)};
    // A negative radius would pull the bounds inward in Svg and is not valid for an SVG circle.
    element.radius = std::abs(radius);
    Add(std::move(element));
}

void TopDownSvgDrawer::DrawWireCube(const Vector3& center, const Vector3& size) {
    const float hx = std::abs(size.x) * 0.5f;
    const float hz = std::abs(size.z) * 0.5f;
    Element element;
    element.kind = Kind::WirePolygon;
    element.name = "box";
    element.points = {{center.x - hx, center.z - hz},
                      {center.x + hx, center.z - hz},
                      {center.x + hx, center.z + hz},
                      {center.x - hx, center.z + hz}};
    Add(std::move(element));
}

std::string TopDownSvgDrawer::Svg(std::string_view title) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vector2 min{kInfinity, kInfinity};
    Vector2 max{-kInfinity, -kInfinity};
    for (const Element& e : m_Elements)
        for (const Vector2& p : e.points) {
            min = {std::min(min.x, p.x - e.radius), std::min(min.y, p.y - e.radius)};
            max = {std::max(max.x, p.x + e.radius), std::max(max.y, p.y + e.radius)};
        }
    // The bounds are still inverted only when no element had a point; a 10 by 10 area around the
    // origin is shown then.
    if (min.x > max.x) min = {-5, -5}, max = {5, 5};
    min = {min.x - marginUnits, min.y - marginUnits};
    max = {max.x + marginUnits, max.y + marginUnits};
    const float spanUnits = std::max(max.x - min.x, max.y - min.y);
    // Shrinks a large stage until its longer side fits maxPixels. With 20 pixels per unit, a limit
    // of 1000 and a span of 100 units, the scale is min(20, 10) = 10. The floor of 1 avoids
    // dividing by a zero span.
    const float scale = std::min(pixelsPerUnit, maxPixels / std::max(spanUnits, 1.0f));
    constexpr float kHeader = 28;     // pixels for the title
    constexpr float kMinWidth = 520;  // room for the title
    const float width = std::max((max.x - min.x) * scale, kMinWidth);
    const float height = (max.y - min.y) * scale + kHeader;
    // Content 320 pixels wide in the minimum width of 520 gets a margin of 100 on either side.
    const float left = (width - (max.x - min.x) * scale) * 0.5f;  // a narrow stage is centred
    auto px = [&](float x) { return Number((x - min.x) * scale + left); };
    // SVG y grows downwards, so z is flipped: the largest z lands just below the header.
    auto py = [&](float z) { return Number((max.y - z) * scale + kHeader); };

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\"" << Number(height)
        << "\" viewBox=\"0 0 " << Number(width) << ' ' << Number(height) << "\">\n"
        << "<title>" << Escape(title) << "</title>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"rgb(32,36,40)\"/>\n"
        << "<g id=\"grid\" stroke=\"rgb(58,64,70)\" stroke-width=\"1\">\n";
    constexpr float kGridStep = 5;
    // Starts at the first multiple of 5 inside the bounds: a minimum of -7 gives ceil(-1.4) * 5 =
    // -5. Small multiples of 5 are exact in a float, so the comparison with 0 finds the axis line.
    for (float x = std::ceil(min.x / kGridStep) * kGridStep; x <= max.x; x += kGridStep)
        svg << "<line x1=\"" << px(x) << "\" y1=\"" << py(max.y) << "\" x2=\"" << px(x) << "\" y2=\"" << py(min.y)
            << "\"" << (x == 0 ? " stroke=\"rgb(90,98,106)\"" : "") << "/>\n";
    for (float z = std::ceil(min.y / kGridStep) * kGridStep; z <= max.y; z += kGridStep)
        svg << "<line x1=\"" << px(min.x) << "\" y1=\"" << py(z) << "\" x2=\"" << px(max.x) << "\" y2=\"" << py(z)
            << "\"" << (z == 0 ? " stroke=\"rgb(90,98,106)\"" : "") << "/>\n";
    svg << "</g>\n"
        << "<text x=\"8\" y=\"19\" fill=\"rgb(230,230,230)\" font-family=\"sans-serif\" font-size=\"14\">"
        << Escape(title) << "</text>\n"
        << "<text x=\"" << Number(width - 8) << "\" y=\"19\" text-anchor=\"end\" fill=\"rgb(150,156,162)\" "
        << "font-family=\"sans-serif\" font-size=\"11\">from above: x right, z up, grid 5 units</text>\n";

    // Counts open groups so that the tags stay balanced: a surplus EndGroup writes nothing, and
    // groups still open at the end are closed after the loop.
    int openGroups = 0;
    for (const Element& e : m_Elements) {
        const std::string stroke =
            "stroke=\"" + Rgb(e.color) + "\" stroke-opacity=\"" + Number(Opacity(e.color.a)) + "\"";
        switch (e.kind) {
            case Kind::BeginGroup:
                svg << "<g id=\"" << Escape(e.name) << "\" class=\"" << Escape(e.className) << "\">\n";
                ++openGroups;
                break;
            case Kind::EndGroup:
                if (openGroups > 0) {
                    svg << "</g>\n";
                    --openGroups;
                }
                break;
            case Kind::Line:
                svg << "<line x1=\"" << px(e.points[0].x) << "\" y1=\"" << py(e.points[0].y) << "\" x2=\""
                    << px(e.points[1].x) << "\" y2=\"" << py(e.points[1].y) << "\" " << stroke
                    << " stroke-width=\"1.5\"/>\n";
                break;
            case Kind::Text:
                // Shifted 6 pixels to the right of its point, in pixels rather than units, so the
                // gap is the same at any scale.
                svg << "<text x=\"" << Number((e.points[0].x - min.x) * scale + left + 6) << "\" y=\""
                    << py(e.points[0].y) << "\" fill=\"" << Rgb(e.color)
                    << "\" font-family=\"sans-serif\" font-size=\"11\">" << Escape(e.name) << "</text>\n";
                break;
            case Kind::Circle:
                svg << "<circle cx=\"" << px(e.points[0].x) << "\" cy=\"" << py(e.points[0].y) << "\" r=\""
                    << Number(e.radius * scale) << "\" fill=\"none\" " << stroke
                    << " stroke-width=\"1\" stroke-dasharray=\"4 3\"/>\n";
                break;
            case Kind::Polygon:
            case Kind::WirePolygon: {
                svg << "<polygon points=\"";
                for (std::size_t i = 0; i < e.points.size(); ++i)
                    svg << (i ? " " : "") << px(e.points[i].x) << ',' << py(e.points[i].y);
                svg << "\" ";
                // The fill gets 0.6 of the colour's alpha while the outline keeps all of it, so
                // shapes underneath still show through an opaque colour.
                if (e.kind == Kind::Polygon)
                    svg << "fill=\"" << Rgb(e.color) << "\" fill-opacity=\"" << Number(Opacity(e.color.a) * 0.6f)
                        << "\" ";
                else
                    svg << "fill=\"none\" ";
                svg << stroke << " stroke-width=\"1\"><title>" << Escape(e.name) << "</title></polygon>\n";
                break;
            }
        }
    }
    for (; openGroups > 0; --openGroups) svg << "</g>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace drennvale
