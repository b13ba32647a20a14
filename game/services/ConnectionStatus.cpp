/*
 * Watches the game's servers: one coroutine loop fetches pages from a list of hosts, and the
 * answers drive the overlay, the time scale and the failure count. Poll runs CheckVersion and then
 * repeats Check; both go through FetchFromHosts, which moves to the next host when a fetch fails.
 * A resume from the background or a Restart drops the running loop through StartPolling and begins
 * a new one. `freeze` keeps later screens off a locked overlay, and within this class only Restart
 * clears it. Awake has to settle the singleton before Start, because a copy that is not the
 * instance does not poll.
 */
#include "game/services/ConnectionStatus.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/net/Http.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/ComponentTypes.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/Utils.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/MyAnalytics.h"
#include "game/services/UIAccountExistPopup.h"
#include "platform/backend/BackendService.h"

namespace drennvale {
namespace {

constexpr double kBackgroundLimit = 21600.0;  // seconds in the background before a resume restarts
constexpr float kConnectedWait = 10.0f;       // between status checks while connected
constexpr int kSocketSlackMs = 2000;          // the transport's own time-out is a backstop only
constexpr int kBackendBanned = 1002;
constexpr int kBackendNotAuthenticated = 1074;
constexpr int kBackendTicketExpired = 1153;

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Microseconds since the clock's epoch, reduced modulo the generator's `m` so that the seed stays
// below it.
std::int64_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count() % Utils::RandomNumberGenerator::m;
}

// At least `width` digits, leading zeros.
std::string Padded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

// The outcome of one page request. `status` is filled in for HttpError only and `body` for Body
// only; the other kinds leave both at their defaults in a fresh record.
struct ConnectionStatus::PageAnswer {
    enum class Kind { Body, HttpError, NetworkError, TimedOut, NoHost } kind = Kind::NetworkError;
    int status = 0;
    std::string body;
    bool answered() const { return kind == Kind::Body; }
    std::string Describe() const {
        switch (kind) {
            case Kind::Body: return "answered";
            case Kind::HttpError: return "HTTP " + std::to_string(status);
            case Kind::NetworkError: return "network error";
            case Kind::TimedOut: return "timed out";
            case Kind::NoHost: return "no base address";
        }
        return "";
    }
};

ConnectionStatus::ConnectionStatus() : m_Random(ClockSeed()) {}

// Needs both `paused` and `pauseTime`, so it is false while the application is in the foreground.
// The epsilon keeps the limit strict: exactly 21600 s away is not yet a time-out.
bool ConnectionStatus::TimeOut() { return paused && Now() - pauseTime > kBackgroundLimit + engine::kTimeEpsilon; }

// Equal versions pass: a client at 7 is recent enough when 7 is required and outdated when 8 is.
bool ConnectionStatus::IsOutdated(const BackendVersion& version) { return Const::forceUpdateVersion < version.android; }

void ConnectionStatus::Awake() {
    // The copy in a reloaded start-up scene is destroyed by the base, yet it still counts as a start.
    WakeSingleton();
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
    pauseTime = Now();
    MyAnalytics::TrackAppStart();
    // The polling goes on in the background, so a resume knows at once whether the servers are there.
    engine::Application::SetRunInBackground(true);
}

void ConnectionStatus::Start() {
    // A duplicate stops here with `m_Started` still false, so OnApplicationPause ignores it too.
    if (Instance() != this) return;
    StartPolling();
    m_Started = true;
}

// Stopping the old routines first keeps two loops from counting failures and setting the time
// scale side by side.
void ConnectionStatus::StartPolling() {
    StopAllRoutines();
    StartRoutine(Poll());
}

void ConnectionStatus::OnApplicationPause(bool pausedNow) {
    if (!m_Started) return;
    if (pausedNow) {
        pauseTime = Now();
        paused = true;
        return;
    }
    // Judged before `paused` is cleared, because TimeOut is false without it. Seven hours away
    // (25200 s) starts the game over; five hours (18000 s) only begins a new polling loop, which
    // also asks for the version again unless that check is overridden.
    if (TimeOut()) {
        paused = false;
        Restart();
        return;
    }
    paused = false;
    StartPolling();
}

void ConnectionStatus::Restart() {
    engine::Log::Info("ConnectionStatus> restart");
    // Unlocks the overlay without hiding it. Until this is false, ShowScreen ignores each request.
    freeze = false;
    connected = false;
    MyProfile::restarting = true;
    PlayerProfile::loaded = false;
    Catalog::loaded = false;
    TitleData::loaded = false;
    for (const std::string& name : classesToRemove) {
        if (!ComponentTypes::Known(name)) {
            engine::Log::Warning("ConnectionStatus> no component type named \"", name, "\" to remove");
            continue;
        }
        engine::Component* found = ComponentTypes::FindFirst(name);
        // The monitor's own object is passed over even if one of its components is listed:
        // destroying it would take away the loop that StartPolling begins below.
        if (!found || found->gameObject() == gameObject()) continue;
        engine::Object::DestroyImmediate(found->gameObject());
    }
    attempt = 0;
    engine::SceneManager::LoadScene(0);
    StartPolling();
}

void ConnectionStatus::ShowScreen(CSSreen screen, bool forceFreeze) {
    // The first locking screen wins: once NewVersion is up, a later NotConnected from a failed
    // check changes nothing.
    if (freeze) return;
    if (engine::GameObject* overlay = overlayCanvas.get(); overlay && !overlay->activeSelf()) overlay->SetActive(true);
    if (LocksOverlay(screen) || forceFreeze) freeze = true;
    const std::size_t shown = static_cast<std::size_t>(screen);
    // Switches the chosen entry on and the others off, so at most one screen shows. Null entries
    // are skipped, and an index past the end of the list leaves all of them off.
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (engine::GameObject* entry = screens[i].get()) entry->SetActive(i == shown);
}

void ConnectionStatus::HideAll(bool force) {
    if (freeze && !force) return;
    if (engine::GameObject* overlay = overlayCanvas.get(); overlay && overlay->activeSelf()) overlay->SetActive(false);
}

bool ConnectionStatus::CheckNewVersion(const BackendVersion& version) {
    if (!IsOutdated(version)) return false;
    engine::Log::Info("ConnectionStatus> version ", version.android, " required");
    ShowScreen(CSSreen::NewVersion, false);
    connected = false;
    newVersionExist = true;
    // Called from CheckVersion, this also stops the Poll loop that is waiting for it, so no status
    // check follows. Callers should have finished their own reporting before the call.
    StopAllRoutines();
    return true;
}

engine::Task<void> ConnectionStatus::ShowOtherAccount(Json::PlayerInfoSmall info) {
    if (freeze) co_return;
    // Taken before the first wait: the monitor can be destroyed while this task is suspended, and
    // the reference is tested before any member is used again.
    engine::Ref<ConnectionStatus> self = this;
    UIAccountExistPopup::newAccountInfo = std::move(info);
    while (!PlayerProfile::loaded) {
        if (!engine::Application::isPlaying()) co_return;
        co_await engine::Delay(100);
        if (!self) co_return;
    }
    if (!engine::Application::isPlaying()) co_return;
    // ShowScreen tests the lock again, so a locking screen raised during the wait keeps its place.
    self->ShowScreen(CSSreen::AccountExist, false);
}

void ConnectionStatus::ShowNonProgressionError(int code, bool freezeOverlay) {
    if (engine::Text* label = debugText.get()) {
        // Three digits at least: code 7 reads "007", while 1002 stays "1002".
        label->SetText("FATAL ERROR: " + Padded(code, 3) +
                       "\n\nUSER ID: " + (PlayerProfile::loaded ? PlayerProfile::id : "?") +
                       "\n\nSend this screenshot to " + supportEmail);
    }
    ShowScreen(CSSreen::DebugPopup, freezeOverlay);
}

// A ban seen in the start-up scene does nothing here, which avoids reloading that scene over and
// over. The two sign-in codes restart from any scene, and other codes are left alone.
void ConnectionStatus::DefaultBackendErrorHandler(const platform::BackendError& error) {
    ConnectionStatus* monitor = Instance();
    if (!monitor) return;
    if (error.code == kBackendBanned) {
        if (!Utils::InSplash()) monitor->Restart();
    } else if (error.code == kBackendTicketExpired || error.code == kBackendNotAuthenticated) {
        monitor->Restart();
    }
}

void ConnectionStatus::OnClickStore() { engine::Application::OpenURL(Const::RateLinkAndroid()); }

void ConnectionStatus::OnClickNoSpace() { engine::Application::Quit(); }

// Restart clears the lock but leaves the overlay on, so hiding it is a separate step.
void ConnectionStatus::OnClickOtherLogin() {
    Restart();
    HideAll(true);
}

void ConnectionStatus::SetRandomSeed(std::int64_t seed) {
    // A non-negative state keeps every draw non-negative.
    m_Random = Utils::RandomNumberGenerator(seed < 0 ? 0 : seed % Utils::RandomNumberGenerator::m);
}

std::string ConnectionStatus::RandomizeUrl(const std::string& page) {
    const std::string& host = hosts[static_cast<std::size_t>(currentHost)];
    std::string url = host + page + "?r=";
    // Each draw of the generator lies in [0, 2147483647).
    url += Padded(m_Random.NextInt(), 10);
    // Padding makes the query always twenty digits long: a draw of 48271 is written as
    // "0000048271".
    url += Padded(m_Random.NextInt(), 10);
    return url;
}

// Callers change `attempt` before they report, so the log and the listeners see the count that
// includes this outcome.
void ConnectionStatus::Report(const std::string& page, const std::string& outcome) {
    engine::Log::Info("ConnectionStatus> ", page, ": ", outcome, ", attempt ", attempt);
    checked.Invoke(page, outcome);
}

// `out` refers to a record in the waiting caller's frame, so the caller has to stay suspended
// until this routine ends.
engine::Routine ConnectionStatus::Fetch(std::string page, PageAnswer& out) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = RandomizeUrl(page);
    // With the default 10 s this gives 10000 + 2000 = 12000 ms, so the deadline below normally
    // passes first and the outcome is TimedOut.
    request.timeoutMs = static_cast<int>(requestTimeout * 1000.0f) + kSocketSlackMs;
    // The answer lands in a slot the request shares: a routine stopped meanwhile (a restart) never sees it.
    auto slot = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::Http::Send(std::move(request), [slot](engine::HttpResponse response) { *slot = std::move(response); });
    const double deadline = Now() + requestTimeout;
    // The lambda refers to locals of this coroutine, which live on in its frame while it is
    // suspended. Real time is used because the game's time scale is 0 while offline.
    co_await engine::Until([&] { return slot->has_value() || Now() >= deadline - engine::kTimeEpsilon; });
    if (!slot->has_value()) {
        out.kind = PageAnswer::Kind::TimedOut;
    } else if (!(*slot)->ok()) {
        // Without a transport answer there is no status worth reading, so this is tested before
        // the status range. A 503 becomes HttpError, and a 204 counts as a body, though an empty
        // one.
        out.kind = PageAnswer::Kind::NetworkError;
    } else if ((*slot)->status < 200 || (*slot)->status >= 300) {
        out.kind = PageAnswer::Kind::HttpError;
        out.status = (*slot)->status;
    } else {
        out.kind = PageAnswer::Kind::Body;
        out.body = std::move((*slot)->body);
    }
}

// The count rises even when a locked overlay ignores the screen, so retry waits and the restart
// threshold do not depend on what is shown.
void ConnectionStatus::Fail() {
    ShowScreen(CSSreen::NotConnected, false);
    connected = false;
    ++attempt;
}

// With two hosts, a failure on index 0 moves to 1 and returns false; a failure on 1 counts one
// failed check, goes back to 0 and returns true. A whole round of hosts thus costs one attempt,
// not one per host.
bool ConnectionStatus::RotateHost() {
    const int count = static_cast<int>(hosts.size());
    if (currentHost >= count - 1) {
        Fail();
        currentHost = 0;
        return true;
    }
    currentHost = (currentHost + 1) % count;
    return false;
}

engine::Routine ConnectionStatus::FetchFromHosts(std::string page, PageAnswer& out) {
    for (;;) {
        if (hosts.empty()) {
            engine::Log::Error("ConnectionStatus> no base address for ", page);
            out.kind = PageAnswer::Kind::NoHost;
            Fail();
            Report(page, out.Describe());
            co_return;
        }
        // The list is a public setting and may have become shorter than the remembered index.
        if (currentHost < 0 || currentHost >= static_cast<int>(hosts.size())) currentHost = 0;
        co_await Fetch(page, out);
        // `currentHost` stays on the host that answered, so the next page is asked there first.
        if (out.answered()) co_return;
        const bool ended = RotateHost();
        Report(page, out.Describe());
        if (ended) co_return;
    }
}

engine::Routine ConnectionStatus::Check() {
    PageAnswer answer;
    co_await FetchFromHosts("status.html", answer);
    if (!answer.answered()) co_return;
    // The whole body must match: "ok" followed by a line break falls through to the last branch
    // and counts as a failure.
    if (answer.body == "ok") {
        connected = true;
        // Poll does not restart in the start-up scene, so six failures can build up there; the
        // first good answer then starts the game over.
        if (attempt >= maxAttempt) Restart();
        attempt = 0;
        if (engine::GameObject* overlay = overlayCanvas.get(); overlay && overlay->activeSelf()) HideAll(false);
        Report("status.html", "ok");
    } else if (answer.body == "um") {
        ShowScreen(CSSreen::UnderMaintenance, false);
        connected = false;
        newVersionExist = true;
        Report("status.html", "um");
    } else {
        Fail();
        Report("status.html", "other text");
    }
}

engine::Routine ConnectionStatus::CheckVersion() {
    PageAnswer answer;
    co_await FetchFromHosts("version2.html", answer);
    if (!answer.answered()) co_return;
    BackendVersion version;
    engine::Json record;
    // The type test comes before decoding. A body of {"android": 3, "ios": 2} is accepted, while
    // {"android": "3"} is refused because the value is text.
    const bool isRecord = engine::ParseJson(answer.body, record) && record.is_object() && record.contains("android") &&
                          record["android"].is_number_integer() && engine::decode(record, version);
    if (!isRecord) {
        // Not the page we expect (a captive portal, a broken deploy): as unreachable.
        engine::Log::Warning("ConnectionStatus> the version page is not a version record");
        Fail();
        Report("version2.html", "not a version record");
        co_return;
    }
    // Reported first, because CheckNewVersion may stop the routine this code runs in.
    Report("version2.html", "version " + std::to_string(version.android));
    CheckNewVersion(version);
}

engine::Routine ConnectionStatus::Poll() {
    // Runs once per loop, not once per pass, so a resume or a restart checks the version again.
    if (!versionCheckOverride) co_await CheckVersion();
    for (;;) {
        if (newVersionExist && !versionCheckOverride) co_return;
        // The restart starts a fresh loop; this pass's check still runs until this loop is dropped.
        if (attempt >= maxAttempt && !Utils::InSplash()) Restart();
        co_await Check();
        if (connected) {
            // A negative value means nothing was saved, and then the time scale other code has set
            // is left alone.
            if (m_SavedTimeScale >= 0.0f) engine::Time::SetTimeScale(m_SavedTimeScale);
            m_SavedTimeScale = -1.0f;
            co_await engine::RealSeconds(kConnectedWait);
        } else {
            // Saved on the first offline pass only; a second save would record the 0 set below,
            // and the game would stay frozen after reconnecting.
            if (m_SavedTimeScale < 0.0f) m_SavedTimeScale = engine::Time::timeScale();
            engine::Time::SetTimeScale(0.0f);
            // The wait grows with the failures: 1 s after the first, 3 s after the fifth, and
            // never above 30 s. It counts real seconds, since scaled time stands still here.
            co_await engine::RealSeconds(std::clamp(0.5f * static_cast<float>(attempt + 1), 0.5f, 30.0f));
        }
    }
}

// Clears the shared static state only; an existing monitor keeps its own count, lock and host
// index.
void ConnectionStatus::Reset() {
    connected = false;
    pauseTime = 0;
    paused = false;
}

}  // namespace drennvale
