#include "flow/finger_gesture.h"

#include <algorithm>

namespace gomoku {

FingerAct FingerGesture::Down(std::int32_t id) {
  // Told twice, the same finger only moved.
  if (std::find(down_.begin(), down_.end(), id) != down_.end()) return Move(id);
  down_.push_back(id);
  if (down_.size() == 1) {
    aiming_ = id;
    return FingerAct::Aim;
  }
  if (!aiming_ || *aiming_ == id) return FingerAct::Nothing;
  aiming_.reset();
  return FingerAct::Drop;
}

FingerAct FingerGesture::Move(std::int32_t id) const {
  return aiming_ == id ? FingerAct::Aim : FingerAct::Nothing;
}

FingerAct FingerGesture::Up(std::int32_t id) { return Gone(id, true); }

FingerAct FingerGesture::Cancel(std::int32_t id) { return Gone(id, false); }

FingerAct FingerGesture::Gone(std::int32_t id, bool lifted) {
  down_.erase(std::remove(down_.begin(), down_.end(), id), down_.end());
  if (aiming_ != id) return FingerAct::Nothing;
  aiming_.reset();
  return lifted ? FingerAct::Lift : FingerAct::Drop;
}

}  // namespace gomoku
