#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "look/texts.h"

// The menu bar, the same in every edition: two menus, N1 and N2, of the commands N3 to N7.
// Each edition builds its own menu from this tree and hands a chosen command to RunCommand.
namespace gomoku {

enum class MenuCommand : std::uint8_t { PlayerFirst, ComputerFirst, Demo, AboutGame, Visit };

struct MenuItem {
  std::string_view Name;  // N3 ... N7
  std::string_view Caption;
  MenuCommand Command;
  std::string_view CommandName;  // the command as a page's element names it
};

struct Menu {
  std::string_view Name;  // N1, N2
  std::string_view Caption;
  std::span<const MenuItem> Items;
};

inline constexpr MenuItem InitItems[] = {
    {"N3", texts::MenuPlayerFirst, MenuCommand::PlayerFirst, "player-first"},
    {"N4", texts::MenuComputerFirst, MenuCommand::ComputerFirst, "computer-first"},
    {"N5", texts::MenuDemo, MenuCommand::Demo, "demo"},
};
inline constexpr MenuItem AboutItems[] = {
    {"N6", texts::MenuAboutGame, MenuCommand::AboutGame, "about-game"},
    {"N7", texts::MenuVisit, MenuCommand::Visit, "visit"},
};
inline constexpr Menu MainMenuTree[] = {
    {"N1", texts::MenuInit, InitItems},
    {"N2", texts::MenuAbout, AboutItems},
};

// The command a page's element names, if any.
constexpr std::optional<MenuCommand> CommandNamed(std::string_view name) {
  for (const Menu& menu : MainMenuTree) {
    for (const MenuItem& item : menu.Items) {
      if (item.CommandName == name) return item.Command;
    }
  }
  return std::nullopt;
}

// The handler each command calls, N3Click ... N7Click, on any edition's TMainForm.
template <class Form>
void RunCommand(Form& form, MenuCommand command) {
  switch (command) {
    case MenuCommand::PlayerFirst: return form.N3Click();
    case MenuCommand::ComputerFirst: return form.N4Click();
    case MenuCommand::Demo: return form.N5Click();
    case MenuCommand::AboutGame: return form.N6Click();
    case MenuCommand::Visit: return form.N7Click();
  }
}

}  // namespace gomoku
