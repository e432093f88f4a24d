// SPDX-License-Identifier: MIT
// The nesting of a header table, for the search of the sub-grid that holds
// a point. Each level of the search looks at the sub-grids whose PARENT is
// the name of the one chosen on the level above ("NONE    " at the top);
// the tree lists those for every name, in table order, so that a level
// looks at its candidates only instead of the whole table. Names are
// compared as read, so a table with repeated or looping names gives the
// same lists as a walk over the whole table would.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "transformer/grid/sub_grid_header.h"

namespace tesserant::grid {

class SubGridTree {
  public:
    // The tree of the first `count` entries of the table.
    SubGridTree(const SubGridTable& table, int count);

    int count() const { return count_; }
    // Whether this is the tree of the table's first `count` entries.
    bool describes(const SubGridTable* table, int count) const {
        return table != nullptr && table == table_ &&
               std::clamp(count, 0, static_cast<int>(table->size())) == count_;
    }
    // The top-level sub-grids ("NONE    " as PARENT).
    std::span<const int> top() const { return list(topList_); }
    // The sub-grids whose PARENT is the SUB_NAME of entry `index`.
    std::span<const int> childrenOf(int index) const {
        return list(childList_[static_cast<std::size_t>(index)]);
    }

  private:
    std::span<const int> list(int which) const {
        if (which < 0) return {};
        const auto start = static_cast<std::size_t>(listStart_[static_cast<std::size_t>(which)]);
        const auto end = static_cast<std::size_t>(listStart_[static_cast<std::size_t>(which) + 1]);
        return std::span<const int>(members_.data() + start, end - start);
    }

    const SubGridTable* table_;
    int count_ = 0;
    int topList_ = -1;
    std::vector<int> childList_;  // per entry: the list of its name, -1 for none
    std::vector<int> listStart_;  // list i is members_[listStart_[i] .. listStart_[i + 1])
    std::vector<int> members_;
};

using SharedSubGridTree = std::shared_ptr<const SubGridTree>;

}  // namespace tesserant::grid
