#include "app/SignalBridge.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace zondrel::app {

namespace {
int pipeFds[2] = {-1, -1};
}

SignalBridge::SignalBridge(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeFds[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char c = 0;
    [[maybe_unused]] const auto n = ::read(pipeFds[1], &c, 1);
    emit terminationRequested();
  });
  struct sigaction action {};
  action.sa_handler = &SignalBridge::handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

SignalBridge::~SignalBridge() {
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  notifier_.reset();
  for (int& fd : pipeFds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void SignalBridge::handle(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(pipeFds[0], &c, 1);
}

}  // namespace zondrel::app
