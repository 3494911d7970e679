/*
 * Puts together the sentences about cells, moves, lines and results from the fixed words in the
 * header and the values passed in. CellName and StateOf are the base: CellLabel joins the two, and
 * the longer texts build on these three instead of spelling cells themselves. Some functions take
 * finished pieces as strings, such as the cursor's label or the text of a five, and only set them
 * in a sentence. Nothing is kept between calls, so they can be made in any order.
 */
#include "look/texts.h"

#include <algorithm>
#include <charconv>

#include "look/build_settings.h"

namespace gomoku::texts {

namespace {

// A count or a row in decimal. Not std::to_string, which formats through snprintf and brings
// the whole of printf into the page's WebAssembly.
std::string Decimal(std::int32_t n) {
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits. to_chars
  // writes no terminating zero, hence the string is built from the start and the returned end.
  char digits[12];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

}  // namespace

std::string AboutText() {
  return std::string("五子棋游戏 \n版本 ") + GOMOKU_VERSION + "\ne-mail:" + GOMOKU_CONTACT_EMAIL;
}

std::string WebLinkAddress() { return std::string(GOMOKU_WEB_SITE) + "/?a=zudade"; }

// Cells count from 0 and names from 1: {10, 10} gives 'A' + 10 = 'K' and 10 + 1 = 11, "K11".
std::string CellName(Cell c) { return static_cast<char>('A' + c.X) + Decimal(c.Y + 1); }

namespace {

std::string_view StateOf(CellValue v) {
  switch (v) {
    case CellPlayer: return BlackStoneState;
    case CellComputer: return WhiteStoneState;
    default: return EmptyCellState;
  }
}

}  // namespace

std::string CellLabel(Cell c, CellValue v) { return CellName(c) + " " + std::string(StateOf(v)); }

std::string ComputerMovedText(Cell c) { return "电脑下在 " + CellName(c); }

std::string MoveText(std::initializer_list<std::string> parts) {
  std::string text;
  // The comma depends on the text so far, not on the part: leading empty parts leave no trace, but
  // an empty one after other text still adds a comma.
  for (const std::string& part : parts) text += (text.empty() ? "" : "，") + part;
  return text;
}

std::string ThreatsText(const std::vector<Threat>& threats) {
  std::string text;
  // This fixed order, not that of `threats`, puts the strongest first: {OpenThree, Four,
  // OpenThree} gives "冲四、双活三".
  for (const Threat kind : {Threat::OpenFour, Threat::Four, Threat::OpenThree}) {
    const auto count = std::count(threats.begin(), threats.end(), kind);
    if (count == 0) continue;
    if (!text.empty()) text += "、";
    if (count > 1) text += "双";
    text += kind == Threat::OpenFour ? "活四" : kind == Threat::Four ? "冲四" : "活三";
  }
  return text;
}

std::string WithThreats(const std::string& said, const std::vector<Threat>& threats) {
  const std::string shapes = ThreatsText(threats);
  return shapes.empty() ? said : said + " " + shapes;
}

std::string CellTakenText(Cell c, CellValue v) {
  return CellName(c) + " 已有" + std::string(StateOf(v));
}

std::string NewGameText(std::optional<Cell> computersFirst, const std::string& cursorLabel) {
  const std::string first = computersFirst ? "电脑先下在 " + CellName(*computersFirst) : "您先下";
  return "新局，" + first + "。光标 " + cursorLabel;
}

// An empty `five` means that nobody won.
std::string DemoEndText(std::int32_t stones, const std::string& five) {
  const std::string played = "自动演示结束，共 " + Decimal(stones) + " 子";
  return five.empty() ? played + "，无人五连" : played + "。" + five;
}

std::string NoSuchColumn(char letter) { return std::string("没有 ") + letter + " 列"; }
std::string NoSuchCell(const std::string& name) { return "没有 " + name; }

std::string RowName(std::int32_t y) { return "第" + Decimal(y + 1) + "行"; }
std::string ColumnName(std::int32_t x) { return std::string(1, static_cast<char>('A' + x)) + "列"; }
std::string DiagonalName(Cell from, Cell to) {
  return "斜线 " + CellName(from) + "–" + CellName(to);
}

std::string LineText(const std::string& name,
                     const std::vector<std::pair<Cell, CellValue>>& stones) {
  std::string text = name + "：";
  if (stones.empty()) return text + "无子";
  for (std::size_t i = 0; i < stones.size(); ++i) {
    if (i > 0) text += "，";
    text += CellLabel(stones[i].first, stones[i].second);
  }
  return text;
}

std::string LastStonesText(std::optional<Cell> black, std::optional<Cell> white) {
  const auto of = [](std::optional<Cell> c) { return c ? CellName(*c) : std::string("无"); };
  return "最后：" + std::string(BlackStoneState) + " " + of(black) + "，" +
         std::string(WhiteStoneState) + " " + of(white);
}

std::string CountsText(std::int32_t black, std::int32_t white) {
  return std::string(BlackStoneState) + " " + Decimal(black) + " 个，" +
         std::string(WhiteStoneState) + " " + Decimal(white) + " 个";
}

std::string FiveText(CellValue winner, const std::array<Cell, 5>& five) {
  std::string text = std::string(StateOf(winner)) + "五连：";
  // Compares addresses, not cells, to leave out the space after the last one; `c` must therefore
  // stay a reference into `five`.
  for (const Cell& c : five) text += CellName(c) + (&c == &five.back() ? "" : " ");
  return text;
}

}  // namespace gomoku::texts
