// SPDX-License-Identifier: MIT
// An ordered block pipeline: a long input cut into blocks, the blocks worked
// on by several threads at once, and the results handed on strictly in
// input order, with memory bounded by the blocks in flight (never by the
// input's length).
//
//   read(Block&)  -> bool   on the calling thread: fill the next block; false
//                           when the input has ended (that block is unused).
//   work(Block&)            on a worker thread: the expensive part. Blocks
//                           share nothing, so work needs no locks of its own.
//   write(Block&) -> bool   on the calling thread, in the order read: hand
//                           the results on; false stops the run (nothing more
//                           is read; blocks already read are not written).
//
// Block is any default-constructible type; blocks are reused, so a block
// that keeps its buffers (clear(), not shrink) allocates only at the start.
// With threads <= 1 no thread is started: read, work, write, one block at a
// time, which gives the same sequence of writes. With more, threads - 1
// workers are started and the calling thread is the last one: whenever the
// oldest block is not done yet it works on a waiting block itself, so that
// `threads` cores are busy and none waits on the reading and writing.
//
// Example (lines in, upper-case lines out, on four threads):
//
//   struct Lines { std::vector<std::string> in, out; };
//   runOrderedBlocks<Lines>(4, 8,
//       [&](Lines& b) { b.in.clear(); return readSome(b.in, 4096); },
//       [](Lines& b) { b.out = upperCase(b.in); },
//       [&](Lines& b) { writeAll(b.out); return true; });
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace common {

// Runs the pipeline; returns false when write stopped it. `inFlight` blocks
// at most are read and not yet written (at least threads + 1 are used).
template <class Block, class Read, class Work, class Write>
bool runOrderedBlocks(int threads, std::size_t inFlight, Read&& read, Work&& work, Write&& write) {
    if (threads <= 1) {
        Block block;
        while (read(block)) {
            work(block);
            if (!write(block)) return false;
        }
        return true;
    }
    const std::size_t slots =
        std::max<std::size_t>(inFlight, static_cast<std::size_t>(threads) + 1);
    struct Slot {
        Block block;
        bool done = false;
    };
    std::vector<std::unique_ptr<Slot>> ring(slots);
    for (auto& slot : ring) slot = std::make_unique<Slot>();

    std::mutex mutex;
    std::condition_variable workReady;  // workers wait for a block or the end
    std::condition_variable blockDone;  // the calling thread waits for the oldest block
    std::deque<Slot*> queue;
    bool finished = false;

    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        workers.emplace_back([&] {
            for (;;) {
                Slot* slot = nullptr;
                {
                    std::unique_lock lock(mutex);
                    workReady.wait(lock, [&] { return finished || !queue.empty(); });
                    if (queue.empty()) return;
                    slot = queue.front();
                    queue.pop_front();
                }
                work(slot->block);
                {
                    std::lock_guard lock(mutex);
                    slot->done = true;
                }
                blockDone.notify_one();
            }
        });
    }

    // Blocks [oldest, next) are in flight, slot i % slots holding block i.
    std::size_t oldest = 0;
    std::size_t next = 0;
    bool inputEnded = false;
    bool stopped = false;
    while (!stopped) {
        while (!inputEnded && next - oldest < slots) {
            Slot& slot = *ring[next % slots];
            slot.done = false;
            if (!read(slot.block)) {
                inputEnded = true;
                break;
            }
            {
                std::lock_guard lock(mutex);
                queue.push_back(&slot);
            }
            workReady.notify_one();
            ++next;
        }
        if (oldest == next) break;
        Slot& slot = *ring[oldest % slots];
        for (;;) {
            Slot* waiting = nullptr;
            {
                std::unique_lock lock(mutex);
                if (slot.done) break;
                if (queue.empty()) {
                    blockDone.wait(lock, [&] { return slot.done || !queue.empty(); });
                    continue;
                }
                waiting = queue.front();
                queue.pop_front();
            }
            work(waiting->block);
            std::lock_guard lock(mutex);
            waiting->done = true;
        }
        if (!write(slot.block)) stopped = true;
        ++oldest;
    }
    {
        std::lock_guard lock(mutex);
        finished = true;
        queue.clear();  // read but not started: dropped
    }
    workReady.notify_all();
    for (auto& worker : workers) worker.join();
    return !stopped;
}

}  // namespace common
