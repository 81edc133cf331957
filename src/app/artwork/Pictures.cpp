/*
 * Turns each Art value into a pixmap. renderPicture asks artSize for the logical size, makes a
 * transparent canvas at the requested scale and hands it to paintArt. paintArt first tries
 * paintWholePicture, which covers flags, toggles and the pictures with their own backgrounds.
 * Every other Art gets an ivory key with a glyph from one of two switches, each of which draws
 * nothing for values it does not list. The size table must hold one row per Art in enum order,
 * which a static_assert checks at compile time.
 */
#include <QPainter>
#include <QRadialGradient>
#include <iterator>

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

// The six toggles come in On/Off pairs: the pair decides the glyph, and isOn decides the lit
// state.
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
  // The glyph is moved left and down from the face centre, leaving the top-right corner for the
  // LED. On a 29×29 toggle the LED sits at (22.5, 6.5).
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
    // Only toggles reach this switch, so the default case covers NumbersOn and NumbersOff.
    default:
      glyphText(p, QStringLiteral("123"), c + QPointF(0.5, 0), 10, glyph);
      break;
  }
  paintLed(p, QPointF(size.width() - 6.5, 6.5), on);
}

// The pictures that are not drawn on a key: flags, toggles, the medallion, splash, help and
// icon, and the two on a dark key. Returns false for the others.
bool paintWholePicture(QPainter& p, Art art, QSizeF size) {
  // Flags and toggles are tested before the switch, so the cases below handle only the remaining
  // whole pictures.
  if (art == Art::FlagGerman || art == Art::FlagSpanish || art == Art::FlagEnglish ||
      art == Art::FlagFrench) {
    paintFlag(p, size, art);
    return true;
  }
  if (isToggle(art)) {
    paintToggle(p, size, art);
    return true;
  }
  switch (art) {
    case Art::Copyright:
      paintMedallion(p, size);
      return true;
    case Art::Splash:
      paintSplash(p, size);
      return true;
    case Art::Help1:
      // Both help pictures take their language from helpLanguage given an empty code; they differ
      // only in the page number.
      paintHelp(p, size, helpPage(1, helpLanguage(QString())));
      return true;
    case Art::Help2:
      paintHelp(p, size, helpPage(2, helpLanguage(QString())));
      return true;
    case Art::Icon:
      // Only the width is passed, so the icon is drawn as a square of that side.
      paintIcon(p, size.width());
      return true;
    // The two record pictures sit on a dark key like the toggles, but have no LED.
    case Art::Recording: {
      const QPointF c = paintKey(p, size, Face::Dark);
      glyphRecordDot(p, c + QPointF(-13, 0), 5.5, true);
      glyphText(p, QStringLiteral("REC"), c + QPointF(9, 0), 10, QColor(255, 96, 80));
      return true;
    }
    case Art::RecordIdle: {
      const QPointF c = paintKey(p, size, Face::Dark);
      glyphRecordDot(p, c, 6.5, false);
      return true;
    }
    default:
      return false;
  }
}

// The glyphs of the control bar, the tempo and the side panel, centred on c.
void paintControlGlyph(QPainter& p, Art art, QPointF c) {
  // Values not listed fall to the default and draw nothing, so paintArt can call this and
  // paintEditorGlyph one after the other for any key picture.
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
    default:
      break;
  }
}

// The glyphs of the editor column, centred on c.
void paintEditorGlyph(QPainter& p, Art art, QSizeF size, QPointF c) {
  // StoreAppend receives the whole key size, and the other Store and Gesture glyphs receive no
  // centre, so they place themselves. The rest are centred on c.
  switch (art) {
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
      // Minus and Plus share one call; the bool selects the plus.
      glyphPlusMinus(p, c, 5.5, 2.4, art == Art::Plus, kInk);
      break;
    case Art::Save:
      glyphSave(p, c);
      break;
    case Art::NewRecord:
      glyphNewRecord(p, c, kInk);
      break;
    case Art::Trash:
      glyphTrash(p, c, kInk);
      break;
    default:
      break;
  }
}

void paintArt(QPainter& p, Art art, QSizeF size) {
  // Pictures drawn in full return here, before any ivory key is painted.
  if (paintWholePicture(p, art, size)) return;
  const QPointF c = paintKey(p, size, Face::Ivory);
  paintControlGlyph(p, art, c);
  paintEditorGlyph(p, art, size, c);
}

}  // namespace

QPixmap scaledCanvas(QSize size, qreal scale, const QColor& fill) {
  // The pixel size is the logical size times scale, rounded, so 73×25 at 1.5 gives 110×38. With
  // the device pixel ratio set, painters still work in logical 73×25 units.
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

namespace {

// Holds the logical size of one picture; scaledCanvas multiplies it by the scale to get pixels.
struct ArtSize {
  Art art;
  int width;
  int height;
};

// One row per picture, in the order of Art.
constexpr ArtSize kArtSizes[] = {
    {Art::ModeSingle, 73, 25},  {Art::ModeRepeat, 73, 25},     {Art::ModeWait, 73, 25},
    {Art::Play, 73, 25},        {Art::Pause, 73, 25},          {Art::Stop, 73, 25},
    {Art::Keyboard, 73, 25},    {Art::Editor, 73, 25},         {Art::Recording, 73, 25},
    {Art::Cancel, 73, 25},      {Art::StoreAppend, 73, 57},    {Art::StoreReplace, 73, 57},
    {Art::StoreInsert, 73, 57}, {Art::GestureReplace, 57, 29}, {Art::GestureInsert, 57, 29},
    {Art::DeleteRow, 57, 29},   {Art::PauseRing, 73, 25},      {Art::PauseMute, 73, 25},
    {Art::Instrument, 67, 25},  {Art::Minus, 25, 25},          {Art::Plus, 25, 25},
    {Art::Save, 73, 33},        {Art::NewRecord, 73, 33},      {Art::Slower, 49, 25},
    {Art::Faster, 49, 25},      {Art::PanelOpen, 29, 25},      {Art::PanelClose, 29, 25},
    {Art::NotesOn, 29, 29},     {Art::NotesOff, 29, 29},       {Art::HelpOn, 29, 29},
    {Art::HelpOff, 29, 29},     {Art::NumbersOn, 29, 29},      {Art::NumbersOff, 29, 29},
    {Art::RecordIdle, 57, 29},  {Art::TestStop, 73, 25},       {Art::Trash, 25, 25},
    {Art::FlagGerman, 32, 20},  {Art::FlagSpanish, 32, 20},    {Art::FlagEnglish, 32, 20},
    {Art::FlagFrench, 32, 20},  {Art::Copyright, 25, 25},      {Art::Splash, 425, 169},
    {Art::Help1, 224, 193},     {Art::Help2, 224, 193},        {Art::Icon, 64, 64},
};

// Checks both that row i holds Art i and that the row count equals Icon + 1. Adding an Art without
// a row, or with its row out of place, stops the build.
constexpr bool everyArtInOrder() {
  for (std::size_t i = 0; i < std::size(kArtSizes); ++i)
    if (kArtSizes[i].art != static_cast<Art>(i)) return false;
  return std::size(kArtSizes) == static_cast<std::size_t>(Art::Icon) + 1;
}
static_assert(everyArtInOrder(), "kArtSizes needs one row per Art, in the order of the enum");

}  // namespace

QSize artSize(Art art) {
  const auto i = static_cast<std::size_t>(art);
  // Values past the table return a default QSize, which is invalid (−1 × −1).
  if (i >= std::size(kArtSizes)) return {};
  return {kArtSizes[i].width, kArtSizes[i].height};
}

namespace artwork {

// Unlike renderPicture, side is in device pixels: no device pixel ratio is set, and the pixmap is
// exactly side × side.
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
