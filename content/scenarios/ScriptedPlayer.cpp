/*
 * Plays a stage without a human by setting the same fire flag, camera angles and buttons that a
 * finger would reach. Bind collects the scene objects once; after that Act runs before each frame
 * and answers the hint, drag, ability and revive popups before Fight decides whether the fire
 * button is held. Fight picks a target through Nearest and InSight and turns the camera with
 * AimAt, while its timers and flags carry the decisions from one frame to the next. A player that
 * does not fire has its guns emptied by Unload, and Rearm puts the saved ammunition back after a
 * paid revive. ResetScenarioState and ScenarioTrace::Log serve the scenarios around it.
 */
#include "content/scenarios/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/utilities/Const.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/AbilityData.h"
#include "game/stage/Drop.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupAreaProgress.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/UIPopupNPC.h"
#include "game/stage/UIPopupReachedStage.h"
#include "game/stage/UIPopupRevive.h"
#include "game/stage/UIPopupTutorialDrag.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/UIButtonAbility.h"
#include "game/stage/hud/UIPopupLevelUp.h"

namespace content {
namespace {

using engine::Vector3;

// Added to the enemy's position only when it has neither an enabled head collider nor a body
// collider.
const Vector3 kAimHeight{0.0f, 1.0f, 0.0f};
// The finger's way across the screen for the drag step: more travel than the step asks for.
const engine::Vector2 kDragFrom{200.0f, 500.0f};
const engine::Vector2 kDragTo{900.0f, 1400.0f};
// The number of moves the drag is divided into between its two end points.
constexpr int kDragMoves = 8;

// The middle of the enemy's head, else of its body collider, else a point above its feet.
Vector3 AimPoint(const drennvale::CEnemyHealth& enemy) {
    // A head collider that is switched off is passed over, so the aim drops to the body instead of
    // to a part that takes no hits.
    if (const engine::Collider* head = enemy.headCollider.get(); head && head->enabled()) return head->bounds().center;
    if (const engine::Collider* body = enemy._collider.get()) return body->bounds().center;
    return enemy._transform()->position() + kAimHeight;
}

// Whether a shot from the camera would reach the enemy rather than a wall.
bool InSight(const drennvale::CEnemyHealth& enemy, const Vector3& eye) {
    engine::RaycastHit hit;
    // The line ends at the aim point, so no hit at all means nothing in the shot mask stands
    // between. A hit still counts as sight when the collider belongs to this same enemy, found by
    // climbing from the collider to its parents.
    if (!engine::Physics::Linecast(eye, AimPoint(enemy), hit, drennvale::Const::MASK_PLAYER_SHOT)) return true;
    const engine::Collider* collider = hit.collider.get();
    return collider && collider->GetComponentInParent<drennvale::CEnemyHealth>() == &enemy;
}

// The alive enemy nearest to the point, preferring one in sight; none when every enemy is down.
drennvale::CEnemyHealth* Nearest(const drennvale::EnemiesManager& enemies, const Vector3& from, const Vector3& eye,
                                 bool& visible) {
    drennvale::CEnemyHealth* best = nullptr;
    float bestDistance = 0;
    visible = false;
    enemies.ForEachAlive([&](drennvale::CEnemyHealth* enemy) {
        // The dead flag and the active state are checked again here, so an enemy that is down or
        // hidden in the hierarchy can never become the target.
        if (enemy->dead || !enemy->gameObject()->activeInHierarchy()) return;
        const bool seen = InSight(*enemy, eye);
        const float d = (enemy->_transform()->position() - from).sqrMagnitude();
        // Sight outranks distance, and distance decides only between two enemies of equal
        // visibility. With a hidden enemy 3 units away (9 squared) and a seen one 10 away (100),
        // the seen one wins in either order of visit.
        if (!best || (seen && !visible) || (seen == visible && d < bestDistance)) {
            best = enemy;
            bestDistance = d;
            visible = seen;
        }
    });
    return best;
}

// Turns the orbit camera straight onto the point, as a drag of the player's finger would.
void AimAt(const Vector3& point) {
    // Without an orbit camera the aim is left as it is.
    drennvale::ThirdPersonOrbitCam* orbit = drennvale::ThirdPersonOrbitCam::Instance();
    const engine::Transform* cam = orbit && orbit->cam ? orbit->cam.get() : nullptr;
    if (!cam) return;
    Vector3 f = cam->forward();
    Vector3 d = point - cam->position();
    // The full direction is normalised before d loses its height below, because the pitch needs
    // the vertical part and the turn must not have it.
    const Vector3 toAim = Vector3::Normalize(d);
    f.y = 0;
    d.y = 0;
    // With both vectors flattened the signed angle is a pure turn about the up axis, and it is
    // added to the present angle, not set as an absolute one.
    orbit->SetH(orbit->GetH() + Vector3::SignedAngle(f, d, Vector3::up));
    // The pitch is the difference of two elevations. For unit vectors the elevation is the arcsine
    // of y, so a target at y 0.5 seen by a level camera gives 30 degrees. The clamp keeps a
    // rounding such as 1.0000001 from turning the arcsine into NaN.
    const float pitch = std::asin(engine::Mathf::Clamp(toAim.y, -1.0f, 1.0f)) -
                        std::asin(engine::Mathf::Clamp(cam->forward().y, -1.0f, 1.0f));
    orbit->SetV(orbit->angleV + pitch * engine::Mathf::Rad2Deg);
}

// Taps the button of that name under the popup; false when it has none.
bool Tap(const drennvale::UIPopup& popup, const char* button) {
    const engine::Transform* found = popup.transform()->Find(button);
    engine::Button* press = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!press) return false;
    press->Click();
    return true;
}

// Gives the popup only while it is open in the hierarchy, so callers treat a popup that was never
// found and a closed one alike.
template <class Popup>
Popup* Shown(const engine::Ref<Popup>& ref) {
    Popup* popup = ref.get();
    return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
}

}  // namespace

void ResetScenarioState() {
    drennvale::PlayerProfile::Reset();
    drennvale::MyProfile::Reset();
    drennvale::GameProgress::Reset();
    // Set after the resets, so that a save left unfinished by one run does not look like one still
    // going on in the next.
    drennvale::GameProgress::saving = false;
    drennvale::CEnemyHealth::ResetStatics();
    drennvale::Drop::lastHealthTime = 0;
    drennvale::Catalog::Reset();
}

void ScenarioTrace::Log(const std::string& what) {
    char stamp[32];
    // Three decimals of game time, as in "t=1.500 ", put before the text.
    std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine::Time::time());
    m_Lines.push_back(stamp + what);
}

// Only the five objects that Fight needs decide the result. A stage without one of the popups
// still binds: its reference stays null and Shown treats it as closed.
bool ScriptedPlayer::Bind() {
    drennvale::CPlayer* player = drennvale::CPlayer::Instance();
    m_Controller = player ? player->controller.get() : nullptr;
    m_Shooter = player ? player->shootBehaviour.get() : nullptr;
    m_Health = player ? player->GetComponent<drennvale::CPlayerHealth>() : nullptr;
    m_Fire = drennvale::GUIFireBtn::Instance();
    m_Enemies = drennvale::EnemiesManager::Instance();
    const engine::Engine& engine = engine::Engine::Current();
    m_Choice = engine.FindObjectOfType<drennvale::UIPopupLevelUp>(true);
    m_Revive = engine.FindObjectOfType<drennvale::UIPopupRevive>(true);
    m_AreaProgress = engine.FindObjectOfType<drennvale::UIPopupAreaProgress>(true);
    m_ReachedStage = engine.FindObjectOfType<drennvale::UIPopupReachedStage>(true);
    m_Hint = engine.FindObjectOfType<drennvale::UIPopupNPC>(true);
    m_Drag = engine.FindObjectOfType<drennvale::UIPopupTutorialDrag>(true);
    return m_Controller && m_Shooter && m_Health && m_Fire && m_Enemies;
}

void ScriptedPlayer::Release() {
    // Only the button is let go; the cover, recovery and ammunition state stays, so Act can go on
    // from it afterwards.
    if (drennvale::GUIFireBtn* fire = m_Fire.get()) fire->pressed = false;
}

bool ScriptedPlayer::CloseResults(ScenarioTrace& trace) {
    // A popup tapped in this call still counts as open, so true comes at the earliest on the next
    // call, once both are really gone.
    bool open = false;
    for (const auto& [ref, name] :
         {std::pair{m_AreaProgress, "area progress"}, std::pair{m_ReachedStage, "reached stage"}}) {
        drennvale::UIPopup* popup = Shown(ref);
        if (!popup) continue;
        open = true;
        // One that refuses to close yet is left for a later call, and the result stays false
        // meanwhile.
        if (!popup->CanClose()) continue;
        popup->OnClickClose();
        trace.Log(std::string("result popup tapped away: ") + name);
    }
    return !open;
}

void ScriptedPlayer::Act(ScenarioTrace& trace) {
    if (!m_Controller || !m_Shooter || !m_Health || !m_Fire || !m_Enemies) return;
    // The flag is set once and never cleared, since leaning out leaves the covering state and
    // Fight must go on after that. Until it is set Fight keeps the button up.
    if (!m_Covered && m_Controller->state() == drennvale::CPlayerController::PlayerState::Covering) {
        m_Covered = true;
        trace.Log("the player is in cover");
    }
    ReadHint(trace);
    FollowTutorial(trace);
    ChooseAbility(trace);
    AnswerRevive(trace);
    // Waits until the popup has gone and the player is alive again. Rearm sets m_Fires, which
    // makes this condition false from then on, so the guns are restored once.
    if (m_RevivePaid && !m_Fires && !m_Health->IsDead() && !Shown(m_Revive)) Rearm(trace);
    Fight(trace);
}

void ScriptedPlayer::ReadHint(ScenarioTrace& trace) {
    drennvale::UIPopupNPC* hint = Shown(m_Hint);
    if (!hint) return;
    std::string text = hint->npcText ? hint->npcText->text() : std::string();
    for (char& c : text)
        if (c == '\n') c = ' ';
    // Logged only when the button was found, so a hint that stays open without one does not fill
    // the trace each frame.
    if (Tap(*hint, "OK")) trace.Log("hint read and tapped away: \"" + text + "\"");
}

// The drag is repeated each frame for as long as the popup stays open.
void ScriptedPlayer::FollowTutorial(ScenarioTrace& trace) {
    if (!m_FirstRun || !Shown(m_Drag)) return;
    trace.Log("first-run tutorial: a finger drags across the screen");
    engine::EventSystem::current().Drag(kDragFrom, kDragTo, kDragMoves);
}

void ScriptedPlayer::Fight(ScenarioTrace& trace) {
    drennvale::GUIFireBtn* fire = m_Fire.get();
    const drennvale::ShootBehaviour* shooter = m_Shooter.get();
    const drennvale::CPlayerHealth* health = m_Health.get();
    // The active index is checked against the weapon list before use; an index outside it counts
    // as having no weapon and keeps the button up.
    const int active = shooter->activeWeapon;
    drennvale::InteractiveWeapon* weapon = active >= 0 && active < static_cast<int>(shooter->weapons.size())
                                               ? shooter->weapons[static_cast<size_t>(active)].get()
                                               : nullptr;
    if (!m_Covered || !weapon || health->IsDead()) {
        fire->pressed = false;
        return;
    }
    const float now = engine::Time::time();
    // Under a third once more since the last time (a heart may have lifted it above).
    const bool low = health->hp() * 3 < health->maxHp();
    // Starts a recovery only on the frame the health crosses the line. With 100 hp at most, 34 is
    // not low (102 against 100) and 33 is (99). Staying low does not start another recovery, so
    // the player leans out again after kRecoverSeconds.
    if (low && !m_Low) {
        m_Recovering = true;
        m_RecoverUntil = now + kRecoverSeconds;
        char line[96];
        std::snprintf(line, sizeof line, "back to cover at %d of %d hp", health->hp(), health->maxHp());
        trace.Log(line);
    }
    m_Low = low;
    if (m_Recovering && now >= m_RecoverUntil) m_Recovering = false;
    const drennvale::ThirdPersonOrbitCam* orbit = drennvale::ThirdPersonOrbitCam::Instance();
    const Vector3 from = m_Controller->transform()->position();
    const Vector3 eye = orbit && orbit->cam ? orbit->cam->position() : from;
    bool visible = false;
    drennvale::CEnemyHealth* target = Nearest(*m_Enemies, from, eye, visible);
    // Up while the magazine holds a shot and an enemy is in sight; with every enemy hidden, up and down
    // in turn to look for one. Down to reload, which starts by itself in cover.
    if (!m_Fires) Unload(*weapon);
    // Last frame's button state is the memory for looking around: with the enemies hidden it is
    // kept for kLookSeconds and then flipped.
    const bool wasUp = fire->pressed;
    bool up = false;
    // A spent picked-up gun is tried all the same: the empty click hands over to the next weapon.
    if (target && !m_Recovering && (weapon->mag > 0 || weapon->IsOutOfBullets()))
        up = visible || (now - m_Since < kLookSeconds ? wasUp : !wasUp);
    // The look timer restarts only on a change. A player that rose at 10 s and sees nobody ducks
    // at 12 s and rises again at 14 s.
    if (up != wasUp) m_Since = now;
    fire->pressed = up;
    // The camera follows the target even while it is hidden, so the view already points there when
    // it shows itself.
    if (fire->pressed && target) AimAt(AimPoint(*target));
}

void ScriptedPlayer::ChooseAbility(ScenarioTrace& trace) {
    drennvale::UIPopupLevelUp* choice = Shown(m_Choice);
    if (!choice || choice->btns.empty()) return;
    drennvale::UIButtonAbility* first = choice->btns.front().get();
    if (!first || !first->ability || !first->btn) return;
    // A tap within the guard time after the buttons were set up is held back. Unscaled time is
    // used so that the wait also ends while game time is slowed or stopped.
    if (engine::Time::unscaledTime() - first->setupTime < drennvale::UIButtonAbility::kTapGuard) return;
    std::string offered;
    for (const engine::Ref<drennvale::UIButtonAbility>& button : choice->btns)
        if (const drennvale::UIButtonAbility* b = button.get(); b && b->ability)
            offered += (offered.empty() ? "" : ", ") + b->ability->abilityName;
    trace.Log("abilities offered: " + offered + "; taken: " + first->ability->abilityName);
    first->btn->Click();
}

// Either declines or pays, as the player was made. m_RevivePaid is set only after the tap found
// its button, so a failed try is repeated on the next frame, while a successful one is never made
// twice.
void ScriptedPlayer::AnswerRevive(ScenarioTrace& trace) {
    drennvale::UIPopupRevive* revive = Shown(m_Revive);
    if (!revive) return;
    if (!m_ReviveWithHC) {
        if (Tap(*revive, "Close")) trace.Log("revive declined");
        return;
    }
    // Tapped once; the popup then waits for the server's answer.
    if (m_RevivePaid || revive->busy()) return;
    if (!Tap(*revive, "Revive")) return;
    m_RevivePaid = true;
    char line[96];
    std::snprintf(line, sizeof line, "revive paid: %d hard currency in hand", drennvale::PlayerProfile::hc);
    trace.Log(line);
}

// Its gun is not loaded: the player rises and aims all the same, and no shot ever leaves.
void ScriptedPlayer::Unload(drennvale::InteractiveWeapon& weapon) {
    // This runs on each fighting frame, but a gun is recorded only the first time it is seen.
    // Recording it again would store the zeros written below, and Rearm would then give back an
    // empty gun.
    const bool known = std::any_of(m_Unloaded.begin(), m_Unloaded.end(),
                                   [&](const Loaded& loaded) { return loaded.weapon.get() == &weapon; });
    if (!known) m_Unloaded.push_back({&weapon, weapon.mag, weapon.totalBullets, weapon.infiniteBullets});
    weapon.mag = 0;
    weapon.totalBullets = 0;
    weapon.infiniteBullets = false;
}

void ScriptedPlayer::Rearm(ScenarioTrace& trace) {
    for (const Loaded& loaded : m_Unloaded) {
        drennvale::InteractiveWeapon* weapon = loaded.weapon.get();
        // A gun that no longer exists is passed over; the others still get their ammunition back.
        if (!weapon) continue;
        weapon->mag = loaded.mag;
        weapon->totalBullets = loaded.totalBullets;
        weapon->infiniteBullets = loaded.infiniteBullets;
    }
    m_Unloaded.clear();
    // From here Fight stops calling Unload, otherwise the guns would be emptied again on the next
    // frame.
    m_Fires = true;
    trace.Log("revived: the player loads its gun and fights on");
}

}  // namespace content
