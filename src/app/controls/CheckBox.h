#pragma once

#include <QCheckBox>
#include <QPixmap>

namespace zondrel::app {

// A check box whose click behaviour (clickEvent) runs on a user's click and whenever a handler
// changes its value, as a user's click would. Drawn as a picture button when given pictures.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);

  bool value() const { return isChecked(); }
  // Changes the value and, when it changed, raises clickEvent.
  void setValue(bool checked);
  // Changes the value without raising clickEvent.
  void setValueQuietly(bool checked);

  void setPictures(const QPixmap& checked, const QPixmap& unchecked);
  void setCaptionColour(const QColor& colour);

 signals:
  void clickEvent();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QPixmap checkedPicture_;
  QPixmap uncheckedPicture_;
};

}  // namespace zondrel::app
