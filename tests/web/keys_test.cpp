#include "web/keys.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace gomoku {
namespace {

// KeyboardEvent.key as the engines give it, with its modifiers: the page's only mapping of keys.
TEST(DomKeys, EachDomKeyBecomesItsNeutralKey) {
  struct DomKeyCase {
    const char* key;
    KeyEvent facts;  // the modifiers and Repeat given with it
    KeyEvent want;
  };
  using enum KeyName;
  const DomKeyCase cases[] = {
      {"ArrowLeft", {}, {.Name = Left}},
      {"ArrowRight", {.Ctrl = true}, {.Name = Right, .Ctrl = true}},
      {"ArrowUp", {.Shift = true}, {.Name = Up, .Shift = true}},
      {"ArrowDown", {.Alt = true}, {.Name = Down, .Alt = true}},
      {"ArrowLeft", {.Meta = true}, {.Name = Left, .Meta = true}},
      {"Home", {}, {.Name = Home}},
      {"End", {.Ctrl = true}, {.Name = End, .Ctrl = true}},
      {"Enter", {}, {.Name = Enter}},
      {"Enter", {.Repeat = true}, {.Name = Enter, .Repeat = true}},
      {" ", {}, {.Name = Space}},
      {"Backspace", {}, {.Name = Backspace}},
      {"Escape", {}, {.Name = Escape}},
      {"a", {}, {.Name = Letter, .Symbol = 'a'}},
      {"K", {.Shift = true}, {.Name = Letter, .Symbol = 'k', .Shift = true}},
      {"z", {.Repeat = true}, {.Name = Letter, .Symbol = 'z', .Repeat = true}},
      {"0", {}, {.Name = Digit, .Symbol = '0'}},
      {"9", {}, {.Name = Digit, .Symbol = '9'}},
      // Names of more than one character are whole keys, never their first letter typed.
      {"Tab", {}, {.Name = Other}},
      {"F10", {}, {.Name = Other}},
      {"Delete", {}, {.Name = Other}},
      {"Unidentified", {}, {.Name = Other}},
      {"-", {}, {.Name = Other}},
      {"\xc3\xa9", {}, {.Name = Other}},  // é, two bytes of UTF-8
      {"", {}, {.Name = Other}},
  };
  for (const DomKeyCase& c : cases) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\"");
    KeyEvent want = c.want;
    want.TimeMs = 4321.5;
    EXPECT_EQ(DomKeyEvent(c.key, c.facts.Ctrl, c.facts.Shift, c.facts.Alt, c.facts.Meta,
                          c.facts.Repeat, 4321.5),
              want);
  }
}

}  // namespace
}  // namespace gomoku
