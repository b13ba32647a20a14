#include "engine/data/Handles.h"

#include <mutex>
#include <set>

namespace engine {

std::string_view Intern(std::string_view text) {
    if (text.empty()) return {};
    static std::mutex mutex;
    // Nodes never move and the set is never destroyed: the views outlive every static that holds one.
    static auto* names = new std::set<std::string, std::less<>>;
    std::lock_guard lock(mutex);
    auto it = names->find(text);
    if (it == names->end()) it = names->emplace(text).first;
    return *it;
}

}  // namespace engine
