#include "platform/core/object_slab.hpp"

#include <algorithm>
#include <array>
#include <new>

// Under AddressSanitizer, blocks on a free list are poisoned, so a use after
// destruction is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define PRISM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRISM_ASAN 1
#endif
#endif
#if defined(PRISM_ASAN)
#include <sanitizer/asan_interface.h>
#define PRISM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PRISM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PRISM_POISON(p, n) ((void)(p), (void)(n))
#define PRISM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace prism {
namespace {

// Classes of 16-byte steps up to 512 bytes (objects and components), then
// powers of two up to 128 KiB (the lists of parents with many children, records).
constexpr std::size_t STEP = 16;
constexpr std::size_t FINE_LIMIT = 512;
constexpr std::size_t LARGEST = 128 * 1024;
constexpr std::size_t FINE_CLASSES = FINE_LIMIT / STEP;
constexpr std::size_t COARSE_CLASSES = 8;  // 1 KiB … 128 KiB
constexpr std::size_t CLASSES = FINE_CLASSES + COARSE_CLASSES;
// Regions are taken large: the system maps their pages as they are first
// touched, so room set aside costs address space rather than memory, and one
// region holds a scene with its pools grown for a long run.
constexpr std::size_t MIN_REGION = 2 * 1024 * 1024;

std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= FINE_LIMIT) return (std::max<std::size_t>(bytes, 1) + STEP - 1) / STEP - 1;
    std::size_t index = FINE_CLASSES;
    for (std::size_t size = 2 * FINE_LIMIT; size < bytes; size *= 2) ++index;
    return index;
}

std::size_t SizeOf(std::size_t cls) {
    if (cls < FINE_CLASSES) return (cls + 1) * STEP;
    return (2 * FINE_LIMIT) << (cls - FINE_CLASSES);
}

struct FreeBlock {
    FreeBlock* next;
};

struct Slab {
    std::array<FreeBlock*, CLASSES> free{};
    char* cursor = nullptr;
    char* end = nullptr;
    std::size_t inUse = 0;

    void NewRegion(std::size_t bytes) {
        // The rest of the old region is not lost: it is cut into free blocks.
        while (std::size_t(end - cursor) >= STEP) {
            const std::size_t size = std::min(FINE_LIMIT, std::size_t(end - cursor) / STEP * STEP);
            Push(ClassOf(size), cursor);
            cursor += size;
        }
        cursor = static_cast<char*>(::operator new(bytes));
        end = cursor + bytes;
        PRISM_POISON(cursor, bytes);
    }

    void Push(std::size_t cls, void* block) {
        PRISM_UNPOISON(block, sizeof(FreeBlock));
        auto* f = static_cast<FreeBlock*>(block);
        f->next = free[cls];
        free[cls] = f;
        PRISM_POISON(block, SizeOf(cls));
    }

    void* Take(std::size_t cls) {
        const std::size_t size = SizeOf(cls);
        if (FreeBlock* f = free[cls]) {
            PRISM_UNPOISON(f, sizeof(FreeBlock));
            free[cls] = f->next;
            PRISM_UNPOISON(f, size);
            return f;
        }
        if (std::size_t(end - cursor) < size) NewRegion(std::max(MIN_REGION, size));
        void* block = cursor;
        cursor += size;
        PRISM_UNPOISON(block, size);
        return block;
    }
};

// Never destroyed: objects freed during static destruction still find it.
Slab& TheSlab() {
    static Slab* slab = new Slab;
    return *slab;
}

}  // namespace

void* ObjectSlab::Allocate(std::size_t bytes) {
    if (bytes > LARGEST) return ::operator new(bytes);
    Slab& slab = TheSlab();
    const std::size_t cls = ClassOf(bytes);
    slab.inUse += SizeOf(cls);
    return slab.Take(cls);
}

void ObjectSlab::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > LARGEST) {
        ::operator delete(block);
        return;
    }
    Slab& slab = TheSlab();
    const std::size_t cls = ClassOf(bytes);
    slab.inUse -= SizeOf(cls);
    slab.Push(cls, block);
}

void ObjectSlab::ReserveAsMuchAgain() {
    Slab& slab = TheSlab();
    if (std::size_t(slab.end - slab.cursor) < slab.inUse) slab.NewRegion(std::max(MIN_REGION, slab.inUse));
}

std::size_t ObjectSlab::BytesInUse() { return TheSlab().inUse; }

}  // namespace prism
