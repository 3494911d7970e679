#include "web/keys.h"

#include <utility>

namespace gomoku {

namespace {

// KeyboardEvent.key's names for the keys the board may take.
constexpr std::pair<std::string_view, KeyName> Named[] = {
    {"ArrowLeft", KeyName::Left}, {"ArrowRight", KeyName::Right}, {"ArrowUp", KeyName::Up},
    {"ArrowDown", KeyName::Down}, {"Home", KeyName::Home},        {"End", KeyName::End},
    {"Enter", KeyName::Enter},    {" ", KeyName::Space},          {"Backspace", KeyName::Backspace},
    {"Escape", KeyName::Escape},
};

}  // namespace

KeyEvent DomKeyEvent(std::string_view key, bool ctrl, bool shift, bool alt, bool meta, bool repeat,
                     double timeMs) {
  KeyEvent event{
      .Ctrl = ctrl, .Shift = shift, .Alt = alt, .Meta = meta, .Repeat = repeat, .TimeMs = timeMs};
  for (const auto& [name, neutral] : Named) {
    if (key == name) event.Name = neutral;
  }
  if (key.size() == 1) TypedCharacter(event, key[0]);
  return event;
}

}  // namespace gomoku
