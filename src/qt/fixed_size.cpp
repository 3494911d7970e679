#include "qt/fixed_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

namespace gomoku {

namespace {

// On X11 a fixed size (minimum = maximum) goes to the window manager as size hints, and the
// window keeps it. On Wayland it would go to the compositor as the toplevel's minimum and
// maximum size, and Qt would hold the window to it even against a maximised or full-screen
// configure, which must be acknowledged at the size it gives or the compositor ends the program
// with a protocol error. So on Wayland the window leaves its size free: the compositor is sent
// a minimum and maximum of 0 x 0 (no limit); a maximised or full-screen configure is
// acknowledged at its size (the board stays 550 x 550 in the top-left corner, black fills the
// rest); the window then asks for the normal state (unset_maximized, unset_fullscreen) and
// acknowledges the normal configure that answers at its own size. On X11 too a maximised or
// full-screen window asks at once for the normal state.
//
// Each step is queued, to run after the event that calls for it, because of the order in which
// events arrive:
// - Show and LayoutRequest reach this filter before the window handles them, and the window
//   (its layout, or a message box) sets its fixed size while handling them; a message box's
//   toplevel is even created with it. The queued step frees the size before the compositor's
//   first configure comes in.
// - Qt acknowledges a configure before the window hears of it, then delivers WindowStateChange
//   and a spontaneous Resize to the configured size. A maximised or full-screen size must stay
//   until the next configure, so the normal state is asked for only after that Resize, and only
//   a Resize in the normal state takes the window back to its own size (which also undoes Qt's
//   drift of a pixel per configure at scale 2).
// - Should a configure come before the size is first freed, the window's own size is not yet
//   known when its Resize arrives; freeing the size then takes the window back to it.
class FixedSizeKeeper final : public QObject {
 public:
  FixedSizeKeeper(QWidget& window, bool sizedByLayout)
      : QObject(&window),
        window_(window),
        free_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    if (sizedByLayout) {
      window.layout()->setSizeConstraint(free_ ? QLayout::SetNoConstraint : QLayout::SetFixedSize);
      if (free_) window.resize(window.sizeHint());  // unconstrained, the first size would be capped
    }
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::LayoutRequest:
        if (free_) Queue(&FixedSizeKeeper::FreeSize);
        break;
      case QEvent::Resize:
        if (free_ && event->spontaneous() && natural_.isValid() && !Enlarged())
          Queue(&FixedSizeKeeper::BackToOwnSize);
        break;
      case QEvent::WindowStateChange:
        if (Enlarged()) Queue(&FixedSizeKeeper::BackToNormal);
        break;
      default: break;
    }
    return false;
  }

 private:
  void Queue(void (FixedSizeKeeper::*step)()) {
    QMetaObject::invokeMethod(this, step, Qt::QueuedConnection);
  }
  void FreeSize() {
    const bool first = !natural_.isValid();
    if (window_.minimumSize() == window_.maximumSize()) {
      natural_ = window_.minimumSize();
    } else if (!natural_.isValid()) {
      natural_ = window_.sizeHint();
    }
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (first && !Enlarged()) BackToOwnSize();
  }
  bool Enlarged() const {
    return window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  }
  void BackToOwnSize() {
    if (window_.size() != natural_) window_.resize(natural_);
  }
  void BackToNormal() {
    window_.setWindowState(window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  }

  QWidget& window_;
  const bool free_;  // the platform cannot hold a fixed size (Wayland)
  QSize natural_;    // the window's own size, once known; invalid until then
};

}  // namespace

void KeepLayoutSize(QWidget& window) { new FixedSizeKeeper(window, true); }

void KeepOwnSize(QWidget& window) { new FixedSizeKeeper(window, false); }

}  // namespace gomoku
