/*
 * Keeps the state behind the two polled pages under one mutex. Changes to the status page set the
 * mode, raise the generation and wake held requests, which then read the mode again and build
 * their answer. Shutdown ends the waiting for good, and later status requests are dropped.
 */
#include "server/ConnectionPages.h"

#include "engine/data/Json.h"

namespace server {

void ConnectionPages::SetStatusText(std::string text) {
    std::lock_guard lock(m_Mutex);
    m_Mode = Mode::Answer;
    m_Text = std::move(text);
    ++m_Generation;
    m_Changed.notify_all();
}

void ConnectionPages::FailStatus(int httpStatus) {
    std::lock_guard lock(m_Mutex);
    m_Mode = Mode::Fail;
    // Codes outside 400 to 599 become 503: 404 stays, 200 turns into 503.
    m_FailStatus = httpStatus >= 400 && httpStatus <= 599 ? httpStatus : 503;
    ++m_Generation;
    m_Changed.notify_all();
}

void ConnectionPages::HoldStatus() {
    std::lock_guard lock(m_Mutex);
    m_Mode = Mode::Hold;
    ++m_Generation;
    m_Changed.notify_all();
}

void ConnectionPages::SetRequiredVersion(int version) {
    std::lock_guard lock(m_Mutex);
    m_RequiredVersion = version;
}

int ConnectionPages::heldCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Held;
}

ConnectionPages::Page ConnectionPages::Status() {
    std::unique_lock lock(m_Mutex);
    // A repeated HoldStatus also raises the generation; the request wakes, finds Hold again and
    // waits on the new generation.
    while (m_Mode == Mode::Hold && !m_ShuttingDown) {
        ++m_Held;
        const std::uint64_t generation = m_Generation;
        m_Changed.wait(lock, [&] { return m_Generation != generation || m_ShuttingDown; });
        --m_Held;
    }
    if (m_ShuttingDown) return Page{0, "", "", true};
    if (m_Mode == Mode::Fail) return Page{m_FailStatus, "unavailable", "text/plain", false};
    return Page{200, m_Text, "text/html", false};
}

ConnectionPages::Page ConnectionPages::Version() const {
    std::lock_guard lock(m_Mutex);
    const engine::Json record = {{"android", m_RequiredVersion}, {"ios", m_RequiredVersion}};
    return Page{200, engine::DumpJson(record), "application/json", false};
}

void ConnectionPages::Shutdown() {
    std::lock_guard lock(m_Mutex);
    m_ShuttingDown = true;
    m_Changed.notify_all();
}

}  // namespace server
