/*
 * Rebuilds the version label on each enable; an unset label is skipped.
 */
#include "game/ui/UITextVersion.h"

#include "engine/app/Application.h"

namespace drennvale {

void UITextVersion::OnEnable() {
    if (engine::Text* text = version.get()) text->SetText("VERSION: v" + engine::Application::version());
}

}  // namespace drennvale
