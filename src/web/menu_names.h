#pragma once

#include <optional>
#include <string_view>

#include "look/menu.h"

// The page's names for the menu's commands: each item carries its command's name (data-command)
// and hands it back when chosen.
namespace gomoku {

constexpr std::string_view CommandName(MenuCommand command) {
  switch (command) {
    case MenuCommand::PlayerFirst: return "player-first";
    case MenuCommand::ComputerFirst: return "computer-first";
    case MenuCommand::Demo: return "demo";
    case MenuCommand::AboutGame: return "about-game";
    case MenuCommand::Visit: return "visit";
  }
  return "";
}

// The command a page's item names, if any.
constexpr std::optional<MenuCommand> CommandNamed(std::string_view name) {
  for (const Menu& menu : MainMenuTree) {
    for (const MenuItem& item : menu.Items) {
      if (CommandName(item.Command) == name) return item.Command;
    }
  }
  return std::nullopt;
}

}  // namespace gomoku
