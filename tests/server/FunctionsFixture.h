#pragma once
// The local backend in the test process without HTTP: calls go straight to `Backend::Handle`, the server
// clock is the test's own, and the server's draws are seeded. Stored records are read and edited beside
// the server, between calls.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/data/Json.h"
#include "server/Backend.h"

namespace drennvale::testing {

class FunctionsTest : public ::testing::Test {
protected:
    // 2026-12-27 10:00 UTC: the day turns 14 h later.
    static constexpr std::int64_t kStart = 1798365600000LL;
    static constexpr std::int64_t kDay = 24LL * 3600 * 1000;
    static constexpr std::int64_t kMinute = 60LL * 1000;

    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "drenn-functions-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(folder.data()));
        dir = folder;
        server::Settings settings;
        settings.functions.seed = 20261227;
        backend = std::make_unique<server::Backend>(dir / "backend.sqlite",
                                                    std::filesystem::path(DRENN_CONTENT_DIR) / "backend", settings);
        backend->SetClock([this] { return now.load(); });
    }
    void TearDown() override {
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Signs a new device in; the player becomes the current one.
    void NewPlayer() {
        const std::string device = "device-" + std::to_string(++devices);
        const server::Reply reply = backend->Handle(
            "/login/device", "", engine::DumpJson(engine::Json{{"AndroidDeviceId", device}, {"CreateAccount", true}}),
            "127.0.0.1");
        ASSERT_EQ(reply.status, 200) << reply.body;
        const engine::Json data = engine::Json::parse(reply.body)["data"];
        ticket = data["SessionTicket"].get<std::string>();
        playerId = data["PlayerId"].get<std::string>();
    }

    // The function's result; fails the test on a backend error.
    engine::Json Call(const std::string& name, engine::Json params = engine::Json::object(),
                      engine::Json analytics = nullptr) {
        params = WithCommon(std::move(params), std::move(analytics));
        const server::Reply reply = backend->Handle(
            "/cloudscript", ticket,
            engine::DumpJson(engine::Json{{"FunctionName", name}, {"FunctionParameter", std::move(params)}}),
            "127.0.0.1");
        EXPECT_EQ(reply.status, 200) << reply.body;
        const engine::Json body = engine::Json::parse(reply.body);
        if (!body.contains("data")) return {};
        return body["data"].value("FunctionResult", engine::Json());
    }

    // The common entries the client adds to every parameter object (the ticket travels in the header).
    static engine::Json WithCommon(engine::Json params, engine::Json analytics = nullptr) {
        if (!params.contains("version")) params["version"] = "_1";
        if (!params.contains("analytics")) params["analytics"] = std::move(analytics);
        return params;
    }

    // The stored record of the current player.
    engine::Json Record() { return engine::Json::parse(Column("SELECT record FROM players WHERE id = ?1")); }
    // Edits the stored record of the current player.
    void Edit(const std::function<void(engine::Json&)>& edit) {
        engine::Json record = Record();
        edit(record);
        sqlite3* db = Open();
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE players SET record = ?1 WHERE id = ?2", -1, &statement, nullptr),
                  SQLITE_OK);
        const std::string text = engine::DumpJson(record);
        sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, playerId.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    std::string Column(const char* sql) {
        sqlite3* db = Open();
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, playerId.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                out = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return out;
    }

    std::filesystem::path dir;
    std::unique_ptr<server::Backend> backend;
    std::atomic<std::int64_t> now{kStart};
    std::string ticket;
    std::string playerId;
    int devices = 0;

private:
    sqlite3* Open() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((dir / "backend.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        return db;
    }
};

}  // namespace drennvale::testing
