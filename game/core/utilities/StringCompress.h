#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drennvale {

// gzip-plus-Base64 text, the form of the remote configuration's compressed entries. The text travels as
// 7-bit ASCII: anything else becomes "?".
class StringCompress {
public:
    // Largest decompressed text accepted; remote text past it is refused rather than inflated unbounded.
    static constexpr std::size_t kMaxDecompressedSize = std::size_t{8} << 20;

    // UTF-8 text -> ASCII ("?" for each non-ASCII character) -> one gzip stream -> standard Base64.
    static std::string Compress(std::string_view data);

    // Base64 -> gzip -> ASCII text ("?" for each byte above 127). Invalid Base64, a damaged or truncated
    // gzip stream, trailing bytes after it, or a text past kMaxDecompressedSize log an error and give
    // nothing (never a partial text).
    static std::optional<std::string> Decompress(std::string_view data);
};

}  // namespace drennvale
