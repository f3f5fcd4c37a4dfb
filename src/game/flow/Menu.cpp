// Parsing the stored menu definition list and deciding the check marks.
#include "Menu.h"

#include <array>
#include <charconv>

namespace rg {
namespace {

constexpr std::array<std::string_view, 45> kDefinition{
    "&Rautengitter",
    "8:&Neues Spiel",
    "-",
    "10:&Spielstart",
    "25:N&eustart",
    "-",
    "12:Spieldruck",
    "13:Neue &Rätsel erzeugen",
    "14:&Mitgelieferte Rätsel verwenden",
    "-",
    "99:&Beenden",
    "",
    "&Optionen",
    "20:&lade Brett",
    "21:&sichere Brett",
    "-",
    "22:&Brett lösen",
    "26:B&rett löschen",
    "27:Brett &drucken",
    "24:Brett &mischen",
    "-",
    "11:&Eigenes Brett",
    "",
    "Sch&wierigkeit",
    "30:&Leicht",
    "31:&Mittel",
    "32:&Schwer",
    "33:&Extrem",
    "-",
    "40:&Zahlen",
    "41:&Buchstaben",
    "-",
    "44:Zeige &Kandidaten",
    "-",
    "45:Rätsel-Symmetrie",
    "-",
    "50:&Ruhmeshalle",
    "",
    "&Hilfe",
    "60:&Anleitung",
    "-",
    "1:über &Rautengitter...",
    "",
    "",
};

class Reader {
  public:
    explicit Reader(std::span<const std::string_view> items) : items_(items) {}
    // The next item; the end of the list reads as an empty item.
    std::string_view Next() { return position_ < items_.size() ? items_[position_++] : ""; }

  private:
    std::span<const std::string_view> items_;
    std::size_t position_ = 0;
};

MenuNode CommandItem(std::string_view item) {
    const std::size_t colon = item.find(':');
    MenuNode node;
    node.kind = MenuNode::Kind::Command;
    std::from_chars(item.data(), item.data() + colon, node.id);
    node.caption = std::string(item.substr(colon + 1));
    return node;
}

MenuNode DropDown(std::string_view title, Reader& reader) {
    MenuNode menu;
    menu.kind = MenuNode::Kind::Submenu;
    menu.caption = std::string(title);
    for (std::string_view item = reader.Next(); !item.empty(); item = reader.Next()) {
        if (item == "-")
            menu.children.push_back(MenuNode{MenuNode::Kind::Separator, 0, "", {}});
        else if (item.front() == '>')
            menu.children.push_back(DropDown(item.substr(1), reader));
        else
            menu.children.push_back(CommandItem(item));
    }
    return menu;
}

} // namespace

std::span<const std::string_view> MenuDefinition() {
    return kDefinition;
}

std::vector<MenuNode> BuildMenu(std::span<const std::string_view> definition) {
    Reader reader(definition);
    std::vector<MenuNode> bar;
    for (std::string_view item = reader.Next(); !item.empty(); item = reader.Next()) {
        if (item.find(':') != std::string_view::npos) {
            bar.push_back(CommandItem(item));
            reader.Next();
        } else {
            bar.push_back(DropDown(item, reader));
        }
    }
    return bar;
}

std::vector<std::pair<int, bool>> MenuChecks(const GameState& state) {
    return {
        {30, state.difficulty == 0}, {31, state.difficulty == 1}, {32, state.difficulty == 2},
        {33, state.difficulty == 3}, {40, state.showDigits},      {41, !state.showDigits},
        {44, state.showCandidates},  {45, state.keepSymmetry},
    };
}

} // namespace rg
