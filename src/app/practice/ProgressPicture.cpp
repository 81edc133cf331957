/*
 * Paints the progress chart into a transparent image of the requested size: a rounded panel, a
 * title, grid lines at 0, 50 and 100 % with their labels, then two lines over at most
 * kProgressRuns latest runs, tempo below and first-try above, and a legend row for each
 * underneath. Every text is elided to fit its width.
 */
#include "app/practice/ProgressPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zondrel::app::practice {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

const QColor kBack(0x1A, 0x12, 0x0A, 225);
const QColor kFrame(0xE8, 0xC3, 0x6A, 150);
const QColor kGrid(0xF3, 0xE7, 0xC9, 60);
const QColor kText(0xF3, 0xE7, 0xC9);
const QColor kFirstTry(0xFF, 0xD0, 0x40);
const QColor kTempo(0x6F, 0xD0, 0xFF);

// Points spread evenly from left to right, a single point in the middle; e.g. three points over
// left 10, width 200 fall at x 10, 110 and 210. Values are clamped to 0..100, so 50 with bottom
// 100 and height 80 lands at y 60.
void drawSeries(QPainter& p, const QRectF& plot, const std::vector<int>& percents,
                const QColor& colour) {
  if (percents.empty()) return;
  const auto at = [&](std::size_t i) {
    const qreal x = percents.size() == 1
                        ? plot.center().x()
                        : plot.left() + plot.width() * static_cast<qreal>(i) /
                                            static_cast<qreal>(percents.size() - 1);
    const qreal y = plot.bottom() - plot.height() * std::clamp(percents[i], 0, 100) / 100.0;
    return QPointF(x, y);
  };
  QPainterPath line(at(0));
  for (std::size_t i = 1; i < percents.size(); ++i) line.lineTo(at(i));
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // Dots are drawn after the line so they lie on top of it.
  for (std::size_t i = 0; i < percents.size(); ++i) p.drawEllipse(at(i), 2.5, 2.5);
}

void legend(QPainter& p, const QRectF& row, const QColor& colour, const QString& text) {
  const QFontMetrics m(p.font());
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // A 10 by 6 swatch centred on the row; the text starts 14 px in.
  p.drawRect(QRectF(row.left(), row.center().y() - 3, 10, 6));
  p.setPen(kText);
  const QRectF textRect = row.adjusted(14, 0, 0, 0);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
             m.elidedText(text, Qt::ElideRight, static_cast<int>(textRect.width())));
}

}  // namespace

QImage drawProgress(const std::vector<PracticeRun>& runs, QSize size, const ProgressTexts& texts) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // The half-pixel inset puts the 1 px frame on pixel centres, so antialiasing keeps it sharp.
  const QRectF all = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(kFrame, 1));
  p.setBrush(kBack);
  p.drawRoundedRect(all, 5, 5);

  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  const QFontMetrics m(font);
  const qreal line = m.height();
  const QRectF inner = all.adjusted(6, 4, -6, -4);
  p.setPen(kText);
  p.drawText(QRectF(inner.left(), inner.top(), inner.width(), line), Qt::AlignHCenter,
             m.elidedText(texts.title, Qt::ElideRight, static_cast<int>(inner.width())));

  font.setBold(false);
  p.setFont(font);
  const QFontMetrics small(font);
  const qreal scaleWidth = small.horizontalAdvance(QStringLiteral("100%")) + 4;
  // The plot starts after the percent labels and below the title, and leaves three lines of height
  // plus gaps for the title and the two legend rows.
  const QRectF plot(inner.left() + scaleWidth, inner.top() + line + 6,
                    inner.width() - scaleWidth - 4, inner.height() - 3 * line - 12);
  for (int percent : {0, 50, 100}) {
    const qreal y = plot.bottom() - plot.height() * percent / 100.0;
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(kText);
    p.drawText(QRectF(inner.left(), y - line / 2, scaleWidth - 3, line),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent));
  }

  // Only the last kProgressRuns runs are drawn, oldest at the left.
  const auto first = runs.size() > kProgressRuns ? runs.end() - kProgressRuns : runs.begin();
  std::vector<int> firstTry;
  std::vector<int> tempo;
  for (auto r = first; r != runs.end(); ++r) {
    firstTry.push_back(r->counts.firstTryPercent());
    tempo.push_back(r->tempoPercent);
  }
  // With no runs the text for none fills the plot; drawSeries then returns at once for both empty
  // series.
  if (firstTry.empty()) {
    p.setPen(kText);
    p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, texts.none);
  }
  drawSeries(p, plot, tempo, kTempo);
  // The first-try line is drawn second, so it lies on top where the two cross.
  drawSeries(p, plot, firstTry, kFirstTry);

  const qreal legendTop = plot.bottom() + 6;
  legend(p, QRectF(inner.left(), legendTop, inner.width(), line), kFirstTry, texts.firstTry);
  legend(p, QRectF(inner.left(), legendTop + line, inner.width(), line), kTempo, texts.tempo);
  p.end();
  return image;
}

}  // namespace zondrel::app::practice
