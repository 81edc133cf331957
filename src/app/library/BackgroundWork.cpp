#include "app/library/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <limits>
#include <memory>

namespace zondrel::app::library {

namespace {
constexpr int kPollMs = 50;
}

bool runWithProgress(QWidget& parent, const QString& title, const QString& label,
                     const QString& cancelText, const std::function<void(midi::Progress&)>& work) {
  midi::Progress progress;
  QProgressDialog dialog(label, cancelText, 0, 1000, &parent);
  dialog.setWindowTitle(title);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  // The dialog's own setValue runs the event loop from inside a modal dialog's caller; its bar
  // is set directly instead, and the dialog shown by the timer below.
  auto* bar = new QProgressBar;
  bar->setRange(0, 1000);
  bar->setValue(0);
  dialog.setBar(bar);
  dialog.setMinimumDuration(std::numeric_limits<int>::max());
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                   [&progress] { progress.cancel(); });

  const std::unique_ptr<QThread> thread(QThread::create([&work, &progress] { work(progress); }));
  QEventLoop loop;
  QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, bar, [bar, &progress] {
    if (!progress.cancelled()) bar->setValue(progress.permille());
  });
  QTimer::singleShot(kProgressShowsAfterMs, &dialog, [&dialog, &progress] {
    if (!progress.cancelled()) dialog.show();
  });
  thread->start();
  poll.start();
  loop.exec();
  // The loop also ends when the program is asked to quit; the work must not outlive it.
  if (!thread->isFinished()) {
    progress.cancel();
    thread->wait();
  }
  return !progress.cancelled();
}

}  // namespace zondrel::app::library
