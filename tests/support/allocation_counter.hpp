#pragma once
// Counts heap allocations between Start and Stop. The binary that links
// allocation_counter.cpp has its operator new replaced; it lives in a file
// of its own so that the compiler cannot inline it into the callers.
namespace prism::test {

class AllocationCounter {
public:
    static void Start();
    // The allocations since Start.
    static long Stop();
};

}  // namespace prism::test
