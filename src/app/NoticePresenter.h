#pragma once

#include <QObject>
#include <QTimer>

#include "app/controls/NoticeBoard.h"

namespace zondrel::app {

// The window's messages on their board: each stays until a newer one about its topic, a success
// that makes it untrue, a click on it, or 20 seconds of quiet.
class NoticePresenter : public QObject {
  Q_OBJECT
 public:
  explicit NoticePresenter(NoticeLabel* board, QObject* parent = nullptr);

  void show(const QString& message, core::NoticeTopic topic);
  void resolve(core::NoticeTopic topic);

 private:
  void redraw();

  NoticeLabel* board_;
  Notices notices_;
  QTimer quiet_;
};

}  // namespace zondrel::app
