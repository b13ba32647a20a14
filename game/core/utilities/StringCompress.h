#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drennvale {

// gzip-plus-Base64 text, the form of the remote configuration's compressed entries. The text's UTF-8 bytes
// travel unchanged both ways (ASCII, as the backend sends, is UTF-8 too).
class StringCompress {
public:
    // Largest decompressed text accepted; remote text past it is refused rather than inflated unbounded.
    static constexpr std::size_t kMaxDecompressedSize = std::size_t{8} << 20;

    // UTF-8 text -> one gzip stream -> standard Base64.
    static std::string Compress(std::string_view data);

    // Base64 -> gzip -> UTF-8 text. Invalid Base64, a damaged or truncated gzip stream, trailing bytes
    // after it, or a text past kMaxDecompressedSize log an error and give nothing (never a partial text).
    static std::optional<std::string> Decompress(std::string_view data);
};

}  // namespace drennvale
