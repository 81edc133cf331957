#include "WindowWatch.h"

#include <poll.h>
#include <sys/prctl.h>

#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace zondrel::bench {

OwnDisplay::OwnDisplay() {
  xcb_connection_t* existing = xcb_connect(nullptr, nullptr);
  const bool reachable = !xcb_connection_has_error(existing);
  xcb_disconnect(existing);
  if (reachable) return;
  // A display number nobody holds, then wait until the server answers there.
  int number = 90;
  while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) ++number;
  const QString name = QStringLiteral(":%1").arg(number);
  // Gone with the bench, however it ends.
  xvfb_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  xvfb_.start(QStringLiteral("Xvfb"),
              {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1400x800x24"),
               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!xvfb_.waitForStarted(5000)) return;
  qputenv("DISPLAY", name.toLocal8Bit());
  for (int i = 0; i < 100; ++i) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool up = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    if (up) return;
    QThread::msleep(50);
  }
}

OwnDisplay::~OwnDisplay() {
  if (xvfb_.state() == QProcess::NotRunning) return;
  xvfb_.terminate();
  xvfb_.waitForFinished(5000);
}

WindowWatch::WindowWatch() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  connection_ = c;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  const char* name = "_NET_WM_PID";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (atom) pidAtom_ = atom->atom;
  std::free(atom);
  xcb_flush(c);
}

WindowWatch::~WindowWatch() {
  if (connection_) xcb_disconnect(connection_);
}

qint64 WindowWatch::windowPid(xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
      nullptr);
  qint64 pid = -1;
  if (reply && xcb_get_property_value_length(reply) == 4) {
    pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  return pid;
}

std::optional<Clock::time_point> WindowWatch::waitMapped(qint64 pid, int timeoutMs) {
  const auto start = Clock::now();
  const int fd = xcb_get_file_descriptor(connection_);
  while (msSince(start) < timeoutMs) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const auto at = Clock::now();
      xcb_window_t window = XCB_NONE;
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
      }
      std::free(event);
      if (window != XCB_NONE && windowPid(window) == pid) return at;
    }
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 20);
  }
  return std::nullopt;
}

}  // namespace zondrel::bench
