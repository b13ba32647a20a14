#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Camera;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
}  // namespace engine

namespace drennvale {

// One stage's point on the chapter path.
class UIStagePoint : public engine::Kestrane {
public:
    engine::Ref<engine::Image> img;
    void OnSetColor(const engine::Color& color);
};

// The line joining two neighbouring stage points.
class UIStageLine : public engine::Kestrane {
public:
    engine::Ref<engine::Image> img;
    engine::Ref<engine::RectTransform> rectTransform;
    void OnSetColor(const engine::Color& color);
};

// The camera that renders the chapter's top view on request, into a texture of the image's size. It is
// authored orthographic, looking straight down, and disabled.
class TopViewCamera : public engine::Kestrane {
public:
    std::shared_ptr<engine::RenderTexture> rt;
    engine::Ref<engine::Camera> cam;

    void Setup(const engine::Rect& rect);
    void Render(const engine::Vector3& centre, float size, const engine::Rect& rect);
};

// The chapter path of the area-progress popup: a top view of the chapter's stage starts with a point per
// stage, lines between them, the boss on the last one, and the player's mark walking, on real time, from
// the first stage to the last one passed.
class UIAreaPath : public engine::Kestrane {
public:
    static constexpr float kPi = 3.1415927f;

    std::vector<engine::Ref<UIStagePoint>> stagePoints;
    std::vector<engine::Ref<UIStageLine>> stageLines;
    engine::Ref<TopViewCamera> topViewCamera;
    engine::Ref<engine::RawImage> topViewImage;
    engine::Ref<engine::RectTransform> allowedRect;
    engine::Ref<engine::Image> player;
    engine::Ref<engine::Image> boss;
    float lerpSectionTime = 0.3f;

    bool IsAnimating() const { return m_IsAnimating; }
    // The walk stops with the path.
    void OnDisable() override;

    // Builds the picture for the stage count reached and starts the walk.
    void OnGeneratePath(int stageId);
    void UpdatePoints(const std::vector<engine::Vector3>& points);
    void UpdateLines(const std::vector<engine::Vector3>& points);

    static float AngleInRad(const engine::Vector3& a, const engine::Vector3& b);
    static float AngleInDeg(const engine::Vector3& a, const engine::Vector3& b);

    // The last picture's orthographic size and centre.
    float orthographicSize() const { return m_Size; }
    const engine::Vector3& centre() const { return m_Centre; }
    int lerpSectionId() const { return m_LerpSectionId; }

private:
    engine::Routine Walk();

    bool m_IsAnimating = false;
    int m_LerpSectionId = 0;
    int m_LerpFinishId = 0;
    int m_Count = 0;
    float m_Size = 0;
    engine::Vector3 m_Centre;
    engine::RoutineHandle m_Walk;
};

}  // namespace drennvale
