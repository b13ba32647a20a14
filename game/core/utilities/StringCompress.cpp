/*
 * Packs text as gzip inside Base64 and unpacks it again, with zlib and OpenSSL doing the coding.
 * Packing runs Gzip and then Base64Encode; unpacking runs Base64Decode and then Gunzip, and each
 * stage must succeed before the next one starts. The helpers report failure through their return
 * values, and the two public methods turn that into a log line and an empty result.
 */
#include "game/core/utilities/StringCompress.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

namespace drennvale {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // zlib's flag for a gzip wrapper instead of a zlib one

std::optional<std::string> Gzip(std::string_view bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // the stream without a loop that grows the buffer.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Tested after deflateEnd so that zlib's state is released on failure too.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // The extra byte holds the NUL that EVP_EncodeBlock writes but does not count. Four input
    // bytes need 8 characters, so 9 are reserved and the string is then cut to 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool IsBase64Space(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Standard Base64 with '=' padding; white space between characters is allowed, anything else is not.
std::optional<std::string> Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char ch : text) {
        if (!IsBase64Space(ch)) compact.push_back(ch);
    }
    // Base64 comes in groups of four, and EVP_DecodeBlock takes its length as an int. Empty text
    // passes here and is refused later by Gunzip.
    if (compact.size() % 4 != 0 || compact.size() > INT_MAX) return std::nullopt;
    // Counts at most two trailing '='. A third one, or one in the middle, reaches the alphabet
    // test below and is refused.
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < compact.size(); ++i) {
        const char ch = compact[i];
        const bool ok =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '+' || ch == '/';
        if (!ok) return std::nullopt;
    }
    // Three bytes for every four characters. "TQ==" decodes to 3 bytes, and taking off its padding
    // of 2 leaves the single byte "M".
    std::string out(compact.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

enum class InflateResult { Ok, Corrupt, TooLarge };

// Appends to `out`, which the caller passes in empty, since the size limit counts what it already
// holds.
InflateResult Gunzip(std::string_view bytes, std::string& out) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return InflateResult::Corrupt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    char chunk[16384];
    int rc = Z_OK;
    InflateResult result = InflateResult::Ok;
    // Each pass offers a fresh 16384-byte chunk, so output of unknown length needs only this fixed
    // buffer. Only the end of the stream, an error or the size limit stops the loop.
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            result = InflateResult::Corrupt;  // includes Z_BUF_ERROR: the input ended inside the stream
            break;
        }
        const std::size_t produced = sizeof chunk - z.avail_out;
        // Tested before appending, so `out` never grows past the limit of 8388608 bytes.
        if (out.size() + produced > StringCompress::kMaxDecompressedSize) {
            result = InflateResult::TooLarge;
            break;
        }
        out.append(chunk, produced);
    }
    if (result == InflateResult::Ok && z.avail_in != 0) result = InflateResult::Corrupt;  // bytes after the stream
    inflateEnd(&z);
    if (result != InflateResult::Ok) out.clear();
    return result;
}

}  // namespace

// An empty result means failure: even empty text produces a gzip header and trailer, hence some
// Base64.
std::string StringCompress::Compress(std::string_view data) {
    auto gz = Gzip(data);
    if (!gz) {
        engine::Log::Error("StringCompress: gzip compression failed");
        return {};
    }
    return Base64Encode(*gz);
}

std::optional<std::string> StringCompress::Decompress(std::string_view data) {
    auto bytes = Base64Decode(data);
    if (!bytes) {
        engine::Log::Error("StringCompress: the text is not valid Base64");
        return std::nullopt;
    }
    if (bytes->size() > UINT_MAX) {
        engine::Log::Error("StringCompress: the compressed text is too large");
        return std::nullopt;
    }
    std::string text;
    switch (Gunzip(*bytes, text)) {
        case InflateResult::Corrupt:
            engine::Log::Error("StringCompress: the data is not a complete gzip stream");
            return std::nullopt;
        case InflateResult::TooLarge:
            engine::Log::Error("StringCompress: the decompressed text exceeds ", kMaxDecompressedSize, " bytes");
            return std::nullopt;
        case InflateResult::Ok: break;
    }
    return text;
}

}  // namespace drennvale
