#pragma once

namespace engine {
class Transform;
}
namespace drennvale {
class UIPopupMini;
}

namespace content {

// A canvas's tooltip bubble "PopupMini" under `parent` (a frame with `title` and `text`), hidden, for
// its popup manager's `popupMini`. It takes no taps.
drennvale::UIPopupMini* BuildPopupMini(engine::Transform* parent);

}  // namespace content
