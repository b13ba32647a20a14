#include "app/BackendScenario.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "engine/net/Http.h"
#include "engine/world/Engine.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/JsonRecords.h"
#include "game/data/TitleData.h"
#include "platform/device/DeviceBridge.h"

namespace app {
namespace {

using drennvale::BackendUtils;

class Runner {
public:
    explicit Runner(engine::Engine& engine) : m_Engine(engine) {}

    // Steps frames until the task ends; real requests get their answer before simulated time moves on.
    template <class T>
    std::optional<T> Await(engine::Task<T> task, std::string& failure) {
        for (int i = 0; i < 3000 && !task.isCompleted(); ++i) {
            if (!engine::Http::WaitIdle(std::chrono::seconds(15))) break;
            m_Engine.Step(1.0f / 60.0f);
        }
        if (!task.isCompleted()) {
            failure = "no answer";
            return std::nullopt;
        }
        try {
            return task.Result();
        } catch (const platform::BackendException& e) {
            failure = "backend error " + std::to_string(e.code()) + " " + e.error().name;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        return std::nullopt;
    }

    std::string Label(const std::string& playerId) {
        auto [it, added] = m_Labels.emplace(playerId, std::string(1, static_cast<char>('A' + m_Labels.size())));
        return "account " + it->second;
    }

private:
    engine::Engine& m_Engine;
    std::map<std::string, std::string> m_Labels;
};

platform::LoginWithAndroidDeviceIDRequest DeviceSignIn() {
    platform::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = platform::DeviceBridge::DeviceUniqueIdentifier();
    request.OS = "Android";
    request.CreateAccount = true;
    request.InfoRequestParameters = platform::PlayerInfoRequest{true, true, true, true, true};
    return request;
}

}  // namespace

std::vector<std::string> RunBackendScenario(bool& ok) {
    std::vector<std::string> trace;
    ok = false;
    engine::Engine engine;
    auto assets = std::make_shared<drennvale::AssetManager>();
    assets->Load();
    drennvale::AssetStore::Install(assets);
    Runner runner(engine);
    std::string failure;
    auto fail = [&](const std::string& step) {
        trace.push_back(step + ": failed (" + failure + ")");
        return trace;
    };

    trace.push_back("backend scenario");
    std::optional<platform::LoginResult> first =
        runner.Await(BackendUtils::LoginWithAndroidDeviceID(DeviceSignIn()), failure);
    if (!first) return fail("sign-in by device identifier");
    trace.push_back("sign-in by device identifier: " + runner.Label(first->PlayerId) +
                    (first->NewlyCreated ? ", newly created" : ", existing"));
    drennvale::MyProfile::sessionTicket = first->SessionTicket;

    if (!first->InfoResultPayload || !first->InfoResultPayload->TitleData) {
        failure = "the answer has no title data";
        return fail("title data");
    }
    drennvale::TitleData::TitleMap titleData;
    for (const auto& entry : *first->InfoResultPayload->TitleData) titleData[entry.Key] = entry.Value;
    if (!drennvale::TitleData::SetTitleData(titleData)) {
        failure = "not applied";
        return fail("title data");
    }
    trace.push_back("title data: " + std::to_string(titleData.size()) + " entries applied, first \"" +
                    titleData.begin()->first + "\", cloud-function revision " +
                    std::to_string(drennvale::TitleData::cloudscriptVersion));

    const std::string version = "All_" + std::to_string(drennvale::Const::backendVersion);
    std::optional<platform::GetCatalogItemsResult> catalog =
        runner.Await(BackendUtils::GetCatalogItems({version}), failure);
    if (!catalog) return fail("catalog");
    if (!drennvale::Catalog::Apply(*catalog, &failure)) return fail("catalog");
    trace.push_back("catalog " + version + ": " + std::to_string(catalog->Catalog.size()) + " entries, " +
                    std::to_string(drennvale::Catalog::scPacks.size()) + " currency packs");

    std::optional<drennvale::Json::PulledInfo> pulled =
        runner.Await(BackendUtils::ExecuteCloudscript<drennvale::Json::PulledInfo>("pullInfo"), failure);
    if (!pulled) return fail("pullInfo");
    trace.push_back(std::string("pullInfo: server clock ") + (pulled->backendTime > 0 ? "answered" : "missing"));

    std::optional<platform::LoginResult> again =
        runner.Await(BackendUtils::LoginWithAndroidDeviceID(DeviceSignIn()), failure);
    if (!again) return fail("sign-in again");
    trace.push_back("sign-in again: " + runner.Label(again->PlayerId) +
                    (again->NewlyCreated ? ", newly created" : ", existing") +
                    (again->LastLoginTime ? ", last sign-in recorded" : ", no last sign-in"));
    trace.push_back("backend scenario done");
    ok = true;
    return trace;
}

}  // namespace app
