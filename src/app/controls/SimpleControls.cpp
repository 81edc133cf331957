/*
 * Label holds the program's caption and displays it through an optional shown-text function. When
 * the text does not fit, shownCaption() works out a smaller font or a word-cut text; paintEvent
 * draws that. A cut caption becomes the tooltip, and the label takes the mouse only while that
 * tooltip exists. TextBox adds a background colour kept as a BGR value, a prompt selected on
 * focus, and a font held back while the box is hidden. PictureBox draws its pixmap through
 * drawSharp and emits clickEvent on a left press.
 */
#include "app/controls/SimpleControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>
#include <utility>

#include "app/Artwork.h"
#include "app/controls/ControlBase.h"

namespace zondrel::app {

namespace {
constexpr int kBoxPadding = 4;
const QString kEllipsis = QStringLiteral("\u2026");

int pixelSizeOf(const QFont& font) {
  // pixelSize() is −1 for a font set in points; QFontInfo then gives the resolved pixel size.
  return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The lines word wrap makes of text in width; a word wider than the width is broken.
QStringList wrappedLines(QString text, const QFont& font, int width) {
  // "\r\n" is replaced first so no lone CR is left. Forced breaks become LineSeparator, which the
  // layout breaks at.
  text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
  text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // trimmed() removes the space at the wrap point and the line separator.
    lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

// As many whole words of text as fit width with "…" after them.
QString elideAtWord(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  // What fits, found by one measuring of the text: taking off a word at a time and measuring what
  // is left would cost the square of a long text's length.
  const QString fitting = metrics.elidedText(text, Qt::ElideRight, width);
  QString kept = fitting;
  // The ellipsis mark is taken off in whichever form elidedText produced.
  for (const QString& mark : {kEllipsis, QStringLiteral("...")}) {
    if (kept.endsWith(mark)) {
      kept.chop(mark.size());
      break;
    }
  }
  // If Qt's cut is not a plain prefix of the text, its own result is used.
  if (!text.startsWith(kept)) return fitting;
  // A word the cut runs through goes whole.
  if (kept.size() < text.size() && text.at(kept.size()) != QLatin1Char(' ')) {
    // When the cut splits a word, the text goes back to the last space, or to nothing when there
    // is none. For example, "Play the ne|xt" gives "Play the".
    kept.truncate(qMax<qsizetype>(kept.lastIndexOf(QLatin1Char(' ')), 0));
  }
  for (;;) {
    kept = kept.trimmed();
    while (!kept.isEmpty() && QStringLiteral(",;:-").contains(kept.back())) kept.chop(1);
    if (kept.isEmpty()) return fitting;
    if (metrics.horizontalAdvance(kept + kEllipsis) <= width) return kept + kEllipsis;
    kept.truncate(qMax<qsizetype>(kept.lastIndexOf(QLatin1Char(' ')), 0));
  }
}
}  // namespace

Label::Label(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  // The label ignores the mouse by default; showWholeCaptionAsTip turns this off while a tooltip
  // is needed.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Label::setBorder(bool single) {
  setFrameStyle(single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void Label::setTextColour(const QColor& colour) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, colour);
  setPalette(pal);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // This sets the palette so that it agrees with the default backColor_.
  setBackColor(0xFFFFFF);
}

void Label::setBoxed(bool boxed) {
  boxed_ = boxed;
  const int pad = boxed ? kBoxPadding : 0;
  // A padding of 4 gives 1 pixel at the top and bottom.
  setContentsMargins(pad, pad / 4, pad, pad / 4);
  update();
}

ShownCaption Label::shownCaption() const {
  // text() is the displayed text, after the shown-text function, not caption_.
  ShownCaption shown{text(), font(), false};
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  if (shown.text.isEmpty() || area.isEmpty()) return shown;
  if (!wordWrap()) {
    if (shown.text.contains(QLatin1Char('\n'))) return shown;
    const int own = pixelSizeOf(shown.font);
    // For example, a 15 px font tries 15, 14, 13 and 12 px (ceil of 15 × 0.8).
    const int smallest = qCeil(own * kMinShrink);
    for (int px = own; px >= smallest; --px) {
      shown.font.setPixelSize(px);
      if (QFontMetrics(shown.font).horizontalAdvance(shown.text) <= area.width()) return shown;
    }
    // After the loop the font is at its smallest size, so the cut is measured in that font.
    shown.text = elideAtWord(shown.text, QFontMetrics(shown.font), area.width());
    shown.elided = true;
    return shown;
  }
  const QFontMetrics metrics(shown.font);
  const int flags = static_cast<int>(alignment()) | Qt::TextWordWrap;
  const QRect need = metrics.boundingRect(area, flags, shown.text);
  if (need.width() <= area.width() && need.height() <= area.height()) return shown;
  // This is the number of lines that fit in the height, at least one.
  const int rows = qMax(1, area.height() / metrics.lineSpacing());
  const QStringList lines = wrappedLines(shown.text, shown.font, area.width());
  QStringList kept = lines.mid(0, rows - 1);
  const QString rest = lines.mid(rows - 1).join(QLatin1Char(' '));
  kept.append(elideAtWord(rest, metrics, area.width()));
  // The caption is marked as cut only when the last line actually lost text.
  shown.elided = kept.last() != rest;
  shown.text = kept.join(QLatin1Char('\n'));
  return shown;
}

void Label::setCaption(const QString& caption) {
  caption_ = caption;
  // caption_ keeps the untranslated text, so setShownText can show it again in another language.
  setText(shown_ ? shown_(caption) : caption);
  refreshTip();
}

void Label::setShownText(ShownText shown) {
  shown_ = std::move(shown);
  setCaption(caption_);
}

void Label::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  refreshTip();
}

void Label::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) refreshTip();
}

// Measuring a caption loads fonts and shapes text. A label that has never been shown gets its
// resize event when it is, so it is measured once then instead of at every change before.
void Label::refreshTip() {
  if (testAttribute(Qt::WA_PendingResizeEvent)) return;
  showWholeCaptionAsTip(shownCaption().elided);
}

// A cut caption can be read whole in its tooltip, which needs the mouse.
void Label::showWholeCaptionAsTip(bool elided) {
  // As rich text the tooltip wraps instead of running off the screen.
  const QString tip = elided ? QStringLiteral("<p>%1</p>").arg(text().toHtmlEscaped()) : QString();
  if (tip == autoTip_) return;
  // A tooltip set by other code is left alone; only one this label set itself is replaced.
  if (toolTip() == autoTip_) setToolTip(tip);
  autoTip_ = tip;
  // tipTakesMouse_ records that this code made the label take the mouse. Only then is transparency
  // restored, so a label made clickable elsewhere, like NoticeLabel, stays clickable.
  if (!tip.isEmpty() && testAttribute(Qt::WA_TransparentForMouseEvents)) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    tipTakesMouse_ = true;
  } else if (tip.isEmpty() && tipTakesMouse_) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    tipTakesMouse_ = false;
  }
}

void Label::paintEvent(QPaintEvent* event) {
  const ShownCaption shown = shownCaption();
  // Painting refreshes the tooltip too, since size or text may have changed since the last check.
  showWholeCaptionAsTip(shown.elided);
  QPainter p(this);
  if (boxed_ && !text().isEmpty()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE8, 0xC3, 0x6A, 150), 1));
    p.setBrush(QColor(0x1A, 0x12, 0x0A, 215));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  }
  if (!shown.elided && shown.font == font()) {
    // The painter is ended before QLabel paints, so two painters are never active on the widget at
    // once.
    p.end();
    QLabel::paintEvent(event);
    return;
  }
  p.setFont(shown.font);
  p.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // The text carries its own '\n' breaks, so no wrap flag is passed.
  p.drawText(area, static_cast<int>(alignment()), shown.text);
}

void TextBox::setBackColor(std::uint32_t bgr) {
  backColor_ = bgr;
  QPalette pal = palette();
  pal.setColor(QPalette::Base, colourFromBgr(bgr));
  setPalette(pal);
}

void TextBox::setPrompt(const QString& prompt) {
  prompt_ = prompt;
  // The prompt counts as shown until the text differs from it.
  setText(prompt);
}

void TextBox::setFontLater(const QFont& font) {
  if (isVisible()) {
    setFont(font);
  } else {
    laterFont_ = font;
  }
}

void TextBox::applyLaterFont() {
  // std::exchange takes the pending font and clears it in one step.
  if (laterFont_) setFont(*std::exchange(laterFont_, std::nullopt));
}

void TextBox::showEvent(QShowEvent* event) {
  applyLaterFont();
  QLineEdit::showEvent(event);
}

void TextBox::changeEvent(QEvent* event) {
  // Any font set in the meantime, even directly, cancels the pending one.
  if (event->type() == QEvent::FontChange) laterFont_.reset();
  QLineEdit::changeEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the cursor after the focus arrives; select once it has.
  if (showsPrompt()) {
    QTimer::singleShot(0, this, [this] {
      // The check is repeated inside the timer because the text may change before it runs.
      if (showsPrompt()) selectAll();
    });
  }
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setCursor(Qt::PointingHandCursor);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  const QPixmap shown = pixmap();
  // Without a pixmap, QLabel paints whatever else it holds.
  if (shown.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  drawSharp(p, contentsRect(), shown);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  // clickEvent is emitted before the base class handles the press.
  if (event->button() == Qt::LeftButton) emit clickEvent();
  QLabel::mousePressEvent(event);
}

}  // namespace zondrel::app
