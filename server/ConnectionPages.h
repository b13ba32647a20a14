#pragma once
// The connection pages the game's monitor polls: "status.html" (text) and "version2.html" (the lowest
// client version each platform must have). The maker's web host is not part of the project; the local
// backend serves them. Their control settings let tests and scenarios make the status fail, hang or
// answer any text, and raise the required version. Thread-safe: the server's threads read them.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace server {

class ConnectionPages {
public:
    enum class Mode { Answer, Fail, Hold };

    struct Page {
        int status = 200;
        std::string body;
        std::string contentType;
        bool drop = false;  // no answer: the server is stopping
    };

    // The status page answers `text` (default "ok").
    void SetStatusText(std::string text);
    // The status page answers with an HTTP error status.
    void FailStatus(int httpStatus);
    // The status page holds every request unanswered until the mode changes or the server stops.
    void HoldStatus();
    // The version page requires this client version (default 1) on both platforms.
    void SetRequiredVersion(int version);
    int heldCount() const;

    // One request; the query is ignored. Blocks while the status page is held.
    Page Status();
    Page Version() const;
    // Releases held requests for good.
    void Shutdown();

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    Mode m_Mode = Mode::Answer;
    std::string m_Text = "ok";
    int m_FailStatus = 503;
    int m_RequiredVersion = 1;
    int m_Held = 0;
    std::uint64_t m_Generation = 0;  // moves on at every change, so held requests wake
    bool m_ShuttingDown = false;
};

}  // namespace server
