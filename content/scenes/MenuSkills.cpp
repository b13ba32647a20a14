/*
 * Lays out the skills and settings screens and the skill-upgraded and quit popups as trees of UI
 * objects, and stores pointers to the parts in the screen and popup components. The work comes in
 * two steps: an Add function puts the component for the asked type on an object, then the matching
 * Build function recognises that component by its dynamic type and creates its children. Add
 * therefore has to run first, and a popup also needs its panel by the time Build runs. For a type
 * not handled here, Add returns null, and Build does nothing with null or with a foreign
 * component.
 */
#include "content/scenes/MenuSkills.h"

#include <string>
#include <vector>

#include "content/templates/UiParts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/SkillType.h"
#include "game/ui/HexGrid.h"
#include "game/ui/PopupType.h"
#include "game/ui/ScreenType.h"
#include "game/ui/popups/UIPopupQuitConfirmation.h"
#include "game/ui/popups/UIPopupSkillUpgraded.h"
#include "game/ui/screens/UIScreenSettings.h"
#include "game/ui/screens/UIScreenSkills.h"
#include "game/ui/screens/UISettingsButton.h"
#include "game/ui/screens/UISkillItem.h"

namespace content {
namespace {

using drennvale::SkillType;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using ui_parts::Box;
using ui_parts::Label;
using ui_parts::Picture;
using ui_parts::Rect;
using ui_parts::Tappable;

// One row of the skills table. The strings are literals, so the pointers stay valid for the whole
// run, and the lists on the screen are filled from them.
struct SkillText {
    SkillType type;
    // Serves as the cell's object name and, behind the prefix "skill", as its picture key:
    // Vitality gives "skillVitality". Changing it means changing the picture's key as well.
    const char* name;
    const char* desc;
    // The short form of the effect. {0} marks the place of the value, so 5 in "+{0} HP" reads "+5
    // HP".
    const char* decorator;
};
// In SkillType order: the screen reads them by the kind's value.
constexpr SkillText kSkills[] = {
    {SkillType::Vitality, "Vitality", "Raises your hit points by {0}", "+{0} HP"},
    {SkillType::Lethal, "Lethal", "Raises the damage of your weapon by {0}", "+{0} DMG"},
    {SkillType::Healer, "Healer", "Hearts heal {0}% more", "+{0}%"},
    {SkillType::Protection, "Protection", "Takes {0}% off the damage you receive", "-{0}%"},
    {SkillType::Athletic, "Athletic", "Raises your fire rate by {0}%", "+{0}%"},
    {SkillType::Regenerate, "Regenerate", "Heals {0}% of your hit points at each level-up", "+{0}%"},
    {SkillType::Berserker, "Berserker", "Raises the stats of your equipment by {0}%", "+{0}%"},
    {SkillType::Benefits, "Benefits", "Timed rewards and soft-currency packs give x{0}", "x{0}"},
    {SkillType::Initial_Powerup, "Initial_Powerup", "Starts every run with {0} extra abilities", "+{0}"},
};

// The order here is the order of the rows from top to bottom, and ToString of the value becomes
// the row's object name.
constexpr drennvale::SettingType kSettings[] = {drennvale::SettingType::Music, drennvale::SettingType::Sfx,
                                                drennvale::SettingType::HD, drennvale::SettingType::Notifications};

// Adds one cell and appends to three lists of the screen at once. The lists run in parallel: index
// i in skillsList, skillsDesc and skillsDescDecorators must mean the same skill, so an entry may
// not be added to one of them alone.
void BuildSkillCell(drennvale::UIScreenSkills* screen, Transform* cells, const SkillText& skill) {
    RectTransform* rect = RectTransform::Create(skill.name, cells);
    auto* cell = rect->gameObject()->AddComponent<drennvale::UISkillItem>();
    cell->itemType = skill.type;
    Tappable(rect, cell, &drennvale::UISkillItem::OnClickButton, "skillCell");
    cell->itemIcon = Picture(Box("itemIcon", rect, {120, 120}, {0, 30}), std::string("skill") + skill.name);
    // Anchored from the left to the right bottom corner, so the zero width means the full width of
    // the cell. The name lies 70 above the bottom edge and the level 30 above it.
    cell->itemName = Label(Rect("itemName", rect, {0, 0}, {1, 0}, {0, 44}, {0, 70}), 30);
    cell->itemLvl = Label(Rect("itemLvl", rect, {0, 0}, {1, 0}, {0, 40}, {0, 30}), 30);
    GameObject* lock = Box("locked", rect, {100, 100})->gameObject();
    Picture(RectTransform::Of(lock), "lock");
    // The lock is built hidden, and the cell keeps the object rather than the picture so that it
    // can be switched as a whole.
    lock->SetActive(false);
    cell->locked = lock;
    screen->skillsList.emplace_back(cell);
    screen->skillsDesc.emplace_back(skill.desc);
    screen->skillsDescDecorators.emplace_back(skill.decorator);
}

// Builds the skills screen from the top down: the upgrade count, the honeycomb with its marker,
// then the buy button and the level notice at the bottom. The cells are made in table order, which
// is what keeps the screen's lists indexed by skill type.
void BuildSkillsContent(drennvale::UIScreenSkills* screen) {
    Transform* root = screen->transform();
    screen->skillUpgradeCount = Label(Rect("skillUpgradeCount", root, {0, 1}, {1, 1}, {0, 80}, {0, -160}), 44);
    // Three cells with two gaps take 3 * 240 + 2 * 24 = 768 of the 900 units. The remaining 132
    // are half of one cell-and-gap step of 264, the sideways shift between neighbouring rows of a
    // honeycomb.
    RectTransform* cells = Rect("Cells", root, {0.5f, 1}, {0.5f, 1}, {skills_screen::kCellsWidth, 1100}, {0, -220});
    cells->SetPivot({0.5f, 1});
    // The position is written again after the pivot has moved to the top edge, so that -220 is the
    // distance from the screen's top to the top of the cells and not to their centre.
    cells->SetAnchoredPosition({0, -220});
    auto* grid = cells->gameObject()->AddComponent<drennvale::HexGrid>();
    grid->cellSize = skills_screen::kCellSize;
    grid->spacing = {skills_screen::kCellSpacing, skills_screen::kCellSpacing};
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    for (const SkillText& skill : kSkills) BuildSkillCell(screen, cells, skill);
    // The marker sits beside the cells, out of the honeycomb, until a roll moves it onto one.
    GameObject* marker = Box("skillUpgradeMarker", root, {260, 280})->gameObject();
    screen->skillUpgradeMarker = Picture(RectTransform::Of(marker), "skillMarker");
    marker->SetActive(false);

    RectTransform* buy = Rect("btnBuy", root, {0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 140});
    // The tap goes to the screen, not to the button's own object, and the screen keeps the
    // returned button.
    screen->skillUpgradeButton = Tappable(buy, screen, &drennvale::UIScreenSkills::OnClickBuyUpgrade, "btnBuy");
    Picture(Box("icon", buy, {70, 70}, {-120, 0}), "iconSC");
    // Stretched over the button but 140 narrower, so 420 - 140 = 280 wide, and moved 50 to the
    // right to leave the left side to the icon.
    screen->skillUpgradeCost = Label(Rect("skillUpgradeCost", buy, {0, 0}, {1, 1}, {-140, 0}, {50, 0}), 48);
    // Shares the strip of the buy button, both centred 140 above the bottom edge. Neither is
    // hidden here.
    screen->reachLevelText = Label(Rect("reachLevelText", root, {0, 0}, {1, 0}, {-80, 120}, {0, 140}), 44);
}

// Stacks one row per entry of kSettings, each with a name on the left and an on and an off switch
// on the right.
void BuildSettingsContent(drennvale::UIScreenSettings* screen) {
    Transform* root = screen->transform();
    float y = -260;
    for (drennvale::SettingType type : kSettings) {
        RectTransform* rect = Rect(drennvale::ToString(type), root, {0.5f, 1}, {0.5f, 1}, {860, 170}, {0, y});
        // Rows are 170 high and 210 apart, which leaves gaps of 40. The centres fall at -260,
        // -470, -680 and -890.
        y -= 210;
        auto* button = rect->gameObject()->AddComponent<drennvale::UISettingsButton>();
        button->settingType = type;
        Tappable(rect, button, &drennvale::UISettingsButton::OnClickToggleSetting, "settingRow");
        button->settingName =
            Label(Rect("settingName", rect, {0, 0}, {0.6f, 1}, {0, 0}), 48, {}, engine::TextAnchor::MiddleLeft);
        // The on and off switches have the same size and place, so only one of them should show at
        // a time. They reach from 230 to 30 units off the right edge, clear of the name, which
        // ends at 0.6 * 860 = 516 of the 860.
        RectTransform* on = Rect("settingOn", rect, {1, 0.5f}, {1, 0.5f}, {200, 100}, {-130, 0});
        Picture(on, "switchOn");
        Label(Rect("text", on, {0, 0}, {1, 1}), 40, "ON");
        RectTransform* off = Rect("settingOff", rect, {1, 0.5f}, {1, 0.5f}, {200, 100}, {-130, 0});
        Picture(off, "switchOff");
        Label(Rect("text", off, {0, 0}, {1, 1}), 40, "OFF");
        button->settingOn = on->gameObject();
        button->settingOff = off->gameObject();
        screen->buttons.emplace_back(button);
    }
}

// The frame's title says what the popup is about rather than its type.
void Title(Transform* panel, const char* text) {
    // A frame without a "title" child, or with one that has no text, is left as it is.
    if (Transform* title = panel->Find("title"))
        if (auto* label = title->gameObject()->GetComponent<engine::Text>()) label->SetText(text);
}

// The old and the new value stand left and right of the arrow. With widths of 300, 100 and 300
// around -200, 0 and 200 they touch without overlapping, so widening one means moving the others.
void BuildSkillUpgradedContent(drennvale::UIPopupSkillUpgraded* popup, Transform* panel) {
    Title(panel, "SKILL UPGRADED");
    popup->itemIcon = Picture(Box("itemIcon", panel, {220, 220}, {0, 240}));
    popup->itemName = Label(Box("itemName", panel, {800, 70}, {0, 90}), 52);
    popup->itemLvl = Label(Box("itemLvl", panel, {800, 60}, {0, 20}), 40);
    popup->itemDesc = Label(Box("itemDesc", panel, {800, 140}, {0, -90}), 40);
    popup->itemPrevValue = Label(Box("itemPrevValue", panel, {300, 70}, {-200, -240}), 48);
    Label(Box("arrow", panel, {100, 70}, {0, -240}), 48, ">");
    popup->itemNewValue = Label(Box("itemNewValue", panel, {300, 70}, {200, -240}), 48);
}

// Both buttons are 360 wide and centred 200 off the middle, which leaves 40 between them. Their
// taps go to the popup.
void BuildQuitConfirmationContent(drennvale::UIPopupQuitConfirmation* popup, Transform* panel) {
    Title(panel, "QUIT");
    Label(Box("message", panel, {800, 200}, {0, 120}), 48, "Do you want to quit the game?");
    RectTransform* confirm = Rect("btnConfirm", panel, {0.5f, 0}, {0.5f, 0}, {360, 140}, {-200, 140});
    Tappable(confirm, popup, &drennvale::UIPopupQuitConfirmation::OnClickConfirm, "btnConfirm");
    Label(Rect("text", confirm, {0, 0}, {1, 1}), 44, "QUIT");
    RectTransform* cancel = Rect("btnCancel", panel, {0.5f, 0}, {0.5f, 0}, {360, 140}, {200, 140});
    Tappable(cancel, popup, &drennvale::UIPopupQuitConfirmation::OnClickCancel, "btnCancel");
    Label(Rect("text", cancel, {0, 0}, {1, 1}), 44, "CANCEL");
}

}  // namespace

// Returns the component with its part pointers not yet set; they are filled by
// BuildSkillsOrSettingsContent.
drennvale::UIScreen* AddSkillsOrSettingsScreen(drennvale::ScreenType type, GameObject* object) {
    if (type == drennvale::ScreenType::Skills) return object->AddComponent<drennvale::UIScreenSkills>();
    if (type == drennvale::ScreenType::Settings) return object->AddComponent<drennvale::UIScreenSettings>();
    return nullptr;
}

void BuildSkillsOrSettingsContent(drennvale::UIScreen* screen) {
    if (auto* skills = dynamic_cast<drennvale::UIScreenSkills*>(screen)) BuildSkillsContent(skills);
    if (auto* settings = dynamic_cast<drennvale::UIScreenSettings*>(screen)) BuildSettingsContent(settings);
}

drennvale::UIPopup* AddSkillsPopup(drennvale::PopupType type, GameObject* object) {
    switch (type) {
        case drennvale::PopupType::SkillUpgraded: return object->AddComponent<drennvale::UIPopupSkillUpgraded>();
        case drennvale::PopupType::QuitConfirmation: return object->AddComponent<drennvale::UIPopupQuitConfirmation>();
        default: return nullptr;
    }
}

void BuildSkillsPopupContent(drennvale::UIPopup* popup, Transform* panel) {
    if (auto* upgraded = dynamic_cast<drennvale::UIPopupSkillUpgraded*>(popup))
        BuildSkillUpgradedContent(upgraded, panel);
    if (auto* quit = dynamic_cast<drennvale::UIPopupQuitConfirmation*>(popup))
        BuildQuitConfirmationContent(quit, panel);
}

}  // namespace content
