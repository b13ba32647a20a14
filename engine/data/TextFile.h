#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The whole of a regular file as bytes; false (and `text` untouched) when it is missing or unreadable.
bool ReadTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace engine
