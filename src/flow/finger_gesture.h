#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A finger on a touch screen covers the cell it would play, so it aims first: while one finger
// rests on the board the cell under it is marked, moving re-aims, and the stone goes where it
// lifts. A second finger (a pinch, a scroll) or the system taking the touch over cancels, and
// nothing aims again until every finger is up.
namespace gomoku {

// What one finger's report asks of the game.
enum class FingerAct : std::uint8_t {
  Nothing,  // not the finger that aims
  Aim,      // mark the cell under it
  Drop,     // the mark goes; nothing is played
  Lift,     // the mark goes, and the cell under the lift is played if the mark was still on
};

// The fingers on the board, each by the platform's id for it.
class FingerGesture {
 public:
  FingerAct Down(std::int32_t id);
  FingerAct Move(std::int32_t id) const;
  FingerAct Up(std::int32_t id);
  FingerAct Cancel(std::int32_t id);

 private:
  // The finger leaves the board; `lifted` when it was lifted rather than taken over.
  FingerAct Gone(std::int32_t id, bool lifted);
  std::vector<std::int32_t> down_;
  std::optional<std::int32_t> aiming_;
};

}  // namespace gomoku
