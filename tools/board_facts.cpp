// Writes the board's facts as JSON for the test tools in Python and JavaScript, straight from
// the constants the game draws by and maps clicks by, so that a test's idea of where a cell
// is, what it is called or what colour a stone is cannot drift from the game's:
//   board_facts FILE
// Built for the build machine (see cmake/board_facts.cmake); every build writes
// board_facts.json at the top of its build folder.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flow/board_access.h"
#include "flow/game_flow.h"
#include "game/board.h"
#include "look/colours.h"
#include "look/geometry.h"
#include "look/texts.h"

namespace {

using namespace gomoku;

// One "name": value pair a line, in the order written.
class JsonObject {
 public:
  void Add(std::string_view name, const std::string& value) {
    lines_.push_back("  \"" + std::string(name) + "\": " + value);
  }
  std::string Text() const {
    std::string text = "{\n";
    for (const std::string& line : lines_) text += line + (&line == &lines_.back() ? "\n" : ",\n");
    return text + "}\n";
  }

 private:
  std::vector<std::string> lines_;
};

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}
std::string Number(std::int32_t v) { return std::to_string(v); }
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
std::string List(const std::vector<std::string>& items) {
  std::string text = "[";
  for (const std::string& item : items) text += item + (&item == &items.back() ? "" : ", ");
  return text + "]";
}
std::string Colour(Rgb c) { return List({Number(c.R), Number(c.G), Number(c.B)}); }

// The columns' letters as cell names give them: the name of the column's top cell, less the
// row's number.
std::vector<std::string> ColumnLetters() {
  const std::string firstRow = std::to_string(1);
  std::vector<std::string> letters;
  for (std::int32_t x = 0; x < BoardSize; ++x) {
    const std::string name = texts::CellName({x, 0});
    letters.push_back(Quoted(name.substr(0, name.size() - firstRow.size())));
  }
  return letters;
}

std::string Facts() {
  JsonObject facts;
  const std::pair<std::string_view, std::int32_t> whole[] = {
      {"BoardSize", BoardSize},         {"Margin", Margin},
      {"CellPixels", CellPixels},       {"PicturePixels", PicturePixels},
      {"GridPenPixels", GridPenPixels},
  };
  for (const auto& [name, value] : whole) facts.Add(name, Number(value));
  facts.Add("DiscDiameter", Number(DiscDiameter));
  facts.Add("CursorStart", List({Number(CursorStart.X), Number(CursorStart.Y)}));
  facts.Add("ColumnLetters", List(ColumnLetters()));
  facts.Add("TypingPauseMs", Number(TypingPauseMs));
  const std::pair<std::string_view, Rgb> colours[] = {
      {"BoardColor", BoardColor},
      {"GridColor", GridColor},
      {"PlayerStoneColor", PlayerStoneColor},
      {"ComputerStoneColor", ComputerStoneColor},
      {"AimColor", AimColor},
      {"WindowColor", WindowColor},
      {"FocusRingColor", FocusRingColor},
      {"FocusRingInnerColor", FocusRingInnerColor},
  };
  for (const auto& [name, colour] : colours) facts.Add(name, Colour(colour));
  return facts.Text();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: board_facts FILE\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << Facts();
  out.close();
  if (!out) {
    std::fprintf(stderr, "board_facts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
