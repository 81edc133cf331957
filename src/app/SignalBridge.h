#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace zondrel::app {

// Turns SIGTERM and SIGINT into a Qt signal delivered on the event loop, so that the program
// ends as closing the window does.
class SignalBridge : public QObject {
  Q_OBJECT
 public:
  explicit SignalBridge(QObject* parent = nullptr);
  ~SignalBridge() override;

 signals:
  void terminationRequested();

 private:
  static void handle(int signal);
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zondrel::app
