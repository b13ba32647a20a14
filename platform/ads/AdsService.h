#pragma once
// The rewarded-video advertising service: initialise, the readiness of a placement, show one with a result
// handler.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ShowResultName(ShowResult result);

class AdsService {
public:
    using ResultHandler = std::function<void(ShowResult)>;
    virtual ~AdsService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // `handler` runs once on the main thread when the video closes.
    virtual void Show(const std::string& placementId, ResultHandler handler) = 0;

    // The installed service; until one is installed, the desktop one (videos that finish).
    static std::shared_ptr<AdsService> Current();
    static void Install(std::shared_ptr<AdsService> service);
};

// The desktop: ready once initialised; a shown video ends after `durationMs` of real time with the chosen
// result. With no result chosen a video is never ready.
class DesktopAds final : public AdsService {
public:
    static constexpr int kDefaultDurationMs = 3000;
    explicit DesktopAds(std::optional<ShowResult> result = ShowResult::Finished, int durationMs = kDefaultDurationMs);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, ResultHandler handler) override;

private:
    std::optional<ShowResult> m_Result;
    int m_DurationMs;
    bool m_Initialized = false;
};

class FakeAds final : public AdsService {
public:
    struct Init {
        std::string gameId;
        bool testMode;
    };
    std::vector<Init> initializations;
    std::vector<std::string> shown;  // placements
    bool ready = true;
    // Answers waiting for the test: `Finish` delivers the oldest with a result.
    std::vector<ResultHandler> pending;

    void Initialize(const std::string& gameId, bool testMode) override {
        initializations.push_back({gameId, testMode});
    }
    bool IsReady(const std::string&) const override { return ready; }
    void Show(const std::string& placementId, ResultHandler handler) override;
    bool Finish(ShowResult result);
};

}  // namespace platform
