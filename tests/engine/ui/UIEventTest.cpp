/*
 * Checks the order in which an event calls its listeners and what happens when the list changes
 * during a call. AddListener returns an id that RemoveListener takes back. The listeners record
 * their calls in locals, which are compared after one or more Invokes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIEvent.h"

using namespace engine;

namespace {

TEST(UIEventTest, ListenersRunInOrderAndAreRemovedById) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    const int a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(a));
    // An id that is already gone gives false and leaves the other listeners alone.
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(UIEventTest, ListenerMayRemoveItselfOrOthersDuringInvoke) {
    UIEvent<> event;
    std::vector<std::string> calls;
    int self = 0;
    int later = 0;
    // The id is known only once AddListener has returned, so the lambda captures the variable by
    // reference and reads it when it runs.
    self = event.AddListener([&] {
        calls.push_back("self");
        event.RemoveListener(self);
    });
    event.AddListener([&] {
        calls.push_back("remover");
        event.RemoveListener(later);
    });
    later = event.AddListener([&] { calls.push_back("later"); });
    event.Invoke();
    event.Invoke();
    // "later" was removed before its turn, so it never runs; "self" ran once.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "remover"}));
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST(UIEventTest, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    UIEvent<> event;
    int added = 0;
    bool once = false;
    event.AddListener([&] {
        if (once) return;
        once = true;
        event.AddListener([&] { ++added; });
        // This also removes the listener that is running now. It goes on to use its captures on
        // the next line, so Invoke has to keep the callable alive until it returns.
        event.RemoveAllListeners();  // also the one just added: nothing is left
        event.AddListener([&] { ++added; });
    });
    event.Invoke();
    EXPECT_EQ(added, 0);
    // The last listener added is the sole one left, so the count becomes 1.
    event.Invoke();
    EXPECT_EQ(added, 1);
}

}  // namespace
