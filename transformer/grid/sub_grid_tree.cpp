// SPDX-License-Identifier: MIT
#include "transformer/grid/sub_grid_tree.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace tesserant::grid {

namespace {

constexpr char kTopParent[] = "NONE    ";

// Views all 8 characters as read, trailing blanks included, so names match only byte for byte; the
// added NUL is left out.
std::string_view nameOf(const char (&field)[9]) {
    return std::string_view(field, 8);
}

}  // namespace

// count is clamped to [0, table.size()], so count 5 on a 3-entry table builds the tree of all 3;
// table_ is kept only for the address comparison in describes().
SubGridTree::SubGridTree(const SubGridTable& table, int count)
    : table_(&table), count_(std::clamp(count, 0, static_cast<int>(table.size()))) {
    // One list per distinct PARENT name, its members in table order.
    std::unordered_map<std::string_view, int> listOfName;
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < count_; ++i) {
        // try_emplace gives a new name the next list number and keeps the existing number for a
        // repeated name.
        auto [at, added] = listOfName.try_emplace(
            nameOf(table[static_cast<std::size_t>(i)].parentName), static_cast<int>(lists.size()));
        if (added) lists.emplace_back();
        lists[static_cast<std::size_t>(at->second)].push_back(i);
    }
    // listStart_ gets one entry more than there are lists so list i ends where list i+1 starts,
    // e.g. parents A, B, A give members 0, 2, 1 and starts 0, 2, 3.
    listStart_.reserve(lists.size() + 1);
    listStart_.push_back(0);
    for (const auto& members : lists) {
        members_.insert(members_.end(), members.begin(), members.end());
        listStart_.push_back(static_cast<int>(members_.size()));
    }
    auto listNamed = [&](std::string_view name) {
        auto found = listOfName.find(name);
        return found == listOfName.end() ? -1 : found->second;
    };
    // Stays -1 when no entry has the top parent, so top() is empty.
    topList_ = listNamed(std::string_view(kTopParent, 8));
    childList_.resize(static_cast<std::size_t>(count_));
    // An entry whose SUB_NAME is no entry's PARENT gets -1 and so no children.
    for (int i = 0; i < count_; ++i) {
        childList_[static_cast<std::size_t>(i)] =
            listNamed(nameOf(table[static_cast<std::size_t>(i)].subName));
    }
}

}  // namespace tesserant::grid
