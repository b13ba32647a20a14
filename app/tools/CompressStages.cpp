// Packs a stage folder into the title data's compressed stage table: a JSON object whose keys are
// "chapterNN/<stage asset name>" and whose values are the JSON texts of the layouts, gzip-compressed
// and Base64-encoded (the "stages" entry of the remote configuration).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/StageTable.h"
#include "engine/data/Resources.h"

namespace fs = std::filesystem;

namespace {

void PrintHelp() {
    std::cout << "usage: drenn-compress-stages [STAGES_FOLDER] [-o FILE]\n"
                 "  STAGES_FOLDER  folder holding chapterNN/stageNN*.json (default: the resources' Stages)\n"
                 "  -o FILE        write the compressed text to FILE instead of the standard output\n";
}

std::vector<fs::path> SortedEntries(const fs::path& folder, bool directories) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (directories ? entry.is_directory() : (entry.is_regular_file() && entry.path().extension() == ".json"))
            entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path folder = engine::Resources::Root() / "Stages";
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            std::cerr << "drenn-compress-stages: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    if (!fs::is_directory(folder)) {
        std::cerr << "drenn-compress-stages: no folder " << folder << "\n";
        return 1;
    }

    drennvale::tools::StageTable table;
    for (const fs::path& chapter : SortedEntries(folder, true)) {
        const std::string chapterName = chapter.filename().string();
        // The key's characters 7 and 8 are the chapter: "chapter" followed by two digits.
        if (chapterName.size() != 9 || chapterName.rfind("chapter", 0) != 0 ||
            !std::isdigit(static_cast<unsigned char>(chapterName[7])) ||
            !std::isdigit(static_cast<unsigned char>(chapterName[8])))
            continue;
        for (const fs::path& file : SortedEntries(chapter, false)) {
            // The game reads the stage index from characters 5 and 6 of the name and rejects the whole
            // table over one key without it, so such a file is left out here.
            const std::string stem = file.stem().string();
            if (stem.size() < 7 || !std::isdigit(static_cast<unsigned char>(stem[5])) ||
                !std::isdigit(static_cast<unsigned char>(stem[6]))) {
                std::cerr << "drenn-compress-stages: " << file
                          << " has no stage index in characters 5 and 6 of its name; skipped\n";
                continue;
            }
            std::string text;
            std::string error;
            if (!ReadFile(file, text) || !table.Add(chapterName + "/" + stem, text, error)) {
                std::cerr << "drenn-compress-stages: cannot read " << file << ": " << error << "\n";
                return 1;
            }
        }
    }
    if (table.empty()) {
        std::cerr << "drenn-compress-stages: no stage layouts under " << folder << "\n";
        return 1;
    }

    const std::string compressed = table.Compressed();
    if (output.empty()) {
        std::cout << compressed << "\n";
        return 0;
    }
    std::ofstream out(output, std::ios::binary);
    out << compressed;
    if (!out) {
        std::cerr << "drenn-compress-stages: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
