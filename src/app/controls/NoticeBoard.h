#pragma once

#include <QList>
#include <QString>

#include "app/controls/SimpleControls.h"
#include "core/NoticeTopic.h"

namespace zondrel::app {

// The window's messages, newest first, at most kCapacity of them; a new message about a topic
// replaces the older one about the same topic.
class Notices {
 public:
  static constexpr int kCapacity = 3;

  void post(core::NoticeTopic topic, const QString& text);
  // Takes down the messages about a topic; true when one was shown.
  bool resolve(core::NoticeTopic topic);
  void dismissNewest();
  void clear() { items_.clear(); }

  bool empty() const { return items_.isEmpty(); }
  int size() const { return static_cast<int>(items_.size()); }
  // The texts, newest first, one a line.
  QString text() const;

 private:
  struct Item {
    core::NoticeTopic topic;
    QString text;
  };
  QList<Item> items_;
};

// Shows the messages as a stack of cards: the newest in front in a dark box, the older ones
// peeking out behind it. Its caption holds every message, newest first. A click takes the
// front card away.
class NoticeLabel : public Label {
  Q_OBJECT
 public:
  explicit NoticeLabel(QWidget* parent = nullptr);
  static constexpr int kCardOffset = 5;

 signals:
  void dismissClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace zondrel::app
