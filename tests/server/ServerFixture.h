#pragma once
// The real local backend in the test process, on an ephemeral loopback port, with the HTTP client
// installed against it. While a real request is outstanding the harness waits for it (bounded in wall
// time) before stepping simulated time on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendUtils.h"
#include "platform/backend/HttpBackendService.h"
#include "server/Backend.h"
#include "server/BackendServer.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale::testing {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ServerTest : public DataModelTest {
protected:
    void SetUp() override {
        DataModelTest::SetUp();
        std::string folder = (std::filesystem::temp_directory_path() / "drenn-server-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(folder.data()));
        dir = folder;
        dbFile = dir / "backend.sqlite";
        engine::Http::SetTransport(nullptr);
        StartServer();
        engine::SceneManager::Register(0, "Start", [] {});
        engine::SceneManager::Register(1, "Menu", [] {});
    }
    void TearDown() override {
        StopServer();
        engine::Http::SetTransport(nullptr);
        engine::SceneManager::ClearRegistry();
        DataModelTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void StartServer() {
        backend = std::make_shared<server::Backend>(dbFile, std::filesystem::path(DRENN_CONTENT_DIR) / "backend");
        http = std::make_unique<server::BackendServer>(backend, false);
        ASSERT_GT(http->Start("127.0.0.1", 0), 0);
        client = std::make_shared<platform::HttpBackendService>(http->address());
        platform::BackendService::Install(client);
    }
    void StopServer() {
        if (http) http->Stop();
        http.reset();
        backend.reset();
    }

    // One frame, after every real request under way has its answer.
    void Frame() {
        ASSERT_TRUE(engine::Http::WaitIdle(std::chrono::seconds(10))) << "a real answer took too long";
        engine.Step(0.02f);
    }

    // Steps until the task ends (bounded); its value, or nothing with the backend code in `code`.
    template <class T>
    std::optional<T> Await(engine::Task<T> task, int* code = nullptr) {
        for (int i = 0; i < 500 && !task.isCompleted(); ++i) Frame();
        EXPECT_TRUE(task.isCompleted());
        if (!task.isCompleted()) return std::nullopt;
        try {
            return task.Result();
        } catch (const platform::BackendException& e) {
            if (code) *code = e.code();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return std::nullopt;
    }
    // The code of a call that must fail; 0 when it succeeded.
    template <class T>
    int CodeOf(engine::Task<T> task) {
        int code = 0;
        Await(std::move(task), &code);
        return code;
    }

    platform::LoginResult SignInDevice(const std::string& deviceId, bool create = true) {
        platform::LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = deviceId;
        request.OS = "Android";
        request.CreateAccount = create;
        request.InfoRequestParameters = platform::PlayerInfoRequest{true, true, true, true, true};
        auto result = Await(BackendUtils::LoginWithAndroidDeviceID(request));
        EXPECT_TRUE(result);
        return result.value_or(platform::LoginResult{});
    }

    std::filesystem::path dir;
    std::filesystem::path dbFile;
    std::shared_ptr<server::Backend> backend;
    std::unique_ptr<server::BackendServer> http;
    std::shared_ptr<platform::HttpBackendService> client;
};

}  // namespace drennvale::testing
