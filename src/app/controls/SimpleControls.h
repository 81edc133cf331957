#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>

namespace zondrel::app {

// How a label shows a caption that does not fit it: a one-line label first draws it in a
// smaller font, down to kMinShrink of its own; what still does not fit, and a wrapped caption
// with more lines than the label holds, is cut at the last line with "…", the whole caption
// becoming the tooltip.
struct ShownCaption {
  QString text;
  QFont font;
  bool elided = false;
};

// What a control shows for a text it holds: the text in the chosen language, or unchanged.
using ShownText = std::function<QString(const QString&)>;

// A label with a transparent background, or a dark box for reading over pictures.
class Label : public QLabel {
  Q_OBJECT
 public:
  static constexpr double kMinShrink = 0.8;

  explicit Label(QWidget* parent = nullptr);
  // The caption as the program set it; the label shows it through its shown text, if any.
  const QString& caption() const { return caption_; }
  void setCaption(const QString& caption);
  void setShownText(ShownText shown);
  void setBorder(bool single);
  void setTextColour(const QColor& colour);
  void setBoxed(bool boxed);
  bool boxed() const { return boxed_; }
  ShownCaption shownCaption() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refreshTip();
  void showWholeCaptionAsTip(bool elided);

  QString caption_;
  ShownText shown_;
  bool boxed_ = false;
  QString autoTip_;
  bool tipTakesMouse_ = false;
};

// A one-line text box; its Change event is the textChanged signal.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  std::uint32_t backColor() const { return backColor_; }
  void setBackColor(std::uint32_t bgr);
  // Fills the box with a prompt, which is selected whenever the box gets the focus, so that
  // typing replaces it.
  void setPrompt(const QString& prompt);
  bool showsPrompt() const { return !prompt_.isEmpty() && text() == prompt_; }
  // Keeps the font for later if the box is out of sight: a change of font lays the text out
  // again, which loads the font, and a box the window opens without should not hold up its
  // first paint. The font is set when the box is shown or applyLaterFont() is called, unless
  // another font was set in the meantime.
  void setFontLater(const QFont& font);
  void applyLaterFont();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::uint32_t backColor_ = 0xFFFFFF;
  QString prompt_;
  std::optional<QFont> laterFont_;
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
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zondrel::app
