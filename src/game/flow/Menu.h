// The menu bar as data: the stored definition list, its parser, and the check marks of the option
// items.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameState.h"

namespace rg {

struct MenuNode {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    int id = 0;          // command id (Command only)
    std::string caption; // with "&" before the access key
    std::vector<MenuNode> children;
};

// The stored definition list; "" is the empty item that ends a drop-down
// menu (and, where a title is expected, the whole bar).
std::span<const std::string_view> MenuDefinition();

// Interprets a definition list: titles start drop-down menus that end at an
// empty item, "-" is a separator, ">Title" a nested drop-down, "id:Caption"
// a command item (split at the first colon). A command item on the bar
// itself swallows the item after it. The list may end early; what was read
// so far stands.
std::vector<MenuNode> BuildMenu(std::span<const std::string_view> definition);

// The option items with their check marks for the given state: ids 30..33
// (the difficulty), 40 and 41 (digits or letters), 44 (candidates), 45
// (symmetry), in this order.
std::vector<std::pair<int, bool>> MenuChecks(const GameState& state);

} // namespace rg
