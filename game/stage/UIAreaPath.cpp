/*
 * Turns the start positions of a chapter's stages into a flat map and walks a mark along it.
 * OnGeneratePath fits an orthographic view around the starts, renders it, and projects each start
 * through that same camera, so the widgets agree with the picture beneath them. UpdatePoints has
 * to run before UpdateLines, which reads the line ends back from the placed point widgets. Walk
 * then moves the player's mark section by section, using the section counters set by
 * OnGeneratePath, and m_IsAnimating tells the popup when the walk is over.
 */
#include "game/stage/UIAreaPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CombatFx.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/StageData.h"

namespace drennvale {
namespace {

// Below this the stages give no spread to fit (one stage, or every start on one spot).
constexpr float kLeastHalf = 1.0f;

// A copy of a path widget's rectangle and image under the same parent.
engine::Image* CopyWidget(const engine::Image* source, const char* name) {
    const engine::RectTransform* from = engine::RectTransform::Of(source->gameObject());
    engine::RectTransform* rect = engine::RectTransform::Create(name, source->transform()->parent());
    if (from) {
        // An anchored position is measured from the anchors and the pivot, so a copy with
        // different ones would land elsewhere when given the same coordinates. The position itself
        // is not copied; the callers place the copy later.
        rect->SetAnchorMin(from->anchorMin());
        rect->SetAnchorMax(from->anchorMax());
        rect->SetPivot(from->pivot());
        rect->SetSizeDelta(from->sizeDelta());
    }
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(source->sprite());
    image->SetColor(source->color());
    image->SetRaycastTarget(source->raycastTarget());
    return image;
}

engine::RectTransform* RectOf(const engine::Component* widget) {
    return widget ? engine::RectTransform::Of(widget->gameObject()) : nullptr;
}

engine::Vector3 Anchored(const engine::Component* widget) {
    const engine::RectTransform* rect = RectOf(widget);
    return rect ? rect->anchoredPosition3D() : engine::Vector3::zero;
}

void Place(const engine::Component* widget, const engine::Vector3& at) {
    if (engine::RectTransform* rect = RectOf(widget)) rect->SetAnchoredPosition({at.x, at.y});
}

}  // namespace

void UIStagePoint::OnSetColor(const engine::Color& color) {
    if (engine::Image* image = img.get()) image->SetColor(color);
}

void UIStageLine::OnSetColor(const engine::Color& color) {
    if (engine::Image* image = img.get()) image->SetColor(color);
}

void TopViewCamera::Setup(const engine::Rect& rect) {
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    // The texture is kept between pictures and replaced only when the whole-pixel size changes.
    // Fractions are cut before comparing, so 299.2 and 299.8 both ask for 299 pixels and share one
    // texture.
    if (!rt || rt->width() != width || rt->height() != height) rt = engine::RenderTexture::Make(width, height, 24);
    if (!cam) cam = GetComponent<engine::Camera>();
    if (engine::Camera* camera = cam.get()) {
        camera->targetTexture = rt;
        camera->SetEnabled(false);
    }
}

void TopViewCamera::Render(const engine::Vector3& centre, float size, const engine::Rect& rect) {
    Setup(rect);
    engine::Camera* camera = cam.get();
    if (!camera) {
        engine::Log::Error("TopViewCamera> no camera to render the top view");
        return;
    }
    // Only x and z of the centre matter: the height is fixed, so the starts' own heights never
    // move the camera.
    camera->transform()->SetPosition({centre.x, 50.0f, centre.z});
    camera->orthographicSize = size;
    camera->Render();
}

// Works in the x-y plane of the widgets, not the world's x-z plane. From (0, 0) to (0, 10) it
// gives a quarter turn, and two equal points give 0 because atan2(0, 0) is 0.
float UIAreaPath::AngleInRad(const engine::Vector3& a, const engine::Vector3& b) {
    return std::atan2(b.y - a.y, b.x - a.x);
}

float UIAreaPath::AngleInDeg(const engine::Vector3& a, const engine::Vector3& b) {
    return AngleInRad(a, b) * 180.0f / kPi;
}

void UIAreaPath::OnDisable() {
    // A stopped walk never reaches its own last line, so the flag is cleared here; otherwise the
    // popup would go on refusing to close.
    StopRoutine(m_Walk);
    m_IsAnimating = false;
}

void UIAreaPath::OnGeneratePath(int stageId) {
    engine::Log::Info("OnGeneratePath");
    // An earlier walk must end first, since two running at once would both advance m_LerpSectionId
    // and pull the mark to different places.
    StopRoutine(m_Walk);
    m_IsAnimating = false;
    const AssetManager* assets = AssetManager::Instance();
    const int chapter = PlayerProfile::currentChapter();
    if (chapter < 0 || chapter >= static_cast<int>(assets->stages.size())) {
        engine::Log::Error("UIAreaPath> no stages for chapter ", chapter);
        return;
    }
    // One entry per stage, taken from its first variant. A stage without variants still adds the
    // origin, which keeps index i meaning stage i in the points and lines, and also counts towards
    // the bounds.
    std::vector<engine::Vector3> starts;
    for (const AssetManager::StageVariants& variants : assets->stages[static_cast<size_t>(chapter)])
        starts.push_back(variants.empty() ? engine::Vector3::zero : variants.front()->playerData.pos);
    m_Count = static_cast<int>(starts.size());
    if (m_Count == 0) return;

    engine::Vector3 min = starts.front();
    engine::Vector3 max = starts.front();
    for (const engine::Vector3& p : starts) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    m_Centre = min + (max - min) * 0.5f;
    const float dx = max.x - min.x;
    const float dz = max.z - min.z;
    const engine::RectTransform* allowed = allowedRect.get();
    const engine::RectTransform* imageRect = RectOf(topViewImage.get());
    const float allowedWidth = allowed ? allowed->rect().width : 1.0f;
    const float allowedHeight = allowed && allowed->rect().height > 0 ? allowed->rect().height : 1.0f;
    const engine::Rect picture = imageRect ? imageRect->rect() : engine::Rect(0, 0, allowedWidth, allowedHeight);
    const float aspect = allowedWidth / allowedHeight;
    // Half the world height that the allowed rectangle must show. With a 400 by 200 rectangle the
    // aspect is 2; starts spread 60 by 20 are limited by width, as 60 > 40, so half is 60 * 0.5 /
    // 2 = 15, which shows 30 units up and 60 across.
    float half = dx > dz * aspect ? dx * 0.5f / aspect : dz * 0.5f;
    // Written as a negated comparison so that a NaN is replaced as well as a value that is too
    // small.
    if (!(half >= kLeastHalf)) half = kLeastHalf;
    // The camera fills the whole picture, not just the allowed part, so the size grows by the
    // ratio of their heights. A picture 300 high around an allowed height of 200 turns a half of
    // 15 into 22.5.
    m_Size = picture.height / allowedHeight * half;

    std::vector<engine::Vector3> points;
    points.reserve(starts.size());
    TopViewCamera* view = topViewCamera.get();
    if (view) {
        // Rendering comes before the projection below because it sets the camera's position, size
        // and target texture, and WorldToScreenPoint depends on them.
        view->Render(m_Centre, m_Size, picture);
        if (engine::RawImage* image = topViewImage.get(); image && view->rt) image->SetTexture(view->rt->name());
    }
    const engine::Camera* camera = view ? view->cam.get() : nullptr;
    for (const engine::Vector3& start : starts) {
        const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(start) : engine::Vector3::zero;
        // Moves the origin from the picture's corner to its middle: in a picture 400 wide, screen
        // x 300 becomes 100.
        points.emplace_back(screen.x - picture.width * 0.5f, screen.y - picture.height * 0.5f, 0.0f);
    }

    // Both lists are gathered afresh from the children on each call, replacing whatever references
    // they held before.
    stagePoints.clear();
    for (UIStagePoint* point : GetComponentsInChildren<UIStagePoint>(true)) stagePoints.emplace_back(point);
    stageLines.clear();
    for (UIStageLine* line : GetComponentsInChildren<UIStageLine>(true)) stageLines.emplace_back(line);
    UpdatePoints(points);
    UpdateLines(points);
    if (!stagePoints.empty()) Place(player.get(), Anchored(stagePoints.front().get()));

    m_LerpSectionId = 0;
    m_LerpFinishId = stageId;
    // A path off screen has nothing to walk.
    if (!gameObject()->activeInHierarchy()) return;
    // Set before the routine starts, because Walk clears it on finishing. A walk with no section
    // to cover could otherwise finish first and leave the flag set for good.
    m_IsAnimating = true;
    m_Walk = StartRoutine(Walk());
}

void UIAreaPath::UpdatePoints(const std::vector<engine::Vector3>& points) {
    const int n = static_cast<int>(points.size());
    if (stagePoints.empty() || !stagePoints.front()) {
        engine::Log::Error("UIAreaPath> the path has no stage point to copy");
        return;
    }
    // Points are only ever added here. Those beyond n are switched off below instead of destroyed,
    // so a longer chapter can use them again.
    while (static_cast<int>(stagePoints.size()) < n) {
        const UIStagePoint* first = stagePoints.front().get();
        auto* copy =
            CopyWidget(first->img.get() ? first->img.get() : first->GetComponent<engine::Image>(), "StagePoint")
                ->gameObject()
                ->AddComponent<UIStagePoint>();
        copy->img = copy->GetComponent<engine::Image>();
        stagePoints.emplace_back(copy);
    }
    for (int i = 0; i < static_cast<int>(stagePoints.size()); ++i) {
        UIStagePoint* point = stagePoints[static_cast<size_t>(i)].get();
        if (!point) continue;
        point->OnSetColor(engine::Color::white);
        // Undoes what a previous walk left behind: its yellow colour, and the enlarged scale if it
        // was stopped halfway through a section.
        point->transform()->SetLocalScale(engine::Vector3::one);
        point->gameObject()->SetActive(i < n);
        if (i < n) Place(point, points[static_cast<size_t>(i)]);
    }
    if (n == 0) return;
    // The boss stands in the last stage's place.
    Place(boss.get(), points.back());
    // The hidden point has still been placed, so UpdateLines can end the last line on it.
    if (UIStagePoint* last = stagePoints[static_cast<size_t>(n - 1)].get()) last->gameObject()->SetActive(false);
}

void UIAreaPath::UpdateLines(const std::vector<engine::Vector3>& points) {
    // Five points need four lines; the lower bound turns the -1 of an empty list into 0.
    const int lines = std::max(0, static_cast<int>(points.size()) - 1);
    if (stageLines.empty() || !stageLines.front()) {
        if (lines > 0) engine::Log::Error("UIAreaPath> the path has no stage line to copy");
        return;
    }
    while (static_cast<int>(stageLines.size()) < lines) {
        const UIStageLine* first = stageLines.front().get();
        auto* copy = CopyWidget(first->img.get() ? first->img.get() : first->GetComponent<engine::Image>(), "StageLine")
                         ->gameObject()
                         ->AddComponent<UIStageLine>();
        copy->img = copy->GetComponent<engine::Image>();
        copy->rectTransform = engine::RectTransform::Of(copy->gameObject());
        stageLines.emplace_back(copy);
    }
    for (int k = 0; k < static_cast<int>(stageLines.size()); ++k) {
        UIStageLine* line = stageLines[static_cast<size_t>(k)].get();
        if (!line) continue;
        engine::RectTransform* rect = line->rectTransform.get() ? line->rectTransform.get() : RectOf(line);
        line->OnSetColor(engine::Color::white);
        line->gameObject()->SetActive(k < lines);
        if (!rect) continue;
        // Back to the thin line, since Walk thickens the ones it has passed to 4. The length is
        // kept here and set below for the lines in use.
        rect->SetSizeDelta({rect->sizeDelta().x, 2.0f});
        if (k >= lines || k + 1 >= static_cast<int>(stagePoints.size())) continue;
        const engine::Vector3 a = Anchored(stagePoints[static_cast<size_t>(k)].get());
        const engine::Vector3 b = Anchored(stagePoints[static_cast<size_t>(k + 1)].get());
        // The line is a bar laid on the midpoint, turned to the slope and stretched to the
        // distance. From (0, 0) to (30, 40) it sits at (15, 20), is 50 long and is turned by about
        // 53 degrees.
        rect->SetAnchoredPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
        rect->SetLocalEulerAngles({0.0f, 0.0f, AngleInDeg(a, b)});
        rect->SetSizeDelta({engine::Vector3::Distance(a, b), 2.0f});
    }
}

engine::Routine UIAreaPath::Walk() {
    // The finish is a count of stages while sections are indexes, hence the - 1: a stageId of 3
    // walks sections 0 and 1 and stops on the third point. A stageId of 0 or 1 walks nothing, and
    // one beyond the chapter stops at its last stage.
    while (m_LerpSectionId < m_LerpFinishId - 1 && m_LerpSectionId + 1 < static_cast<int>(stagePoints.size()) &&
           m_LerpSectionId + 1 < m_Count) {
        UIStagePoint* fromPoint = stagePoints[static_cast<size_t>(m_LerpSectionId)].get();
        const engine::Vector3 from = Anchored(fromPoint);
        // The last stage's point is hidden: its place is the boss's.
        const bool toBoss = m_LerpSectionId + 1 == m_Count - 1;
        const engine::Vector3 to = toBoss && boss.get()
                                       ? Anchored(boss.get())
                                       : Anchored(stagePoints[static_cast<size_t>(m_LerpSectionId + 1)].get());
        float t = 0;
        // A section time of zero or less skips this loop, so the division is never reached and the
        // mark jumps straight to the end.
        while (t < lerpSectionTime) {
            const float f = t / lerpSectionTime;
            Place(player.get(), from + (to - from) * f);
            // The point being left starts at three times its size and shrinks to normal: halfway,
            // f = 0.5 gives 2.
            if (fromPoint) fromPoint->transform()->SetLocalScale(engine::Vector3::one * (3.0f - 2.0f * f));
            co_await engine::NextFrame();
            t += engine::Time::unscaledDeltaTime();
        }
        // The loop ends once t passes the section time, usually without a step at exactly f = 1,
        // so the final position and scale are set outright.
        Place(player.get(), to);
        if (fromPoint) fromPoint->transform()->SetLocalScale(engine::Vector3::one);
        CombatFx::PlayFlat(Sfx::UIAreaProgress);
        if (fromPoint) fromPoint->OnSetColor(engine::Color::yellow);
        if (m_LerpSectionId < static_cast<int>(stageLines.size()))
            if (UIStageLine* line = stageLines[static_cast<size_t>(m_LerpSectionId)].get()) {
                line->OnSetColor(engine::Color::yellow);
                if (engine::RectTransform* rect = line->rectTransform.get() ? line->rectTransform.get() : RectOf(line))
                    rect->SetSizeDelta({rect->sizeDelta().x, 4.0f});
            }
        ++m_LerpSectionId;
        co_await engine::NextFrame();
    }
    m_IsAnimating = false;
}

}  // namespace drennvale
