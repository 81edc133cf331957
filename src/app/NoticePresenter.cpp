#include "app/NoticePresenter.h"

namespace zondrel::app {

namespace {
constexpr int kNoticeMilliseconds = 20000;
}  // namespace

NoticePresenter::NoticePresenter(NoticeLabel* board, QObject* parent)
    : QObject(parent), board_(board) {
  quiet_.setSingleShot(true);
  quiet_.setTimerType(Qt::PreciseTimer);
  connect(&quiet_, &QTimer::timeout, this, [this] {
    notices_.clear();
    redraw();
  });
  connect(board_, &NoticeLabel::dismissClicked, this, [this] {
    notices_.dismissNewest();
    redraw();
  });
}

void NoticePresenter::show(const QString& message, core::NoticeTopic topic) {
  notices_.post(topic, message);
  redraw();
  quiet_.start(kNoticeMilliseconds);
}

void NoticePresenter::resolve(core::NoticeTopic topic) {
  if (notices_.resolve(topic)) redraw();
}

void NoticePresenter::redraw() {
  board_->setCaption(notices_.text());
  board_->setVisible(!notices_.empty());
  board_->raise();
  board_->update();
}

}  // namespace zondrel::app
