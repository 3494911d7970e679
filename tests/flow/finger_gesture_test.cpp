#include "flow/finger_gesture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gomoku {
namespace {

// One finger aims and plays where it lifts; a second finger or a cancel takes the aim away
// until every finger is up.
TEST(FingerGesture, OneFingerAimsASecondOrACancelDropsItUntilAllAreUp) {
  enum Report { Down, Move, Up, Cancel };
  struct Row {
    Report report;
    std::int32_t id;
    FingerAct act;
  } const rows[] = {
      {Down, 1, FingerAct::Aim},
      {Move, 1, FingerAct::Aim},
      {Up, 1, FingerAct::Lift},
      {Move, 1, FingerAct::Nothing},  // a lifted finger no longer aims
      {Down, 2, FingerAct::Aim},
      {Cancel, 2, FingerAct::Drop},
      {Up, 2, FingerAct::Nothing},
      // A second finger: the first one's aim goes, and neither aims nor plays after it.
      {Down, 3, FingerAct::Aim},
      {Down, 4, FingerAct::Drop},
      {Move, 3, FingerAct::Nothing},
      {Move, 4, FingerAct::Nothing},
      {Up, 4, FingerAct::Nothing},
      {Down, 5, FingerAct::Nothing},
      {Up, 3, FingerAct::Nothing},
      {Cancel, 5, FingerAct::Nothing},
      // Every finger up: the next one aims again; a finger told down twice only moved.
      {Down, 6, FingerAct::Aim},
      {Down, 6, FingerAct::Aim},
      {Move, 6, FingerAct::Aim},
      {Up, 7, FingerAct::Nothing},
      {Up, 6, FingerAct::Lift},
      {Up, 6, FingerAct::Nothing},
  };
  FingerGesture fingers;
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "row " << (&r - rows));
    FingerAct act = FingerAct::Nothing;
    switch (r.report) {
      case Down: act = fingers.Down(r.id); break;
      case Move: act = fingers.Move(r.id); break;
      case Up: act = fingers.Up(r.id); break;
      case Cancel: act = fingers.Cancel(r.id); break;
    }
    EXPECT_EQ(static_cast<int>(act), static_cast<int>(r.act));
  }
}

}  // namespace
}  // namespace gomoku
