// SPDX-License-Identifier: MIT
#include "common/ordered_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace common {
namespace {

struct Numbers {
    std::vector<int> in;
    std::vector<int> out;
};

// Blocks of up to 7 numbers from 0 to total-1; each worked block is squared,
// the later numbers slower at random, so blocks finish out of order.
std::vector<int> squares(int threads, int total, int stopAfter, bool& completed,
                         std::atomic<int>& busiest) {
    int next = 0;
    std::vector<int> written;
    std::atomic<int> busy{0};
    completed = runOrderedBlocks<Numbers>(
        threads, 6,
        [&](Numbers& b) {
            b.in.clear();
            while (next < total && b.in.size() < 7) b.in.push_back(next++);
            return !b.in.empty();
        },
        [&](Numbers& b) {
            int now = ++busy;
            int seen = busiest.load();
            while (now > seen && !busiest.compare_exchange_weak(seen, now)) {
            }
            b.out.clear();
            for (int v : b.in) b.out.push_back(v * v);
            std::this_thread::sleep_for(std::chrono::microseconds((b.in[0] * 7919) % 300));
            --busy;
        },
        [&](Numbers& b) {
            for (int v : b.out) {
                written.push_back(v);
                if (static_cast<int>(written.size()) == stopAfter) return false;
            }
            return true;
        });
    return written;
}

TEST(OrderedBlocks, ResultsComeInInputOrderOnAnyNumberOfThreads) {
    for (int threads : {1, 2, 5}) {
        bool completed = false;
        std::atomic<int> busiest{0};
        std::vector<int> written = squares(threads, 1000, -1, completed, busiest);
        EXPECT_TRUE(completed);
        ASSERT_EQ(written.size(), 1000u) << threads;
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(written[static_cast<std::size_t>(i)], i * i);
        EXPECT_LE(busiest.load(), std::max(threads, 1));
    }
}

TEST(OrderedBlocks, WriteStopsTheRunAndEmptyInputWritesNothing) {
    for (int threads : {1, 3}) {
        bool completed = true;
        std::atomic<int> busiest{0};
        std::vector<int> written = squares(threads, 1000, 50, completed, busiest);
        EXPECT_FALSE(completed);
        EXPECT_EQ(written.size(), 50u);
        written = squares(threads, 0, -1, completed, busiest);
        EXPECT_TRUE(completed);
        EXPECT_TRUE(written.empty());
    }
}

}  // namespace
}  // namespace common
