#pragma once
// Calling a catalogue entry: its parameter and analytics records as the request's maps, through the one
// cloud-function call and its error policy.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "game/backend/BackendUtils.h"
#include "game/backend/CloudFunctions.h"

namespace drennvale::CloudFunctions {

// The record as a map; null for None (the caller passes no map).
template <class Record>
engine::Json ToMap(const Record& record) {
    if constexpr (std::is_same_v<Record, None>) {
        return nullptr;
    } else {
        return engine::to_json(record);
    }
}

// Runs the function F with its parameters and analytics and decodes its answer.
template <class F>
engine::Task<typename F::Answer> Execute(const typename F::Parameters& parameters = {},
                                         const typename F::Analytics& analytics = {}) {
    static_assert(!std::is_same_v<F, GameOver>, "the game-over report carries its hash: use ExecuteGameOver");
    return BackendUtils::ExecuteCloudscript<typename F::Answer>(std::string(F::name), ToMap(parameters),
                                                                ToMap(analytics));
}

// The game-over request: the common request over the run's gains and analytics, with the integrity entry
// "hash" computed from the run's data (`key`, `iterations`, `randomSeed`).
platform::ExecuteCloudScriptRequest NewGameOverRequest(const GameOver::Parameters& parameters,
                                                       const GameOver::Analytics& analytics, const std::string& key,
                                                       int iterations, std::int64_t randomSeed);
engine::Task<Json::GameOverResponse> ExecuteGameOver(const GameOver::Parameters& parameters,
                                                     const GameOver::Analytics& analytics, const std::string& key,
                                                     int iterations, std::int64_t randomSeed);

}  // namespace drennvale::CloudFunctions
