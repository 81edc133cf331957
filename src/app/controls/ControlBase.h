#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace zondrel::app {

// 24-bit colours are written &H00BBGGRR: red in the low byte, blue in the high byte.
inline QColor colourFromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

inline constexpr std::uint32_t kWhite = 0xFFFFFF;

inline constexpr int kTwipsPerPixel = 15;
// Rounded to the nearest pixel, halves away from zero.
inline constexpr int twipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// What the window keeps of the design beside each control: the factor the window's picture is
// scaled by (on the window), a font's size in points at the design size, and the control's Tag.
// Kept in a table rather than in Qt's dynamic properties, whose every lookup first searches the
// class's declared properties by name; the window sets several for each of its 200 controls.
struct DesignExtras {
  double designScale = 1.0;
  bool hasFontPoints = false;
  double fontPoints = 0;
  QString tag;
};
// The widget's entry, made on first use and dropped when the widget is destroyed.
DesignExtras& designExtras(const QWidget* w);
// The widget's entry, or nullptr when it has none.
const DesignExtras* findDesignExtras(const QWidget* w);

// The window keeps the factor its picture is scaled by; controls outside a window have 1.
inline double designScaleOf(const QWidget* w) {
  const DesignExtras* extras = findDesignExtras(w->window());
  return extras != nullptr ? extras->designScale : 1.0;
}
inline void setDesignScale(QWidget* window, double factor) {
  designExtras(window).designScale = factor;
}

// Font sizes are in points at 96 dots per inch at the design size; they are set in pixels, times
// the window's scale, so that the layout is the same whatever the screen's reported resolution.
inline int fontPixels(const QWidget* w, double points) {
  return qMax(1, qRound(points * 96.0 / 72.0 * designScaleOf(w)));
}
inline void rememberFontPoints(const QWidget* w, double points) {
  DesignExtras& extras = designExtras(w);
  extras.hasFontPoints = true;
  extras.fontPoints = points;
}
// Sets the whole font at once, at `points` design points: every change of a control's font lays
// its text out again.
inline void setFontAtPoints(QWidget* w, QFont font, double points) {
  font.setPixelSize(fontPixels(w, points));
  w->setFont(font);
  rememberFontPoints(w, points);
}
inline void setFontPoints(QWidget* w, double points) {
  setFontAtPoints(w, w->font(), points);
}
inline bool hasFontPoints(const QWidget* w) {
  const DesignExtras* extras = findDesignExtras(w);
  return extras != nullptr && extras->hasFontPoints;
}
inline double fontPoints(const QWidget* w) {
  const DesignExtras* extras = findDesignExtras(w);
  return extras != nullptr ? extras->fontPoints : 0;
}

inline void setFontBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// Every control carries a free text, its Tag.
inline QString tagOf(const QWidget* w) {
  const DesignExtras* extras = findDesignExtras(w);
  return extras != nullptr ? extras->tag : QString();
}
inline void setTag(QWidget* w, const QString& tag) {
  if (tag.isEmpty() && findDesignExtras(w) == nullptr) return;
  designExtras(w).tag = tag;
}

}  // namespace zondrel::app
