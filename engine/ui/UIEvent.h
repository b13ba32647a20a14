#pragma once
#include "engine/core/ListenerList.h"

namespace engine {

// The toolkit's click and value events.
template <class... Args>
using UIEvent = ListenerList<Args...>;

}  // namespace engine
