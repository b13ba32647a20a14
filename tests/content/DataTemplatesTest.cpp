/*
 * Creates the definition store through its registered template and checks where it lives in the
 * world, that its items were loaded and that no error was logged on the way.
 */
#include <gtest/gtest.h>

#include "content/templates/DataTemplates.h"
#include "engine/core/Log.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "game/data/AssetManager.h"

using namespace engine;

TEST(DataTemplates, TheDefinitionStoreComesFromItsTemplateAndLoadsTheSampleContent) {
    Engine engine;
    content::RegisterDataTemplates();
    // Capturing starts before Instance(), so errors logged while the store loads are seen.
    LogCapture capture;
    drennvale::AssetManager* store = drennvale::AssetManager::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->gameObject()->name(), "_AssetManager");
    EXPECT_EQ(store->gameObject()->scene(), engine.persistentScene());
    EXPECT_EQ(store->gameObject()->hideFlags(), HideFlags::HideAndDontSave);
    EXPECT_FALSE(store->items.empty());
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}
