#pragma once
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIScreen.h"

namespace drennvale {

// Shows exactly one menu screen at a time and tells the bottom bar which one.
class UIScreenManager : public SceneInstance<UIScreenManager> {
public:
    // Every menu screen, store first (the top bar scrolls the first entry).
    std::vector<engine::Ref<UIScreen>> screensList;

    void Start() override;

    // Hides every screen, then shows the one of that type (which reloads it) and selects its bar button.
    void ShowScreen(ScreenType sType);
    // The first listed screen of that type, not shown; none when there is none, or (logged) when it is not
    // a T.
    template <class T = UIScreen>
    T* GetScreen(ScreenType sType) const {
        UIScreen* screen = Find(sType);
        if (!screen) return nullptr;
        T* typed = dynamic_cast<T*>(screen);
        if (!typed)
            engine::Log::Error("UIScreenManager: the ", ToString(sType), " screen is not a ",
                               engine::ShortTypeName<T>());
        return typed;
    }
    // The type of the first listed screen whose own active flag is set; None when none is.
    ScreenType GetActiveScreen() const;

    // The back key with no menu popup open: offered to the shown screen; true when it used it.
    bool OfferBackKey();

private:
    engine::Routine SetupBottomBar();
    void HideAllScreens();
    UIScreen* Find(ScreenType sType) const;
};

}  // namespace drennvale
