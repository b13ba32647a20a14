/*
 * Parses each layout, stores its re-dumped text under its key, replacing an earlier one, and
 * compresses the dump of the whole table on request.
 */
#include "app/tools/StageTable.h"

#include "game/core/utilities/StringCompress.h"

namespace drennvale::tools {

bool StageTable::Add(const std::string& key, std::string_view layoutText, std::string& error) {
    engine::OrderedJson layout;
    if (!engine::ParseJson(layoutText, layout, &error)) return false;
    m_Table[key] = engine::DumpJson(layout);
    return true;
}

std::string StageTable::Compressed() const { return StringCompress::Compress(engine::DumpJson(m_Table)); }

}  // namespace drennvale::tools
