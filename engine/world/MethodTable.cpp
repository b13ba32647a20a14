/*
 * Looks up table entries by scanning names and argument kinds, which share indexes.
 */
#include "engine/world/MethodTable.h"

namespace engine {

int MethodTableBase::Find(std::string_view name, MessageArgKind kind) const {
    for (size_t i = 0; i < m_Names.size(); ++i)
        if (m_Kinds[i] == kind && m_Names[i] == name) return static_cast<int>(i);
    return -1;
}

int MethodTableBase::FindReceiver(std::string_view name, MessageArgKind kind) const {
    const int exact = Find(name, kind);
    // A None message skips the second search, which would repeat the first.
    return exact >= 0 || kind == MessageArgKind::None ? exact : Find(name, MessageArgKind::None);
}

}  // namespace engine
