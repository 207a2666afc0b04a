#pragma once
// How a network transport behaves, set by the program that makes it.
namespace prism {

struct NetSettings {
    // A request that has not finished this many seconds after it started
    // fails as timed out; the game's own waits are shorter or longer as
    // they need, this bounds what the transport holds on to.
    double timeoutSeconds = 10;
    // Requests to one host take turns on this many connections, so with 1
    // the server sees them in the order the game made them (a score sent
    // before the list that should show it).
    int connectionsPerHost = 1;
};

}  // namespace prism
