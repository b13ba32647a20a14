#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/AssetHandles.h"

namespace drennvale {

// One chapter of the map (and the first-run chapter).
class ChapterData {
public:
    struct ChapterArt {
        SpriteRef chapterPreview;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{engine::Field("chapterPreview", &ChapterArt::chapterPreview)};
        }
    };

    std::string chapterName;  // the title shown on the map
    ChapterArt art;

    // The remote form carries the name only.
    std::string ToJson() const { return chapterName; }
    void FromJson(const std::string& name) { chapterName = name; }

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("chapterName", &ChapterData::chapterName),
                          engine::Field("art", &ChapterData::art)};
    }
};

// The remote chapter list: {"chapters": [{"chapterName": text}, ...]}; entry i renames chapter i.
struct ChapterDataJson {
    std::string chapterName;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("chapterName", &ChapterDataJson::chapterName)};
    }
};

struct Chapters {
    std::vector<ChapterDataJson> chapters;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("chapters", &Chapters::chapters)};
    }
};

}  // namespace drennvale
