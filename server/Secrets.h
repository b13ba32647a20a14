#pragma once
// Random tickets and the hashes the store keeps instead of secrets.
#include <string>
#include <string_view>

namespace server {

// `bytes` bytes from the cryptographic random source, as lowercase hex.
std::string RandomHex(int bytes);
// SHA-256 of the text, as lowercase hex.
std::string Sha256Hex(std::string_view text);
// HMAC-SHA-256 of the text under the key, as lowercase hex.
std::string HmacHex(std::string_view key, std::string_view text);

}  // namespace server
