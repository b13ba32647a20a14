#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/ui/Pivot.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupMini.h"

namespace drennvale {

// Base of the popup managers: the popups placed under one canvas (a list, not a stack), shown and hidden
// by type, the back key, and the canvas's tooltip bubble.
class UIPopupManager : public engine::Kestrane {
public:
    engine::Ref<UIPopupMini> popupMini;
    std::vector<engine::Ref<UIPopup>> popupsList;

    // Collects the popups below it when none were listed, then hides them all.
    void Awake() override;
    // The back key: closes the frontmost closable popup, or falls back to pausing (in a stage) or to the
    // quit confirmation (in the menu).
    void Update() override;

    // Activates the first listed popup of that type and brings it in front of its siblings; none (logged)
    // when there is none.
    virtual UIPopup* ShowPopup(PopupType type);
    // The same, as T: none (logged as an error, nothing shown) when that popup is not a T.
    template <class T>
    T* ShowPopup(PopupType type) {
        if (!GetPopup<T>(type)) return nullptr;
        return static_cast<T*>(ShowPopup(type));
    }
    // The lookup of ShowPopup<T> without showing anything.
    template <class T = UIPopup>
    T* GetPopup(PopupType type) const {
        UIPopup* popup = Find(type);
        if (!popup) {
            engine::Log::Info("could not find popupType ", ToString(type));
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(popup);
        if (!typed) engine::Log::Error("the ", ToString(type), " popup is not a ", engine::ShortTypeName<T>());
        return typed;
    }
    // Closes the first listed popup of that type when it is showing (sound and callback); false otherwise.
    bool HidePopup(PopupType type);
    // Hides every popup, in list order: no sound, no close callback, none left pending.
    virtual void HideAllPopups();
    virtual bool IsShowing() const;
    virtual bool IsShowing(PopupType type) const;
    virtual bool IsMenu() const { return false; }

    using PopupMiniRequest = drennvale::PopupMiniRequest;
    // Shows the canvas's tooltip bubble; without one, an error is logged and nothing shows.
    void ShowPopupMini(const PopupMiniRequest& request);
    void HidePopupMini();

    // This manager closed a popup with the back key in the current frame.
    bool UsedBackBtnThisFrame() const { return _usedBackBtnThisFrame; }

protected:
    UIPopup* Find(PopupType type) const;

private:
    void TryPauseGame();

    bool _usedBackBtnThisFrame = false;
};

}  // namespace drennvale
