/*
 * Runs the application headless through its menus scenario and checks the text it prints, a dump
 * of the screens and popups the walk reaches. RunApp returns the exit status and fills a string
 * with the output, which is searched for known fragments. The scenario is then run again and the
 * two outputs are compared whole, so anything that varied from run to run, such as a clock time or
 * an unordered container's order, would fail the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/content/AppRun.h"

namespace content {
namespace {

TEST(MenusScenarioTest, TheWalkPrintsTheScreensAndPopupsItReachesTheSameTwice) {
    std::string first;
    ASSERT_EQ(RunApp("--headless --scenario menus", first), 0) << first;
    // A zero exit status is not enough on its own: the word FAILED must not appear anywhere in the
    // output either.
    EXPECT_EQ(first.find("FAILED"), std::string::npos) << first;
    // Fragments are looked up one by one anywhere in the output, so their order in this list is
    // not checked. What is pinned is the text inside each, with its line breaks and the
    // indentation that shows nesting. Some figures follow from others: 17 of 30 energy fills 0.57
    // of the bar, and 38,750 less the skill's 6,600 leaves 32,150.
    for (const char* line : {
             "start-up scene: connected, signed in, title data, profile and catalog loaded; the menu scene\n"
             "== Menu ==\nMainMenu\n",
             "    SC\n      icon sprite=iconSC\n      btnText text=\"38,750\"\n",
             "    Energy\n      icon sprite=iconEnergy\n      btnText text=\"17/30\"\n      fill fill=0.57\n"
             "      sndText text=\"02:36\"\n",
             "== Store screen ==\nStore",
             "== Equip screen ==\nEquip",
             "== Skills screen ==\nSkills",
             "  btnBuy sprite=btnBuy\n    icon sprite=iconSC\n    skillUpgradeCost text=\"x6600\"\n"
             "== Skill upgraded popup ==\n",
             "    itemName text=\"PROTECTION\"\n    itemLvl text=\"Lv.1\"\n",
             "    itemPrevValue text=\"-0%\"\n    arrow text=\">\"\n    itemNewValue text=\"-2%\"\n",
             "== Skills screen after the purchase ==\nSkills sprite=bgSkills\n  title text=\"Skills\"\n"
             "  skillUpgradeCount text=\"YOU HAVE IMPROVED 12 SKILLS\"\n",
             "  reachLevelText text=\"REACH LV. 6 TO IMPROVE SKILLS\"\n== Skill tooltip ==\nPopupMini\n",
             "      textTitle text=\"PROTECTION\"\n",
             "    arrows\n      arrow5 sprite=tooltipArrow\n== Settings screen ==\nSettings",
             "== Quit confirmation ==\nQuitConfirmation\n  panel\n    title text=\"QUIT\"\n",
             "== Item details popup ==\nEquipItemDetails\n",
             "    itemName text=\"RADAR MODULE\"\n",
             "    itemStats text=\"Damage to air units + 9 (+ 0.8500004)\"\n",
             "      equipUnequipToggle text=\"EQUIP\"\n",
             "== Slot chooser ==\nSlotSelector\n  btnSlot1\n  btnSlot2\n  btnExit\n",
             "== Store from the soft currency ==\nStore sprite=bgStore\n  title text=\"Store\"\n  ScrollView scrollY=0\n",
             "== Store from the hard currency ==\nStore sprite=bgStore\n  title text=\"Store\"\n  ScrollView scrollY=1\n",
             "== Energy purchase popup ==\nBuyEnergy\n",
             "== Map select popup ==\nMapSelect\n",
             "== Fusion screen ==\nFuse sprite=bgFuse\n  Slots\n    Slot0 sprite=bg_item\n    Slot1 sprite=bg_item\n"
             "    Slot2 sprite=bg_item\n  btnBack\n",
             "== Fusion screen with three items in place ==\nFuse sprite=bgFuse\n  Slots\n    Slot0 sprite=bg_item\n"
             "      gear sprite=bg_item\n",
             "  btnFuse\n    btnText text=\"FUSE\"\n",
             "    End\n      itemName text=\"Padded Vest\"\n      itemRarity text=\"Great\"\n      statName text=\"Max HP\"\n"
             "      statPrevValue text=\"+145\"\n      statNewValue text=\"+189\"\n",
             "== Resume offer ==\nResumeProgress\n",
             "  SC\n    icon sprite=iconSC\n    btnText text=\"32,150\"\n",  // after the skill's price
         })
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n---\n" << first;
    std::string second;
    ASSERT_EQ(RunApp("--headless --scenario menus", second), 0);
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace content
