// Fills a page template with the game's texts, colours and size, so the page, its style and
// its manifest carry the same ones as every edition. Built for node and run while building:
//   make_page TEMPLATE OUTPUT CSP
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "look/colours.h"
#include "look/geometry.h"
#include "look/menu.h"
#include "look/texts.h"
#include "web/menu_names.h"

namespace {

using namespace gomoku;

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.R, c.G, c.B);
  return text;
}

// Safe inside HTML text, HTML attributes and JSON strings alike.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\\': out += "&#92;"; break;
      default: out += c;
    }
  }
  return out;
}

// The menu bar from the game's menu tree: a top item for each menu, its items under it, each
// naming the command it runs. The first top item is the bar's one tab stop.
std::string MenuBar() {
  std::string html;
  bool first = true;
  for (const Menu& menu : MainMenuTree) {
    const std::string name(menu.Name);
    if (!first) html += "\n";
    html += "<div class=\"top\" role=\"none\">\n";
    html +=
        "<button role=\"menuitem\" aria-haspopup=\"menu\" aria-expanded=\"false\" "
        "aria-controls=\"" +
        name + "-menu\" id=\"" + name + "\" tabindex=\"" + (first ? "0" : "-1") + "\">" +
        Escaped(menu.Caption) + "</button>\n";
    html +=
        "<div role=\"menu\" id=\"" + name + "-menu\" aria-labelledby=\"" + name + "\" hidden>\n";
    for (const MenuItem& item : menu.Items) {
      html += "<button role=\"menuitem\" id=\"" + std::string(item.Name) + "\" data-command=\"" +
              std::string(CommandName(item.Command)) + "\" tabindex=\"-1\">" +
              Escaped(item.Caption) + "</button>\n";
    }
    html += "</div>\n</div>";
    first = false;
  }
  return html;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_page TEMPLATE OUTPUT CSP\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string page = read.str();
  if (!in) {
    std::cerr << "make_page: cannot read " << argv[1] << "\n";
    return 1;
  }

  const std::pair<std::string_view, std::string> keys[] = {
      {"@TITLE@", Escaped(texts::ApplicationTitle)},
      {"@DESCRIPTION@", Escaped(texts::Summary)},
      {"@MENU_BAR@", MenuBar()},
      {"@BOARD_NAME@", Escaped(texts::BoardName)},
      {"@WINDOW_COLOUR@", Hex(WindowColor)},
      {"@THEME_COLOUR@", Hex(WindowColor)},
      {"@PICTURE_PIXELS@", std::to_string(PicturePixels)},
      {"@CSP@", Escaped(argv[3])},
  };
  for (const auto& [key, value] : keys) {
    for (auto at = page.find(key); at != std::string::npos; at = page.find(key, at + value.size()))
      page.replace(at, key.size(), value);
  }
  // A key left over would show on the page as it is.
  for (auto at = page.find('@'); at != std::string::npos; at = page.find('@', at + 1)) {
    auto end = at + 1;
    while (end < page.size() &&
           (std::isupper(static_cast<unsigned char>(page[end])) || page[end] == '_'))
      ++end;
    if (end > at + 1 && end < page.size() && page[end] == '@') {
      std::cerr << "make_page: no value for " << page.substr(at, end + 1 - at) << "\n";
      return 1;
    }
  }

  std::ofstream out(argv[2], std::ios::binary);
  out << page;
  if (!out) {
    std::cerr << "make_page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
