/*
 * Checks how an event keeps its subscribers and calls them in the order they were added. A
 * subscription is known by its key, with the method too for member functions, and handlers may
 * change the list while it is being raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.hpp"

namespace prism {
namespace {

// The letter in each entry tells which method ran, the number which raise it was.
struct Listener {
    std::vector<std::string>* log;
    void OnValue(int v) { log->push_back("L" + std::to_string(v)); }
    void Other(int v) { log->push_back("O" + std::to_string(v)); }
};

TEST(Event, AddTwiceRunsTwiceRemoveTakesOneAbsentIsHarmless) {
    std::vector<std::string> log;
    Listener l{&log};
    Event<int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"L1", "L1", "O1"}));
    e.Remove(&l, &Listener::OnValue);
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"L2", "O2"}));
    Listener other{&log};
    // Same method but another object, so it must not match the subscription that is left.
    e.Remove(&other, &Listener::OnValue);  // never added
    e.Remove(&l, &Listener::OnValue);
    e.Remove(&l, &Listener::OnValue);
    log.clear();
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"O3"}));
}

TEST(Event, ChangesDuringRaiseAreSafe) {
    Event<> e;
    std::vector<std::string> log;
    // Only the addresses matter: lambdas cannot be compared, so each needs a key to be removed by.
    int keyA = 0, keyB = 0, keyC = 0;
    e.Add(&keyA, [&] {
        log.push_back("a");
        e.Remove(&keyB);                                  // not yet run: skipped
        e.Add(&keyC, [&] { log.push_back("c"); });        // runs from the next raise on
        e.Remove(&keyA);                                  // itself
    });
    e.Add(&keyB, [&] { log.push_back("b"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
    // Both a and b are gone, which leaves c.
    EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
}  // namespace prism
