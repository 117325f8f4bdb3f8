#include "core/menu/MenuItemTable.h"

#include <optional>
#include <string_view>

#include "core/ini/AbsentMarker.h"
#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// The number of a key written as "k" (either case) and a number without leading zeros, below
// 100000 so that the vector stays small.
std::optional<std::size_t> KeyNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 6 || (key[0] != 'k' && key[0] != 'K') ||
        (key[1] == '0' && key.size() > 2)) {
        return std::nullopt;
    }
    std::size_t number = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

}  // namespace

MenuItemRecord MenuItemRecord::Absent() {
    const std::string& a = AbsentMarker();
    return {a, a, a, a, a, a, a, a, a, a, a, a, a, a, a};
}

void MenuItemTable::clear() {
    records_.clear();
    room_ = 201;
    records_.reserve(room_);
    byNumber_.clear();
    index_.clear();
    indexValid_ = true;
}

std::size_t MenuItemTable::NextItemSlot() {
    const std::size_t slot = records_.size();
    if (slot % 200 == 0 && slot + 200 >= room_) {
        room_ = slot + 201;
    }
    // The vector grows geometrically: reserving each step of 200 would move every record
    // again and again on long menus.
    records_.push_back(MenuItemRecord::Absent());
    // An absent key is nothing to look up; the index needs no change.
    return slot;
}

std::size_t MenuItemTable::AddItemRecord(const std::string& key, const std::string& title) {
    const std::size_t slot = NextItemSlot();
    records_[slot].Title = title;
    setNodeKey(slot, key);
    return slot;
}

void MenuItemTable::setNodeKey(std::size_t slot, const std::string& key) {
    const bool hadKey = !records_[slot].NodeKey.empty() && !IsAbsent(records_[slot].NodeKey);
    records_[slot].NodeKey = key;
    if (hadKey) {
        // A changed or emptied key may uncover another slot: rebuild on the next lookup.
        indexValid_ = false;
    } else if (indexValid_ && !key.empty()) {
        indexKey(key, slot);
    }
}

void MenuItemTable::indexKey(const std::string& key, std::size_t slot) const {
    if (const std::optional<std::size_t> number = KeyNumber(key)) {
        if (*number >= byNumber_.size()) {
            byNumber_.resize(*number + 1, kNoSlot);
        }
        if (byNumber_[*number] == kNoSlot) {
            byNumber_[*number] = slot;
        }
    } else {
        index_.emplace(FoldCase(key), slot);  // keeps a lower slot of the same key
    }
}

std::size_t MenuItemTable::FindItemSlot(const std::string& key) const {
    if (!indexValid_) {
        byNumber_.clear();
        index_.clear();
        for (std::size_t slot = 0; slot < records_.size(); ++slot) {
            if (!records_[slot].NodeKey.empty()) {
                indexKey(records_[slot].NodeKey, slot);
            }
        }
        indexValid_ = true;
    }
    if (const std::optional<std::size_t> number = KeyNumber(key)) {
        return *number < byNumber_.size() && byNumber_[*number] != kNoSlot ? byNumber_[*number]
                                                                           : records_.size();
    }
    const auto found = index_.find(FoldCase(key));
    if (found == index_.end() || !EqualsIgnoreCase(records_[found->second].NodeKey, key)) {
        return records_.size();
    }
    return found->second;
}

}  // namespace vexlo
