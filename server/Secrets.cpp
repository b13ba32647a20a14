/*
 * Turns random bytes and SHA-256 results into lowercase hex text, all through one shared encoder,
 * so each result is twice as long as its bytes.
 */
#include "server/Secrets.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {

// Writes the high four bits of each byte first: 0xA7 gives "a7", and 0x05 keeps its leading zero
// as "05".
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 15]);
    }
    return out;
}

}  // namespace

std::string RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
    // RAND_bytes returns 1 only on success; throwing here keeps the zero-filled buffer from going
    // out as random text.
    if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("no cryptographic random source");
    return Hex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view text) {
    // Room for the largest digest; `size` then limits the hex to the 32 bytes written.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    return Hex(digest, size);
}

std::string HmacHex(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &size);
    return Hex(digest, size);
}

}  // namespace server
