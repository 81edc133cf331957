#include <QPainter>
#include <QRadialGradient>

#include "app/Artwork.h"
#include "app/artwork/Emblems.h"
#include "app/artwork/Glyphs.h"
#include "app/artwork/HelpPanels.h"
#include "app/artwork/Painting.h"
#include "app/artwork/Rendering.h"

namespace zondrel::app {
namespace artwork {
namespace {

constexpr QColor kDimGlyph{112, 104, 96};
constexpr QColor kDarkRed{150, 28, 24};

bool isToggle(Art art) {
  switch (art) {
    case Art::NotesOn:
    case Art::NotesOff:
    case Art::HelpOn:
    case Art::HelpOff:
    case Art::NumbersOn:
    case Art::NumbersOff:
      return true;
    default:
      return false;
  }
}

bool isOn(Art art) {
  return art == Art::NotesOn || art == Art::HelpOn || art == Art::NumbersOn;
}

void paintToggle(QPainter& p, QSizeF size, Art art) {
  const QPointF face = paintKey(p, size, Face::Dark);
  const bool on = isOn(art);
  const QColor glyph = on ? QColor(255, 242, 214) : kDimGlyph;
  const QPointF c = face + QPointF(-2, 2);
  if (on) {
    QRadialGradient halo(c, 10);
    halo.setColorAt(0.0, QColor(255, 220, 150, 60));
    halo.setColorAt(1.0, QColor(255, 220, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 10, 10);
  }
  switch (art) {
    case Art::NotesOn:
    case Art::NotesOff:
      glyphNote(p, c, glyph);
      break;
    case Art::HelpOn:
    case Art::HelpOff:
      glyphText(p, QStringLiteral("?"), c, 17, glyph);
      break;
    default:
      glyphText(p, QStringLiteral("123"), c + QPointF(0.5, 0), 10, glyph);
      break;
  }
  paintLed(p, QPointF(size.width() - 6.5, 6.5), on);
}

void paintArt(QPainter& p, Art art, QSizeF size) {
  if (art == Art::FlagGerman || art == Art::FlagSpanish || art == Art::FlagEnglish ||
      art == Art::FlagFrench) {
    paintFlag(p, size, art);
    return;
  }
  if (isToggle(art)) {
    paintToggle(p, size, art);
    return;
  }
  switch (art) {
    case Art::Copyright:
      paintMedallion(p, size);
      return;
    case Art::Splash:
      paintSplash(p, size);
      return;
    case Art::Help1:
      paintHelp(p, size, helpPage(1, helpLanguage(QString())));
      return;
    case Art::Help2:
      paintHelp(p, size, helpPage(2, helpLanguage(QString())));
      return;
    case Art::Icon:
      paintIcon(p, size.width());
      return;
    case Art::Recording: {
      const QPointF c = paintKey(p, size, Face::Dark);
      glyphRecordDot(p, c + QPointF(-13, 0), 5.5, true);
      glyphText(p, QStringLiteral("REC"), c + QPointF(9, 0), 10, QColor(255, 96, 80));
      return;
    }
    case Art::RecordIdle: {
      const QPointF c = paintKey(p, size, Face::Dark);
      glyphRecordDot(p, c, 6.5, false);
      return;
    }
    default:
      break;
  }

  const QPointF c = paintKey(p, size, Face::Ivory);
  switch (art) {
    case Art::ModeSingle:
      glyphModeSingle(p, c, kInk);
      break;
    case Art::ModeRepeat:
      glyphModeRepeat(p, c, kInk);
      break;
    case Art::ModeWait:
      glyphModeWait(p, c, kInk);
      break;
    case Art::Play:
      glyphPlay(p, c);
      break;
    case Art::Pause:
      glyphPauseBars(p, c, 14, kInk);
      break;
    case Art::Stop:
      glyphStopSquare(p, c, 13, kInk);
      break;
    case Art::Keyboard:
      glyphKeyboard(p, c, kInk);
      break;
    case Art::Editor:
      glyphEditor(p, c, kInk);
      break;
    case Art::Cancel:
      glyphCross(p, c, 5.5, 2.6, kDarkRed);
      break;
    case Art::StoreAppend:
      glyphStoreAppend(p, size, kInk);
      break;
    case Art::StoreReplace:
      glyphStoreReplace(p, kInk);
      break;
    case Art::StoreInsert:
      glyphStoreInsert(p, kInk);
      break;
    case Art::GestureReplace:
      glyphGestureReplace(p, kInk);
      break;
    case Art::GestureInsert:
      glyphGestureInsert(p, kInk);
      break;
    case Art::DeleteRow:
      glyphDeleteRow(p, c, kInk);
      break;
    case Art::PauseRing:
      glyphPauseRing(p, c, kInk);
      break;
    case Art::PauseMute:
      glyphPauseMute(p, c, kInk);
      break;
    case Art::Instrument:
      glyphAccordion(p, c, kInk);
      break;
    case Art::Minus:
    case Art::Plus:
      glyphPlusMinus(p, c, 5.5, 2.4, art == Art::Plus, kInk);
      break;
    case Art::Save:
      glyphSave(p, c);
      break;
    case Art::NewRecord:
      glyphNewRecord(p, c, kInk);
      break;
    case Art::Slower:
      glyphChevrons(p, c + QPointF(-6, 0), false, kInk);
      glyphPlusMinus(p, c + QPointF(10, 0), 3.5, 2, false, kInk);
      break;
    case Art::Faster:
      glyphChevrons(p, c + QPointF(-8, 0), true, kInk);
      glyphPlusMinus(p, c + QPointF(10, 0), 3.5, 2, true, kInk);
      break;
    case Art::PanelOpen:
      glyphChevrons(p, c + QPointF(-4, 0), true, kInk);
      break;
    case Art::PanelClose:
      glyphChevrons(p, c + QPointF(4, 0), false, kInk);
      break;
    case Art::TestStop:
      glyphStopSquare(p, c + QPointF(-7, 0), 12, kInk);
      glyphLoopArrow(p, c + QPointF(11, 0), 5, kInk);
      break;
    case Art::Trash:
      glyphTrash(p, c, kInk);
      break;
    default:
      break;
  }
}

}  // namespace

QPixmap scaledCanvas(QSize size, qreal scale, const QColor& fill) {
  QPixmap pixmap(QSize(qRound(size.width() * scale), qRound(size.height() * scale)));
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(fill);
  return pixmap;
}

QPixmap renderPicture(Art art, qreal scale) {
  const QSize size = artSize(art);
  QPixmap pixmap = scaledCanvas(size, scale, Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  paintArt(p, art, QSizeF(size));
  return pixmap;
}

}  // namespace artwork

QSize artSize(Art art) {
  switch (art) {
    case Art::ModeSingle:
    case Art::ModeRepeat:
    case Art::ModeWait:
    case Art::Play:
    case Art::Pause:
    case Art::Stop:
    case Art::Keyboard:
    case Art::Editor:
    case Art::Recording:
    case Art::Cancel:
    case Art::PauseRing:
    case Art::PauseMute:
    case Art::TestStop:
      return {73, 25};
    case Art::StoreAppend:
    case Art::StoreReplace:
    case Art::StoreInsert:
      return {73, 57};
    case Art::GestureReplace:
    case Art::GestureInsert:
    case Art::DeleteRow:
    case Art::RecordIdle:
      return {57, 29};
    case Art::Instrument:
      return {67, 25};
    case Art::Minus:
    case Art::Plus:
    case Art::Trash:
    case Art::Copyright:
      return {25, 25};
    case Art::Save:
    case Art::NewRecord:
      return {73, 33};
    case Art::Slower:
    case Art::Faster:
      return {49, 25};
    case Art::PanelOpen:
    case Art::PanelClose:
      return {29, 25};
    case Art::NotesOn:
    case Art::NotesOff:
    case Art::HelpOn:
    case Art::HelpOff:
    case Art::NumbersOn:
    case Art::NumbersOff:
      return {29, 29};
    case Art::FlagGerman:
    case Art::FlagSpanish:
    case Art::FlagEnglish:
    case Art::FlagFrench:
      return {32, 20};
    case Art::Splash:
      return {425, 169};
    case Art::Help1:
    case Art::Help2:
      return {224, 193};
    case Art::Icon:
      return {64, 64};
  }
  return {};
}

namespace artwork {

QPixmap renderIcon(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, side);
  return pixmap;
}

}  // namespace artwork
}  // namespace zondrel::app
