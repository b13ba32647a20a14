#include <gtest/gtest.h>

#include <string>

#include "tests/content/AppRun.h"

namespace content {
namespace {

TEST(MenusScenarioTest, TheWalkPrintsTheScreensAndPopupsItReachesTheSameTwice) {
    std::string first;
    ASSERT_EQ(RunApp("--headless --scenario menus", first), 0) << first;
    EXPECT_EQ(first.find("FAILED"), std::string::npos) << first;
    for (const char* line : {
             "== Menu ==\nMainMenu\n",
             "    SC\n      icon sprite=iconSC\n      btnText text=\"38,750\"\n",
             "    Energy\n      icon sprite=iconEnergy\n      btnText text=\"17/30\"\n      fill fill=0.57\n"
             "      sndText text=\"02:36\"\n",
             "== Store screen ==\nStore",
             "== Equip screen ==\nEquip",
             "== Skills screen ==\nSkills",
             "== Settings screen ==\nSettings",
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
         })
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n---\n" << first;
    std::string second;
    ASSERT_EQ(RunApp("--headless --scenario menus", second), 0);
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace content
