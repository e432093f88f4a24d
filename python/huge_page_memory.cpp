// SPDX-License-Identifier: MIT
#include "python/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <memory>

namespace tesserant::python {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// numpy's own threshold for asking for huge pages.
constexpr std::size_t kLargeArray = std::size_t{4} << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

void unmap(void* pointer) {
    const Mapping* mapping = static_cast<const Mapping*>(pointer);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

}  // namespace

void* hugePageMemory(std::size_t bytes, py::capsule& owner) {
    if (bytes < kLargeArray || bytes > (SIZE_MAX >> 1)) return nullptr;
    const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // Mapped one huge page longer, then trimmed to an aligned start.
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (address + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - address;
    if (head > 0) ::munmap(mapped, head);
    if (kHugePage - head > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + length), kHugePage - head);
    }
    void* start = reinterpret_cast<void*>(aligned);
    // Only advice: without transparent huge pages the memory still serves.
    ::madvise(start, length, MADV_HUGEPAGE);
    try {
        auto mapping = std::make_unique<Mapping>(Mapping{start, length});
        owner = py::capsule(mapping.get(), unmap);
        mapping.release();
    } catch (...) {
        ::munmap(start, length);
        throw;
    }
    return start;
}

}  // namespace tesserant::python
