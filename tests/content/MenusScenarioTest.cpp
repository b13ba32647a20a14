#include <gtest/gtest.h>

#include <string>

#include "tests/content/AppRun.h"

namespace content {
namespace {

TEST(MenusScenarioTest, TheWalkPrintsEveryScreenOfTheBarAndEveryPopupOfTheTopBarTheSameTwice) {
    std::string first;
    ASSERT_EQ(RunApp("--headless --scenario menus", first), 0) << first;
    EXPECT_EQ(first.find("FAILED"), std::string::npos) << first;
    for (const char* line : {
             "start-up scene: connected, signed in, title data, profile and catalog loaded; the menu scene\n"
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
         })
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n---\n" << first;
    std::string second;
    ASSERT_EQ(RunApp("--headless --scenario menus", second), 0);
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace content
