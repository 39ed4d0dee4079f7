#include "skin/engine/engine_memory.h"

#include <cstdlib>

namespace skin::engine {

namespace {

void* DefaultAllocate(std::size_t bytes) { return std::aligned_alloc(16, bytes); }

void DefaultRelease(void* block) { std::free(block); }

EngineAllocate g_allocate = DefaultAllocate;
EngineRelease g_release = DefaultRelease;

}  // namespace

void SetEngineMemory(EngineAllocate allocate, EngineRelease release) {
    g_allocate = allocate != nullptr ? allocate : DefaultAllocate;
    g_release = release != nullptr ? release : DefaultRelease;
}

void* AllocateAligned(std::size_t bytes) {
    // aligned_alloc wants a multiple of the alignment; a size that cannot be rounded up fails.
    if (bytes > static_cast<std::size_t>(-1) - 15) return nullptr;
    return g_allocate((bytes + 15) & ~static_cast<std::size_t>(15));
}

void ReleaseAligned(void* block) {
    if (block != nullptr) g_release(block);
}

}  // namespace skin::engine
