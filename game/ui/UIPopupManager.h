#pragma once
#include <optional>
#include <string>
#include <vector>

#include <optional>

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

    // The canvas's tooltip bubble; without one, an error is logged and nothing shows.
    void ShowPopupMini(const UIPopupMini::Request& request);
    void HidePopupMini();

    // This manager closed a popup with the back key in the current frame.
    bool UsedBackBtnThisFrame() const { return _usedBackBtnThisFrame; }

    // What the canvas's tooltip bubble is asked to show: the text and title at a world anchor (none keeps
    // the bubble where it is), placed by the two pivots, for `time` seconds of real time.
    struct PopupMiniRequest {
        std::string text;
        std::optional<engine::Vector3> center;
        float time = 0;
        Pivot x = Pivot::center;
        Pivot y = Pivot::middle;
        bool fadeout = false;
        std::string titleStr;
        bool border = false;
        bool putOnTop = false;
        bool fitInScreen = false;
    };
    // Hands the request to the canvas's bubble; the bubble itself is not built yet, so the manager keeps
    // the last request for it.
    void ShowPopupMini(PopupMiniRequest request);
    const PopupMiniRequest& lastPopupMini() const { return m_PopupMini; }

protected:
    UIPopup* Find(PopupType type) const;

private:
    void TryPauseGame();

    bool _usedBackBtnThisFrame = false;
    PopupMiniRequest m_PopupMini;
};

}  // namespace drennvale
