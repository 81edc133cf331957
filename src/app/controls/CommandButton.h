#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <cstdint>

#include "app/controls/SimpleControls.h"

namespace zondrel::app {

// A command button in graphical style: it shows its Picture (DownPicture while pressed,
// DisabledPicture while disabled), or, without a picture, its caption on a face of BackColor.
class CommandButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit CommandButton(QWidget* parent = nullptr);

  // The caption as the program set it; the button shows it through its shown text, if any.
  const QString& caption() const { return caption_; }
  void setCaption(const QString& caption);
  void setShownText(ShownText shown);

  const QPixmap& picture() const { return picture_; }
  const QPixmap& downPicture() const { return downPicture_; }
  const QPixmap& disabledPicture() const { return disabledPicture_; }
  void setPicture(const QPixmap& p);
  void setDownPicture(const QPixmap& p);
  void setDisabledPicture(const QPixmap& p);

  std::uint32_t backColor() const { return backColor_; }
  void setBackColor(std::uint32_t bgr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  ShownText shown_;
  QPixmap picture_;
  QPixmap downPicture_;
  QPixmap disabledPicture_;
  std::uint32_t backColor_ = 0xC0C0C0;
};

}  // namespace zondrel::app
