// Watches the X server for top-level windows being mapped, to time a program's start.
#pragma once

#include <xcb/xcb.h>

#include <QProcess>
#include <QString>
#include <optional>

#include "Table.h"

namespace zondrel::bench {

// An X display for the bench: the one in DISPLAY, or an Xvfb of its own when that is unreachable.
class OwnDisplay {
 public:
  OwnDisplay();
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

 private:
  QProcess xvfb_;
};

class WindowWatch {
 public:
  WindowWatch();
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  bool connected() const { return connection_ != nullptr; }
  // When a top-level window of the process was mapped, waiting at most timeoutMs for it.
  std::optional<Clock::time_point> waitMapped(qint64 pid, int timeoutMs);

 private:
  qint64 windowPid(xcb_window_t window);

  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t pidAtom_ = XCB_NONE;
};

}  // namespace zondrel::bench
