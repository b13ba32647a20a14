/*
 * Declares the plain data exchanged with the backend, one struct for each message or nested block,
 * with no behaviour beyond the field tables. Each JsonFields returns a tuple that binds a wire
 * name to a member. The three sign-in requests share PlayerInfoRequest, and LoginResult can bring
 * back the blocks it asks for in PlayerInfoPayload. The remaining records cover linking
 * identities, looking up accounts, reading title data, writing events and running server
 * functions. Optional members mark data that can be absent.
 */
#pragma once
// Request and result records of the backend-service client. They are also the protocol's JSON bodies:
// each record's field table is its wire form.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/Json.h"

namespace platform {

// What a sign-in asks the backend to return with its answer.
struct PlayerInfoRequest {
    // The flags start false, so a caller has to switch on each block it wants. This one asks for
    // PlayerInfoPayload::TitleData, and the next two ask for AccountInfo and PlayerProfile.
    bool GetTitleData = false;
    bool GetUserAccountInfo = false;
    bool GetPlayerProfile = false;
    // This flag and the next concern the optional members of PlayerProfileModel with the matching
    // names.
    bool ShowTotalValueToDateInUsd = false;  // of the player block
    bool ShowLocations = false;              // of the player block

    // The string is the wire name and the pointer is the C++ member. A member can be renamed
    // freely while its string stays the same, but changing the string changes the protocol. A new
    // member needs its own entry in this table to be part of the body.
    static auto JsonFields() {
        return std::tuple{engine::Field("GetTitleData", &PlayerInfoRequest::GetTitleData),
                          engine::Field("GetUserAccountInfo", &PlayerInfoRequest::GetUserAccountInfo),
                          engine::Field("GetPlayerProfile", &PlayerInfoRequest::GetPlayerProfile),
                          engine::Field("ShowTotalValueToDateInUsd", &PlayerInfoRequest::ShowTotalValueToDateInUsd),
                          engine::Field("ShowLocations", &PlayerInfoRequest::ShowLocations)};
    }
};

// One title-data entry; a list keeps the backend's order, which matters (the version gate's place).
struct TitleDataEntry {
    std::string Key;
    // The value is itself a string inside the surrounding JSON, so structured content has to be
    // parsed a second time after the record is read.
    std::string Value;  // JSON text (or a plain number, for "cloudscriptVersion")

    static auto JsonFields() {
        return std::tuple{engine::Field("Key", &TitleDataEntry::Key), engine::Field("Value", &TitleDataEntry::Value)};
    }
};

// Each identity has a struct of its own, so UserAccountInfo can leave out a whole identity instead
// of carrying an empty identifier.
struct AndroidDeviceIdentity {
    std::string AndroidDeviceId;
    static auto JsonFields() {
        return std::tuple{engine::Field("AndroidDeviceId", &AndroidDeviceIdentity::AndroidDeviceId)};
    }
};

struct GoogleIdentity {
    // This is an identifier, unlike the ServerAuthCode used to sign in or link with Google; the
    // two strings are not interchangeable.
    std::string GoogleId;  // the platform user id
    static auto JsonFields() { return std::tuple{engine::Field("GoogleId", &GoogleIdentity::GoogleId)}; }
};

struct GameCenterIdentity {
    std::string Id;
    static auto JsonFields() { return std::tuple{engine::Field("Id", &GameCenterIdentity::Id)}; }
};

// The account information: identities and creation time (ms since 1970).
struct UserAccountInfo {
    std::string PlayerId;
    std::int64_t Created = 0;
    // The three identities are independent: an account can have any combination of them, so test
    // each one before reading it.
    std::optional<AndroidDeviceIdentity> AndroidDeviceInfo;  // the oldest device identity
    std::optional<GoogleIdentity> GoogleInfo;
    std::optional<GameCenterIdentity> GameCenterInfo;

    static auto JsonFields() {
        return std::tuple{engine::Field("PlayerId", &UserAccountInfo::PlayerId),
                          engine::Field("Created", &UserAccountInfo::Created),
                          engine::Field("AndroidDeviceInfo", &UserAccountInfo::AndroidDeviceInfo),
                          engine::Field("GoogleInfo", &UserAccountInfo::GoogleInfo),
                          engine::Field("GameCenterInfo", &UserAccountInfo::GameCenterInfo)};
    }
};

// The small player block of a sign-in answer.
struct PlayerProfileModel {
    // PlayerId and Created also appear in UserAccountInfo, but the two blocks are requested by
    // separate flags and either can be missing.
    std::string PlayerId;
    std::string DisplayName;
    std::int64_t Created = 0;
    std::int64_t LastLogin = 0;
    // Being optional, it can tell a total that was not returned from a real total of zero.
    std::optional<std::int64_t> TotalValueToDateInUsd;
    // An absent list and an empty list are different states here; check for presence before
    // looping over it.
    std::optional<std::vector<std::string>> Locations;

    static auto JsonFields() {
        return std::tuple{engine::Field("PlayerId", &PlayerProfileModel::PlayerId),
                          engine::Field("DisplayName", &PlayerProfileModel::DisplayName),
                          engine::Field("Created", &PlayerProfileModel::Created),
                          engine::Field("LastLogin", &PlayerProfileModel::LastLogin),
                          engine::Field("TotalValueToDateInUsd", &PlayerProfileModel::TotalValueToDateInUsd),
                          engine::Field("Locations", &PlayerProfileModel::Locations)};
    }
};

// Holds the blocks chosen by PlayerInfoRequest. Each one is optional on its own, so the presence
// of one says nothing about the others.
struct PlayerInfoPayload {
    std::optional<std::vector<TitleDataEntry>> TitleData;
    std::optional<UserAccountInfo> AccountInfo;
    std::optional<PlayerProfileModel> PlayerProfile;

    static auto JsonFields() {
        return std::tuple{engine::Field("TitleData", &PlayerInfoPayload::TitleData),
                          engine::Field("AccountInfo", &PlayerInfoPayload::AccountInfo),
                          engine::Field("PlayerProfile", &PlayerInfoPayload::PlayerProfile)};
    }
};

// The three sign-in requests share CreateAccount and InfoRequestParameters and differ in how they
// identify the player; this one sends the device identifier with details of the device.
struct LoginWithAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    std::string OS;
    std::string AndroidDevice;
    // False by default in all three sign-in requests, so creating an account for an unknown
    // identity has to be asked for.
    bool CreateAccount = false;
    // Left empty, the request names no extra blocks to return with the sign-in.
    std::optional<PlayerInfoRequest> InfoRequestParameters;

    static auto JsonFields() {
        return std::tuple{
            engine::Field("AndroidDeviceId", &LoginWithAndroidDeviceIDRequest::AndroidDeviceId),
            engine::Field("OS", &LoginWithAndroidDeviceIDRequest::OS),
            engine::Field("AndroidDevice", &LoginWithAndroidDeviceIDRequest::AndroidDevice),
            engine::Field("CreateAccount", &LoginWithAndroidDeviceIDRequest::CreateAccount),
            engine::Field("InfoRequestParameters", &LoginWithAndroidDeviceIDRequest::InfoRequestParameters)};
    }
};

struct LoginWithGoogleAccountRequest {
    // The account is identified by an authorisation code, not by the GoogleId that account
    // information reports.
    std::string ServerAuthCode;
    bool CreateAccount = false;
    std::optional<PlayerInfoRequest> InfoRequestParameters;

    static auto JsonFields() {
        return std::tuple{
            engine::Field("ServerAuthCode", &LoginWithGoogleAccountRequest::ServerAuthCode),
            engine::Field("CreateAccount", &LoginWithGoogleAccountRequest::CreateAccount),
            engine::Field("InfoRequestParameters", &LoginWithGoogleAccountRequest::InfoRequestParameters)};
    }
};

struct LoginWithCustomIDRequest {
    // A string that plays the same part as the device identifier in the Android request; the link
    // and unlink records below use the same field name.
    std::string CustomId;
    bool CreateAccount = false;
    std::optional<PlayerInfoRequest> InfoRequestParameters;

    static auto JsonFields() {
        return std::tuple{engine::Field("CustomId", &LoginWithCustomIDRequest::CustomId),
                          engine::Field("CreateAccount", &LoginWithCustomIDRequest::CreateAccount),
                          engine::Field("InfoRequestParameters", &LoginWithCustomIDRequest::InfoRequestParameters)};
    }
};

struct LoginResult {
    std::string PlayerId;
    std::string SessionTicket;  // a secret: never logged
    bool NewlyCreated = false;
    std::optional<std::int64_t> LastLoginTime;  // ms since 1970; absent on a first sign-in
    // Absent as a whole or present with some blocks missing, so both levels need a check before a
    // block is read.
    std::optional<PlayerInfoPayload> InfoResultPayload;

    static auto JsonFields() {
        // The session ticket is part of this table, so JSON made from a whole LoginResult contains
        // the secret and must be kept out of logs too.
        return std::tuple{engine::Field("PlayerId", &LoginResult::PlayerId),
                          engine::Field("SessionTicket", &LoginResult::SessionTicket),
                          engine::Field("NewlyCreated", &LoginResult::NewlyCreated),
                          engine::Field("LastLoginTime", &LoginResult::LastLoginTime),
                          engine::Field("InfoResultPayload", &LoginResult::InfoResultPayload)};
    }
};

// Carries the same three device fields as the Android sign-in request, so the device that is
// linked can later be used to sign in.
struct LinkAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    std::string OS;
    std::string AndroidDevice;
    bool ForceLink = false;  // move the identifier from the account that holds it

    static auto JsonFields() {
        return std::tuple{engine::Field("AndroidDeviceId", &LinkAndroidDeviceIDRequest::AndroidDeviceId),
                          engine::Field("OS", &LinkAndroidDeviceIDRequest::OS),
                          engine::Field("AndroidDevice", &LinkAndroidDeviceIDRequest::AndroidDevice),
                          engine::Field("ForceLink", &LinkAndroidDeviceIDRequest::ForceLink)};
    }
};

struct LinkGoogleAccountRequest {
    // Takes an authorisation code, as the Google sign-in does.
    std::string ServerAuthCode;
    // As in the other link requests this starts false, so taking an identity away from another
    // account needs a deliberate choice.
    bool ForceLink = false;

    static auto JsonFields() {
        return std::tuple{engine::Field("ServerAuthCode", &LinkGoogleAccountRequest::ServerAuthCode),
                          engine::Field("ForceLink", &LinkGoogleAccountRequest::ForceLink)};
    }
};

struct LinkCustomIDRequest {
    // Must be the same string that a later LoginWithCustomIDRequest sends, or that sign-in will
    // not name this link.
    std::string CustomId;
    bool ForceLink = false;

    static auto JsonFields() {
        return std::tuple{engine::Field("CustomId", &LinkCustomIDRequest::CustomId),
                          engine::Field("ForceLink", &LinkCustomIDRequest::ForceLink)};
    }
};

struct UnlinkCustomIDRequest {
    // The identifier alone names the link to remove, so there is no force option here.
    std::string CustomId;
    static auto JsonFields() { return std::tuple{engine::Field("CustomId", &UnlinkCustomIDRequest::CustomId)}; }
};

// The link and unlink operations answer nothing but their success.
struct LinkResult {
    // The empty tuple gives this record the same interface as the others, so generic JSON code
    // needs no special case for it.
    static auto JsonFields() { return std::tuple{}; }
};

struct GetBackendIDsFromGoogleIDsRequest {
    // One request can ask about several platform ids at once.
    std::vector<std::string> GoogleIDs;
    static auto JsonFields() {
        return std::tuple{engine::Field("GoogleIDs", &GetBackendIDsFromGoogleIDsRequest::GoogleIDs)};
    }
};

struct GoogleBackendIdPair {
    // Each pair repeats the id that was asked about, because its position in the result does not
    // identify it.
    std::string GoogleId;
    std::string BackendPlayerId;

    static auto JsonFields() {
        return std::tuple{engine::Field("GoogleId", &GoogleBackendIdPair::GoogleId),
                          engine::Field("BackendPlayerId", &GoogleBackendIdPair::BackendPlayerId)};
    }
};

// Only the platform ids that belong to an account are listed.
struct GetBackendIDsFromGoogleIDsResult {
    // Match entries by GoogleId, not by index: asking for A, B and C when only B has an account
    // gives one pair, at index 0.
    std::vector<GoogleBackendIdPair> Data;
    static auto JsonFields() { return std::tuple{engine::Field("Data", &GetBackendIDsFromGoogleIDsResult::Data)}; }
};

struct GetTitleDataRequest {
    std::vector<std::string> Keys;  // empty: every entry
    static auto JsonFields() { return std::tuple{engine::Field("Keys", &GetTitleDataRequest::Keys)}; }
};

struct GetTitleDataResult {
    // Uses the same entry type as PlayerInfoPayload::TitleData, so code that reads title data from
    // a sign-in can read this list as well.
    std::vector<TitleDataEntry> Data;
    static auto JsonFields() { return std::tuple{engine::Field("Data", &GetTitleDataResult::Data)}; }
};

struct WritePlayerEventRequest {
    std::string EventName;
    // Starts as an empty object, not null, so an event with no details still has an object as its
    // body.
    engine::Json Body = engine::Json::object();

    static auto JsonFields() {
        return std::tuple{engine::Field("EventName", &WritePlayerEventRequest::EventName),
                          engine::Field("Body", &WritePlayerEventRequest::Body)};
    }
};

struct WriteEventResult {
    std::string EventId;
    static auto JsonFields() { return std::tuple{engine::Field("EventId", &WriteEventResult::EventId)}; }
};

// The numbers are written out so that reordering the names cannot change their values.
enum class CloudScriptRevisionOption { Live = 0, Latest = 1, Specific = 2 };

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    // A function called without arguments is given an empty object, not null.
    engine::Json FunctionParameter = engine::Json::object();
    bool GeneratePlayerEvent = false;  // record the call as a player event
    CloudScriptRevisionOption RevisionSelection = CloudScriptRevisionOption::Live;
    // Goes with RevisionSelection set to Specific: to run revision 12, set both the option and
    // this number. The default, Live, needs no number.
    std::optional<int> SpecificRevision;

    static auto JsonFields() {
        return std::tuple{engine::Field("FunctionName", &ExecuteCloudScriptRequest::FunctionName),
                          engine::Field("FunctionParameter", &ExecuteCloudScriptRequest::FunctionParameter),
                          engine::Field("GeneratePlayerEvent", &ExecuteCloudScriptRequest::GeneratePlayerEvent),
                          engine::Field("RevisionSelection", &ExecuteCloudScriptRequest::RevisionSelection),
                          engine::Field("SpecificRevision", &ExecuteCloudScriptRequest::SpecificRevision)};
    }
};

// Describes a failure of the function itself, carried inside a result record.
struct ScriptExecutionError {
    std::string Error;
    std::string Message;
    static auto JsonFields() {
        return std::tuple{engine::Field("Error", &ScriptExecutionError::Error),
                          engine::Field("Message", &ScriptExecutionError::Message)};
    }
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    int Revision = 0;
    // Null alone does not tell an empty return from a failure on the server, so look at Error
    // before treating the call as successful.
    engine::Json FunctionResult;  // null: the function returned nothing (or failed on the server)
    std::optional<ScriptExecutionError> Error;

    static auto JsonFields() {
        return std::tuple{engine::Field("FunctionName", &ExecuteCloudScriptResult::FunctionName),
                          engine::Field("Revision", &ExecuteCloudScriptResult::Revision),
                          engine::Field("FunctionResult", &ExecuteCloudScriptResult::FunctionResult),
                          engine::Field("Error", &ExecuteCloudScriptResult::Error)};
    }
};

}  // namespace platform
