#pragma once
// The remote configuration's compressed stage table: a JSON object whose keys are
// "chapterNN/<stage asset name>" and whose values are the compact JSON texts of the layouts; the whole
// object travels gzip-compressed and Base64-encoded.
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace drennvale::tools {

class StageTable {
public:
    // Adds one layout file's text under `key`; false (with the parser's reason) when it is not JSON.
    bool Add(const std::string& key, std::string_view layoutText, std::string& error);
    bool empty() const { return m_Table.empty(); }
    // The table as the remote configuration stores it.
    std::string Compressed() const;

private:
    engine::OrderedJson m_Table = engine::OrderedJson::object();
};

}  // namespace drennvale::tools
