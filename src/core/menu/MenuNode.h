#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vexlo {

// Node tags: what a node of the menu tree is.
inline constexpr const char* kTagSeparator = "t1";
inline constexpr const char* kTagItem = "t2";
inline constexpr const char* kTagSubmenu = "t3";  // also the two file nodes of mode 3
inline constexpr const char* kTagRoot = "t4";

// Node images of the tree's picture set.
inline constexpr const char* kImageRoot = "i1";
inline constexpr const char* kImageSubmenu = "i2";
inline constexpr const char* kImageCurrentMenu = "i3";
inline constexpr const char* kImageSeparator = "i4";
inline constexpr const char* kImageCommand = "i5";  // internal or extended command
inline constexpr const char* kImageProgram = "i6";  // program, document or address
inline constexpr const char* kImageFolder = "i7";
inline constexpr const char* kImageBroken = "i8";

inline constexpr const char* kRootKey = "i1";

// One node of the menu tree. The tree owns its nodes; `parent` is null only for the root.
struct MenuNode {
    std::string key;
    std::string text;
    std::string tag;
    std::string image;
    std::string selectedImage;  // empty: the image
    bool expanded = false;
    MenuNode* parent = nullptr;
    std::vector<std::unique_ptr<MenuNode>> children;

    bool isRoot() const;
    bool isSubmenu() const;  // also a file node of mode 3
    bool isSeparator() const;
    bool isItem() const;
    // Index among the parent's children; 0 for the root.
    std::size_t index() const;
    MenuNode* nextSibling() const;
    MenuNode* previousSibling() const;
    MenuNode* firstChild() const { return children.empty() ? nullptr : children.front().get(); }
    MenuNode* lastChild() const { return children.empty() ? nullptr : children.back().get(); }
};

}  // namespace vexlo
