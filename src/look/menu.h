#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "look/texts.h"

// The menu bar, the same in every edition: two menus, N1 and N2, of the commands N3 to N7.
// Each edition builds its own menu from this tree and maps each command to its own handler.
namespace gomoku {

enum class MenuCommand : std::uint8_t { PlayerFirst, ComputerFirst, Demo, AboutGame, Visit };

struct MenuItem {
  std::string_view Name;  // N3 ... N7
  std::string_view Caption;
  MenuCommand Command;
};

struct Menu {
  std::string_view Name;  // N1, N2
  std::string_view Caption;
  std::span<const MenuItem> Items;
};

inline constexpr MenuItem InitItems[] = {
    {"N3", texts::MenuPlayerFirst, MenuCommand::PlayerFirst},
    {"N4", texts::MenuComputerFirst, MenuCommand::ComputerFirst},
    {"N5", texts::MenuDemo, MenuCommand::Demo},
};
inline constexpr MenuItem AboutItems[] = {
    {"N6", texts::MenuAboutGame, MenuCommand::AboutGame},
    {"N7", texts::MenuVisit, MenuCommand::Visit},
};
inline constexpr Menu MainMenuTree[] = {
    {"N1", texts::MenuInit, InitItems},
    {"N2", texts::MenuAbout, AboutItems},
};

}  // namespace gomoku
