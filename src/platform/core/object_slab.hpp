#pragma once
// Memory for scene objects, their components and the small blocks they own
// (the shared state of handles, child and component lists). Blocks come in
// size classes, each with a free list, carved from regions set aside ahead
// of need. A scene load sets aside as much again as everything in use, so
// the pools that grow in the first minutes of play take memory already
// there instead of asking the heap in the middle of a step. Freed blocks go
// back to their class's list for the next object of that size.
//
// One slab serves the process: objects may outlive the engine that made
// them, and the engine runs on one thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace prism {

class ObjectSlab {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
    // Sets aside room for as many bytes as are in use now, so that much more
    // comes without touching the heap.
    static void ReserveAsMuchAgain();
    // Bytes handed out and not yet freed (rounded up to their classes).
    static std::size_t BytesInUse();
};

// For standard containers and shared state whose memory should come from
// the slab.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectSlab::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectSlab::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const {
        return true;
    }
};

// A list and a string whose room lives in the slab.
template <class T>
using SlabVector = std::vector<T, SlabAllocator<T>>;
using SlabString = std::basic_string<char, std::char_traits<char>, SlabAllocator<char>>;

}  // namespace prism
