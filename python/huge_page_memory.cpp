// SPDX-License-Identifier: MIT
#include "python/huge_page_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace tesserant::python {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// numpy's own threshold for asking for huge pages.
constexpr std::size_t kLargeArray = std::size_t{4} << 20;
// How much freed memory is kept for the next arrays: the results of a call
// on a few million points, which a loop over a large file asks for again.
constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

// Mappings of arrays that are gone, newest last: the next arrays get their
// pages without a page fault each. (Offering them back to the kernel until
// then, MADV_FREE, made taking them again slower than fresh ones.)
class FreedMappings {
  public:
    // A kept mapping of at least `length` bytes and less than twice that.
    bool take(std::size_t length, Mapping& mapping) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if (it->length >= length && it->length / 2 < length) {
                mapping = *it;
                bytes_ -= it->length;
                kept_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    void give(const Mapping& mapping) {
        if (mapping.length > kKeptBytes) {
            ::munmap(mapping.start, mapping.length);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        kept_.push_back(mapping);
        bytes_ += mapping.length;
        while (bytes_ > kKeptBytes) {
            ::munmap(kept_.front().start, kept_.front().length);
            bytes_ -= kept_.front().length;
            kept_.pop_front();
        }
    }

  private:
    std::mutex mutex_;
    std::deque<Mapping> kept_;
    std::size_t bytes_ = 0;
};

// Never destroyed: arrays may be freed while the process exits.
FreedMappings& freedMappings() {
    static FreedMappings* freed = new FreedMappings;
    return *freed;
}

void release(void* pointer) {
    std::unique_ptr<Mapping> mapping(static_cast<Mapping*>(pointer));
    freedMappings().give(*mapping);
}

// A new mapping of `length` bytes (whole huge pages) aligned to a huge page.
bool mapAligned(std::size_t length, Mapping& mapping) {
    // Mapped one huge page longer, then trimmed to an aligned start.
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (address + kHugePage - 1) / kHugePage * kHugePage;
    const std::size_t head = aligned - address;
    if (head > 0) ::munmap(mapped, head);
    if (kHugePage - head > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + length), kHugePage - head);
    }
    mapping = Mapping{reinterpret_cast<void*>(aligned), length};
    // Only advice: without transparent huge pages the memory still serves.
    ::madvise(mapping.start, length, MADV_HUGEPAGE);
    return true;
}

}  // namespace

void* hugePageMemory(std::size_t bytes, py::capsule& owner) {
    if (bytes < kLargeArray || bytes > (SIZE_MAX >> 1)) return nullptr;
    const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    Mapping mapping{};
    if (!freedMappings().take(length, mapping) && !mapAligned(length, mapping)) return nullptr;
    try {
        auto owned = std::make_unique<Mapping>(mapping);
        owner = py::capsule(owned.get(), release);
        owned.release();
    } catch (...) {
        ::munmap(mapping.start, mapping.length);
        throw;
    }
    return mapping.start;
}

}  // namespace tesserant::python
