// The remote configuration's compressed text (Base64 of a gzip stream). Whatever decompresses must come
// back unchanged through a compression and a decompression.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/core/utilities/StringCompress.h"

using drennvale::StringCompress;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    drennvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = StringCompress::Decompress(drennvale::fuzz::AsText(data, size));
    if (!text) return 0;
    const auto again = StringCompress::Decompress(StringCompress::Compress(*text));
    if (!again || *again != *text) drennvale::fuzz::Fail("decompressed text does not survive a round trip");
    return 0;
}
