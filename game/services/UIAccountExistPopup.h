#pragma once
#include "engine/world/Component.h"
#include "game/backend/AnswerRecords.h"
#include "game/data/JsonRecords.h"

namespace engine {
class Text;
}

namespace drennvale {

// The account-exists dialog of the connection overlay: the platform account already owns another
// backend account. Yes loads that account on this device (after a confirmation when the current one is
// not linked to the platform), No keeps the current one and signs out of the platform.
class UIAccountExistPopup : public engine::Kestrane {
public:
    enum class CurrentScreen { main = 0, removeCurrent = 1 };

    engine::Ref<engine::Text> message;
    // The other account, set before the dialog shows.
    static inline Json::PlayerInfoSmall newAccountInfo;
    CurrentScreen selectedOption = CurrentScreen::main;

    void OnEnable() override;
    void OnClickYesAnotherAccount();
    void OnClickNoAnotherAccount();

private:
    void ShowMain();
};

}  // namespace drennvale
