#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexlo {

// Keys and their values in order, all in one buffer: a save hands thousands of them to a file
// at once, and one allocation for all of them costs less than two for each.
class IniEntryList {
public:
    IniEntryList() = default;
    // Implicit, so that a list can be written as pairs.
    IniEntryList(const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [key, value] : entries) {
            add(key, value);
        }
    }

    void reserve(std::size_t entries, std::size_t bytes) {
        ends_.reserve(entries);
        text_.reserve(bytes);
    }
    // `quoted`: the value goes between double quotes.
    void add(std::string_view key, std::string_view value, bool quoted = false) {
        text_ += key;
        const auto keyEnd = static_cast<std::uint32_t>(text_.size());
        if (quoted) {
            text_ += '"';
        }
        text_ += value;
        if (quoted) {
            text_ += '"';
        }
        ends_.push_back({keyEnd, static_cast<std::uint32_t>(text_.size())});
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view key(std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1].second;
        return std::string_view(text_).substr(begin, ends_[i].first - begin);
    }
    std::string_view value(std::size_t i) const {
        return std::string_view(text_).substr(ends_[i].first, ends_[i].second - ends_[i].first);
    }

private:
    std::string text_;
    // Where each key ends and where its value ends.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends_;
};

}  // namespace vexlo
