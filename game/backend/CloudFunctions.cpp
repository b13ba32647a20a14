/*
 * Builds the game-over report and sends it through the common cloud-function call: the shared
 * request is filled first, then hashed, then run, because the hash covers the filled parameters.
 */
#include "game/backend/CloudFunctions.h"

#include "game/backend/CloudFunctionCall.h"
#include "game/backend/GameOverHash.h"
#include "game/core/utilities/Utils.h"

namespace drennvale::CloudFunctions {

std::string GameOver::Parameters::JoinCollectedItems(const std::vector<std::string>& itemIds) {
    return Utils::Utils::JoinStringList(itemIds, ',');
}

platform::ExecuteCloudScriptRequest NewGameOverRequest(const GameOver::Parameters& parameters,
                                                       const GameOver::Analytics& analytics, const std::string& key,
                                                       int iterations, std::int64_t randomSeed) {
    platform::ExecuteCloudScriptRequest request =
        BackendUtils::NewCloudScriptRequest(std::string(GameOver::name), ToMap(parameters), ToMap(analytics));
    // Must stay the last change to the parameters: "version" and "analytics" are already in and
    // count towards the hash, so an entry set or altered afterwards would no longer match it.
    request.FunctionParameter["hash"] = GameOverHash::Compute(request.FunctionParameter, key, iterations, randomSeed);
    return request;
}

engine::Task<Json::GameOverResponse> ExecuteGameOver(const GameOver::Parameters& parameters,
                                                     const GameOver::Analytics& analytics, const std::string& key,
                                                     int iterations, std::int64_t randomSeed) {
    // Not a coroutine itself: the references are read in full before the task is returned, so the
    // caller's records need not outlive this call.
    return BackendUtils::ExecuteCloudscript<Json::GameOverResponse>(
        NewGameOverRequest(parameters, analytics, key, iterations, randomSeed));
}

}  // namespace drennvale::CloudFunctions
