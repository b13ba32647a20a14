// A stage layout file as the stage compressor reads it: whatever it accepts must come back, key and
// layout, from the compressed table it writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/tools/StageTable.h"
#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/utilities/StringCompress.h"

using namespace drennvale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    tools::StageTable table;
    std::string error;
    // Refused text is a normal outcome and ends the input; only accepted text has to survive the
    // round trip.
    if (!table.Add("chapter01/stage01", text, error)) return 0;
    const auto decompressed = StringCompress::Decompress(table.Compressed());
    engine::OrderedJson written;
    engine::OrderedJson layout;
    engine::OrderedJson read;
    // The order matters: the result is tested before it is dereferenced, and the key is looked up
    // before it is indexed. The layout must be a string, as the table holds it as JSON text inside
    // JSON, which is why it is parsed again below.
    if (!decompressed || !engine::ParseJson(*decompressed, written) || !written.contains("chapter01/stage01") ||
        !written["chapter01/stage01"].is_string())
        fuzz::Fail("the compressed table does not hold the stage");
    if (!engine::ParseJson(text, layout) || !engine::ParseJson(written["chapter01/stage01"].get<std::string>(), read))
        fuzz::Fail("the stored layout is not JSON");
    // Both sides are parsed and dumped the same way, so whitespace does not count: {"a": 1} and
    // {"a":1} are equal here.
    if (engine::DumpJson(layout) == engine::DumpJson(read)) return 0;
    fuzz::Fail("the stored layout differs from the file's");
}
