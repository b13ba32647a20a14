#pragma once
// The platform's analytics (custom events with parameters, a user id), the install-attribution service and
// the advertising-identifier request. The advertising identifier is personal data: nothing here logs it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

namespace platform {

// Parameters in the order given.
using EventParameters = std::vector<std::pair<std::string, engine::Json>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CustomEvent(const std::string& name, EventParameters parameters) = 0;
    virtual void SetUserId(const std::string& id) = 0;

    // The installed service; until one is installed, the desktop one writing beside the preferences.
    static std::shared_ptr<AnalyticsService> Current();
    static void Install(std::shared_ptr<AnalyticsService> service);
};

// Appends each event to a file as one JSON line {"event", "user", "parameters"}.
class DesktopAnalytics final : public AnalyticsService {
public:
    explicit DesktopAnalytics(std::filesystem::path file) : m_File(std::move(file)) {}
    void CustomEvent(const std::string& name, EventParameters parameters) override;
    void SetUserId(const std::string& id) override { m_UserId = id; }
    const std::filesystem::path& file() const { return m_File; }

private:
    std::filesystem::path m_File;
    std::string m_UserId;
};

struct RecordedEvent {
    std::string name;
    EventParameters parameters;
};

class FakeAnalytics final : public AnalyticsService {
public:
    std::vector<RecordedEvent> events;
    std::vector<std::string> userIds;
    void CustomEvent(const std::string& name, EventParameters parameters) override {
        events.push_back({name, std::move(parameters)});
    }
    void SetUserId(const std::string& id) override { userIds.push_back(id); }
};

struct AttributionConfig {
    int logLevel = 0;
    std::string appId;
    bool retrieveAttribution = false;
    bool limitAdTracking = false;
    std::string partnerName;
};

class AttributionService {
public:
    using Handler = std::function<void(std::string data)>;
    virtual ~AttributionService() = default;
    virtual void Configure(const AttributionConfig& config) = 0;
    virtual void Start() = 0;
    virtual void SetIdentityLink(std::map<std::string, std::string> link) = 0;
    virtual void SetAttributionHandler(Handler handler) = 0;

    // The installed service; until one is installed, the desktop one.
    static std::shared_ptr<AttributionService> Current();
    static void Install(std::shared_ptr<AttributionService> service);
};

// Records its configuration and calls nobody; the fake also lets a test deliver an attribution answer.
class RecordingAttribution : public AttributionService {
public:
    std::vector<AttributionConfig> configs;
    std::vector<std::map<std::string, std::string>> identityLinks;
    std::vector<std::string> calls;  // "Configure", "Start", "SetIdentityLink", "SetAttributionHandler"
    Handler handler;

    void Configure(const AttributionConfig& config) override;
    void Start() override { calls.emplace_back("Start"); }
    void SetIdentityLink(std::map<std::string, std::string> link) override;
    void SetAttributionHandler(Handler value) override;
};
using DesktopAttribution = RecordingAttribution;

class FakeAttribution final : public RecordingAttribution {
public:
    // The service's answer, as it would arrive.
    void Deliver(const std::string& data) const {
        if (handler) handler(data);
    }
};

class AdvertisingIdService {
public:
    using Answer = std::function<void(std::string id, bool trackingEnabled, std::string error)>;
    virtual ~AdvertisingIdService() = default;
    // `answer` runs once on the main thread.
    virtual void RequestAdvertisingId(Answer answer) = 0;

    // The installed service; until one is installed, the desktop one.
    static std::shared_ptr<AdvertisingIdService> Current();
    static void Install(std::shared_ptr<AdvertisingIdService> service);
};

// The desktop has no advertising identifier and allows no tracking.
class DesktopAdvertisingId final : public AdvertisingIdService {
public:
    void RequestAdvertisingId(Answer answer) override;
};

class FakeAdvertisingId final : public AdvertisingIdService {
public:
    std::string id = "fake-advertising-id";
    bool trackingEnabled = true;
    std::string error;
    int requests = 0;
    void RequestAdvertisingId(Answer answer) override;
};

}  // namespace platform
