/*
 * Answers the device questions from one process-wide state, which the setters fill and Reset
 * replaces as a whole. The device identifier is worked out on first use and then kept until it is
 * set or reset, while the platform's own identifier has no fallback and throws until one is set.
 */
#include "platform/device/DeviceBridge.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {
// The whole file is hashed, including any line break at its end, so trimming it or changing the
// prefix would give the machine a different identifier.
std::string MachineDigest() {
    std::ifstream file("/etc/machine-id");
    std::string id((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (id.empty()) return "headless-device";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The raw machine id is itself an identifier of the user's machine: only a digest leaves here.
    const std::string salted = "drennvale-device:" + id;
    if (!EVP_Digest(salted.data(), salted.size(), digest, &length, EVP_sha256(), nullptr)) return "headless-device";
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The first 16 of SHA-256's 32 bytes become 32 hex digits, high half first: 0xA7 gives "a7".
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

struct State {
    std::optional<std::string> deviceId;
    std::optional<float> density;
    std::optional<std::string> platformId;
    int failingReads = 0;
    int reads = 0;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

// The reference points into the shared state, so copy the text if it is needed after a later set
// or Reset.
const std::string& DeviceBridge::DeviceUniqueIdentifier() {
    auto& id = Current().deviceId;
    if (!id) id = MachineDigest();
    return *id;
}

void DeviceBridge::SetDeviceUniqueIdentifier(std::string_view id) { Current().deviceId = std::string(id); }

std::string DeviceBridge::ReadPlatformDeviceId() {
    State& state = Current();
    ++state.reads;
    // With a count of 2, two reads throw and the third reaches the identifier check. Failed reads
    // are included in the read count.
    if (state.failingReads > 0) {
        --state.failingReads;
        throw std::runtime_error("the platform's device identifier could not be read");
    }
    if (!state.platformId) throw std::runtime_error("this platform has no device identifier of its own");
    return *state.platformId;
}

void DeviceBridge::SetPlatformDeviceId(std::optional<std::string> id, int failingReads) {
    Current().platformId = std::move(id);
    Current().failingReads = failingReads;
}

int DeviceBridge::platformReadCount() { return Current().reads; }

std::optional<float> DeviceBridge::DisplayDensity() { return Current().density; }

void DeviceBridge::SetDisplayDensity(std::optional<float> dpi) { Current().density = dpi; }

void DeviceBridge::Reset() { Current() = State{}; }

}  // namespace platform
