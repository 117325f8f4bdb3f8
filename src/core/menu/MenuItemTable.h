#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexlo {

// The data of one node; a field that holds nothing holds the absent marker.
struct MenuItemRecord {
    std::string Title;
    std::string NodeKey;
    std::string Cmd;
    std::string Param;
    std::string Path;
    std::string Key;
    std::string Iconic;
    std::string ShortcutsKey;
    std::string ShortcutsCmd;
    std::string ShortcutsWinKey;
    std::string ShortcutsWinCmd;
    std::string AliasName;
    std::string AliasCmd;
    std::string Menu;
    std::string Button;

    // Every field absent.
    static MenuItemRecord Absent();
};

// The records of a document's nodes, indexed from 0 (slot 0 is the root). Slots are handed
// out in creation order and never freed or reused while the document lives.
class MenuItemTable {
public:
    MenuItemTable() { clear(); }

    // Empties the table: last-used index -1, room for slots 0 to 200.
    void clear();
    // Takes the next slot (growing the room in steps of 200) and returns its index; the
    // record is all absent.
    std::size_t NextItemSlot();
    // NextItemSlot with the key and title set.
    std::size_t AddItemRecord(const std::string& key, const std::string& title);
    // The lowest slot whose key equals `key` ignoring case; lastUsed() + 1 when none.
    std::size_t FindItemSlot(const std::string& key) const;

    // -1 when empty.
    long lastUsed() const { return static_cast<long>(records_.size()) - 1; }
    std::size_t size() const { return records_.size(); }
    // Room in the table (last index + 1), which grows in steps of 200.
    std::size_t room() const { return room_; }

    const MenuItemRecord& operator[](std::size_t slot) const { return records_[slot]; }
    // A record's fields other than NodeKey may be changed through this reference.
    MenuItemRecord& record(std::size_t slot) { return records_[slot]; }
    // Changes a record's key (an empty key: the node was deleted).
    void setNodeKey(std::size_t slot, const std::string& key);

private:
    std::vector<MenuItemRecord> records_;
    std::size_t room_ = 0;
    // Adds a key to the index unless a lower slot holds it already.
    void indexKey(const std::string& key, std::size_t slot) const;

    // The lowest slot of each key, rebuilt when a key changes: the usual keys ("k" and a
    // number) by their number, any other by its folded text.
    mutable std::vector<std::size_t> byNumber_;
    mutable std::unordered_map<std::string, std::size_t> index_;
    mutable bool indexValid_ = false;
};

}  // namespace vexlo
