// The profile's functions: the whole record, the clock and energy, another player's card, the reset, the
// first-run flags and the name.
#include "server/Database.h"
#include "server/functions/FunctionSupport.h"

namespace server {
namespace {

constexpr std::size_t kMaxFlagKey = 64;
constexpr std::size_t kMaxFlags = 256;
constexpr std::size_t kMaxNameLength = 20;  // characters, before the country code

engine::Json Simple(bool success, const std::string& code = {}) {
    engine::Json answer{{"success", success}};
    if (!code.empty()) answer["errorCode"] = code;
    return answer;
}

engine::Json EnergyAnswer(const FunctionCall& call) {
    return {{"energyData", engine::to_json(call.state.profile.energyData)}, {"time", call.now}};
}

engine::Json GetAllUserData(FunctionEnv&, FunctionCall& call) {
    call.state.profile.time = call.now;
    return call.state.ProfileJson();
}

engine::Json PlayerInfoSmall(FunctionEnv& env, FunctionCall& call) {
    call.save = false;
    const std::string userId =
        Bounded(call.Parameters<drennvale::CloudFunctions::GetPlayerInfoSmall::Parameters>().userId, 64, "userId");
    std::optional<PlayerState> other = PlayerState::Load(call.db, userId);
    if (!other) return {{"error", true}, {"accountDontExist", true}};
    return {{"name", other->profile.name},
            {"country", other->profile.country},
            {"level", other->Level(env.rules)},
            {"error", false},
            {"accountDontExist", false}};
}

engine::Json ResetProfile(FunctionEnv& env, FunctionCall& call) {
    PlayerState fresh = PlayerState::FromJson(env.newPlayer);
    fresh.profile.id = call.state.profile.id;
    fresh.RefillEnergy(env.rules, call.now);
    call.state = std::move(fresh);  // the run goes with the old data
    return Simple(true);
}

engine::Json FtueCheck(FunctionEnv&, FunctionCall& call) {
    const std::string key =
        Bounded(call.Parameters<drennvale::CloudFunctions::FtueCheck::Parameters>().key, kMaxFlagKey, "key");
    engine::Json flags;
    if (!engine::ParseJson(*call.state.profile.ftueCheck, flags) || !flags.is_object()) flags = engine::Json::object();
    if (!flags.contains(key) && flags.size() >= kMaxFlags) throw Refusal{"too many flags"};
    flags[key] = true;
    call.state.profile.ftueCheck = engine::DumpJson(flags);
    return Simple(true);
}

// Code points of UTF-8 text that is valid and holds no control character; -1 otherwise.
int PrintableLength(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t width = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (width == 0 || i + width > text.size()) return -1;
        if (width == 1 && (c < 0x20 || c == 0x7F)) return -1;
        if (width == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return -1;  // C1 controls
        i += width;
        ++count;
    }
    return count;
}

engine::Json ChangePlayerName(FunctionEnv&, FunctionCall& call) {
    const std::string sent = Bounded(call.Parameters<drennvale::CloudFunctions::ChangePlayerName::Parameters>().name,
                                     kMaxNameLength * 4 + 2, "name");
    if (sent.size() < 3) throw Refusal{"name too short"};
    const std::string country = sent.substr(sent.size() - 2);
    for (char c : country) {
        if (c < 'A' || c > 'Z') throw Refusal{"bad country code"};
    }
    const std::string name = sent.substr(0, sent.size() - 2);
    const int length = PrintableLength(name);
    if (length < 1 || length > static_cast<int>(kMaxNameLength)) throw Refusal{"bad name"};
    call.state.profile.name = name;
    call.state.profile.country = country;
    return {{"success", true}, {"status", name + country}};
}

}  // namespace

void AddProfileFunctions(FunctionTable& table) {
    table["getAllUserData"] = {GetAllUserData, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                                   PlayerState state = call.state;
                                   state.profile.time = call.now;
                                   return state.ProfileJson();
                               }};
    table["pullInfo"] = {[](FunctionEnv&, FunctionCall& call) {
                             return engine::Json{{"backendTime", call.now}};
                         },
                         [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                             return engine::Json{{"backendTime", call.now}};
                         }};
    table["getEnergy"] = {
        [](FunctionEnv&, FunctionCall& call) { return EnergyAnswer(call); },
        [](FunctionEnv&, const FunctionCall& call, const std::string&) { return EnergyAnswer(call); }};
    table["getPlayerInfoSmall"] = {PlayerInfoSmall, [](FunctionEnv&, const FunctionCall&, const std::string&) {
                                       return engine::Json{{"error", true}, {"accountDontExist", false}};
                                   }};
    auto simpleRefusal = [](FunctionEnv&, const FunctionCall&, const std::string& code) { return Simple(false, code); };
    table["resetProfile"] = {ResetProfile, simpleRefusal};
    table["ftueCheck"] = {FtueCheck, simpleRefusal};
    table["changePlayerName"] = {
        ChangePlayerName, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
            const auto& profile = call.state.profile;
            return engine::Json{{"success", false}, {"status", profile.name + profile.country}};
        }};
}

}  // namespace server
