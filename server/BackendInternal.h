#pragma once
// What the backend's own files share: one call as it runs, and its failure, answered as
// {"error": {code, name, message}}.
#include <cstdint>
#include <string>

#include "engine/data/Json.h"
#include "server/Backend.h"

namespace server {

struct ApiError {
    int code;
    std::string name;
    std::string message;
};

struct Backend::Call {
    std::string route;
    std::string ticket;
    engine::Json body;
    std::string address;
    std::int64_t now = 0;
    std::string player;     // once known, for the log line
    std::string label;      // the route, or the cloud function's name
    bool noResult = false;  // an injected answer without a function result
};

template <class T>
T DecodeRequest(const engine::Json& body) {
    T request{};
    if (const engine::JsonResult result = engine::decode(body, request); !result) {
        throw ApiError{codes::kInvalidParams, "InvalidParams", "bad request field \"" + result.key + "\""};
    }
    return request;
}

}  // namespace server
