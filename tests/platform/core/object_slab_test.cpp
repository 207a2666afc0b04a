// The object slab: blocks are reused by size, and what a scene load sets
// aside is handed out without a heap allocation (every operator new of this
// binary is counted).
#include <gtest/gtest.h>

#include <vector>

#include "allocation_counter.hpp"
#include "platform/core/object_slab.hpp"

namespace prism {
namespace {

TEST(ObjectSlab, AFreedBlockIsTheNextOfItsSize) {
    struct Case {
        std::size_t freed, asked;
        bool same;
    } cases[] = {
        {40, 40, true},           // one class
        {40, 48, true},           // both round up to 48
        {40, 64, false},          // another class
        {3000, 4000, true},       // both in the 4 KiB class
    };
    for (const Case& c : cases) {
        void* block = ObjectSlab::Allocate(c.freed);
        ObjectSlab::Free(block, c.freed);
        void* next = ObjectSlab::Allocate(c.asked);
        EXPECT_EQ(next == block, c.same) << c.freed << " then " << c.asked;
        ObjectSlab::Free(next, c.asked);
    }
}

TEST(ObjectSlab, CountsWhatIsInUse) {
    const std::size_t before = ObjectSlab::BytesInUse();
    void* a = ObjectSlab::Allocate(1);
    void* b = ObjectSlab::Allocate(100);
    EXPECT_EQ(ObjectSlab::BytesInUse(), before + 16 + 112);
    ObjectSlab::Free(a, 1);
    ObjectSlab::Free(b, 100);
    EXPECT_EQ(ObjectSlab::BytesInUse(), before);
}

TEST(ObjectSlab, WhatALoadSetsAsideComesWithoutTheHeap) {
    // Fill the slab well past its first region, as a big scene would.
    std::vector<void*> scene;
    scene.reserve(40000);
    for (int i = 0; i < 40000; ++i) scene.push_back(ObjectSlab::Allocate(96));
    ObjectSlab::ReserveAsMuchAgain();
    const std::size_t inUse = ObjectSlab::BytesInUse();
    std::vector<void*> grown;
    grown.reserve(inUse / 256);
    test::AllocationCounter::Start();
    for (std::size_t bytes = 0; bytes + 256 <= inUse; bytes += 256) grown.push_back(ObjectSlab::Allocate(256));
    EXPECT_EQ(test::AllocationCounter::Stop(), 0);
    for (void* p : grown) ObjectSlab::Free(p, 256);
    for (void* p : scene) ObjectSlab::Free(p, 96);
}

}  // namespace
}  // namespace prism
