#pragma once

#include <QLabel>
#include <QLineEdit>
#include <cstdint>

namespace zondrel::app {

// A label with a transparent background.
class Label : public QLabel {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  QString caption() const { return text(); }
  void setCaption(const QString& caption) { setText(caption); }
  void setBorder(bool single);
  void setTextColour(const QColor& colour);
};

// A one-line text box; its Change event is the textChanged signal.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  std::uint32_t backColor() const { return backColor_; }
  void setBackColor(std::uint32_t bgr);

 private:
  std::uint32_t backColor_ = 0xFFFFFF;
};

// A picture that can be clicked.
class PictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  void setPicture(const QPixmap& picture) { setPixmap(picture); }

 signals:
  void clickEvent();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace zondrel::app
