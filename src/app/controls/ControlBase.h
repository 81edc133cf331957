#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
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

// The window keeps the factor its picture is scaled by; controls outside a window have 1.
inline constexpr char kDesignScaleProperty[] = "designScale";
inline double designScaleOf(const QWidget* w) {
  const QVariant v = w->window()->property(kDesignScaleProperty);
  return v.isValid() ? v.toDouble() : 1.0;
}

// Font sizes are in points at 96 dots per inch at the design size; they are set in pixels, times
// the window's scale, so that the layout is the same whatever the screen's reported resolution.
inline constexpr char kFontPointsProperty[] = "fontPoints";
inline void setFontPoints(QWidget* w, double points) {
  QFont f = w->font();
  f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0 * designScaleOf(w))));
  w->setFont(f);
  w->setProperty(kFontPointsProperty, points);
}
inline double fontPoints(const QWidget* w) {
  return w->property(kFontPointsProperty).toDouble();
}

inline void setFontBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// Every control carries a free text, its Tag.
inline QString tagOf(const QWidget* w) {
  return w->property("tag").toString();
}
inline void setTag(QWidget* w, const QString& tag) {
  w->setProperty("tag", tag);
}

}  // namespace zondrel::app
