/*
 * Renders the help panels: a parchment sheet with a title, a rule and wrapped paragraphs in which
 * {name} markers become small copies of the editor's button glyphs. renderHelpPanel fetches a page
 * by panel and language and hands it to paintHelp. paintHelp paints the parchment, then each
 * paragraph starting where the previous one ended. A paragraph passes through splitWords (text and
 * pictogram pieces), then wrapWords (lines and their heights), then painting. At that stage
 * pictograms are scaled down from their native button coordinates so they fit a text line.
 */
#include "app/artwork/HelpPanels.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/Artwork.h"
#include "app/artwork/Glyphs.h"
#include "app/artwork/Rendering.h"

namespace zondrel::app::artwork {
namespace {

// A fixed seed makes the blots land in the same places on every render, so the parchment does not
// change between panels or repaints.
constexpr quint32 kParchmentSeed = 0x0fa1b2c3;

constexpr int kHelpMargin = 9;
constexpr int kHelpTextPixels = 10;
constexpr int kHelpTitlePixels = 13;
constexpr int kHelpTextTop = 24;
constexpr int kParagraphGap = 2;
constexpr int kPictogramGap = 2;
constexpr QColor kHelpInk{58, 34, 14};

void paintParchment(QPainter& p, QSizeF size) {
  // Inset by half a pixel so the 1 px border drawn at the end falls on pixel centres.
  const QRectF sheet = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
  p.save();
  QLinearGradient paper(sheet.topLeft(), sheet.bottomRight());
  paper.setColorAt(0.0, QColor(246, 236, 206));
  paper.setColorAt(1.0, QColor(232, 214, 172));
  p.setPen(Qt::NoPen);
  p.setBrush(paper);
  p.drawRoundedRect(sheet, 6, 6);

  QPainterPath shape;
  shape.addRoundedRect(sheet, 6, 6);
  // Clipping to the rounded sheet keeps the blots and the darkened edge from spilling past the
  // corners.
  p.setClipPath(shape);
  QRandomGenerator rng(kParchmentSeed);
  // Draws 26 faint blots with radius 6 to 32 px and centre alpha 6 to 15, each fading to
  // transparent.
  for (int i = 0; i < 26; ++i) {
    const QPointF c(rng.generateDouble() * size.width(), rng.generateDouble() * size.height());
    const qreal r = 6 + rng.generateDouble() * 26;
    QRadialGradient blot(c, r);
    blot.setColorAt(0.0, QColor(150, 110, 50, int(6 + rng.bounded(10))));
    blot.setColorAt(1.0, QColor(150, 110, 50, 0));
    p.setBrush(blot);
    p.drawEllipse(c, r, r);
  }
  // The edge darkening stays clear out to 65% of 0.72 times the longer side, then deepens to alpha
  // 80 at that radius, which ages the edges and corners.
  QRadialGradient age(sheet.center(), std::max(size.width(), size.height()) * 0.72);
  age.setColorAt(0.65, QColor(120, 80, 30, 0));
  age.setColorAt(1.0, QColor(120, 80, 30, 80));
  p.setBrush(age);
  p.drawRect(sheet);
  // Clipping is switched off before the border so its full stroke width is painted.
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(150, 112, 60), 1));
  p.drawRoundedRect(sheet, 6, 6);
  p.restore();
}

// The editor's buttons, drawn small inside the help text.
enum class Pictogram {
  Store,
  PauseRing,
  PauseMute,
  Minus,
  Instrument,
  Plus,
  Insert,
  Delete,
  Play,
  Stop,
  Save,
  New
};

// Where a button's glyph lies in the space it is drawn in, and how tall it shows in the text.
struct PictogramShape {
  // The glyph's bounding box in the coordinates it is drawn in: around the origin for centred
  // glyphs, from the top-left for Store and Insert.
  QRectF extent;
  // Pixel height the pictogram is scaled to inside the text.
  qreal height;
};

// Example: Store maps its 55 x 38 box to 15 px high, a scale of about 0.39, so pictogramWidth
// gives ceil(55 x 15 / 38) = 22 px.
PictogramShape pictogramShape(Pictogram pictogram) {
  switch (pictogram) {
    case Pictogram::Store:
      return {QRectF(9, 8, 55, 38), 15};
    case Pictogram::PauseRing:
      return {QRectF(-16, -10, 28, 20), 12};
    case Pictogram::PauseMute:
      return {QRectF(-18, -8, 37, 16), 11};
    case Pictogram::Minus:
    case Pictogram::Plus:
      return {QRectF(-9, -9, 18, 18), 11};
    case Pictogram::Instrument:
      return {QRectF(-18.5, -9.5, 37, 19), 11};
    case Pictogram::Insert:
      return {QRectF(7, 5, 42, 18), 11};
    case Pictogram::Delete:
      return {QRectF(-19, -7, 38, 15), 10};
    case Pictogram::Play:
      return {QRectF(-7, -9, 16, 18), 11};
    case Pictogram::Stop:
      return {QRectF(-8, -8, 16, 16), 10};
    case Pictogram::Save:
      return {QRectF(-12, -12, 24, 24), 12};
    case Pictogram::New:
      return {QRectF(-9, -12, 24.5, 25), 12};
  }
  return {};
}

// Draws at the glyph's native size with c at the origin; paintPictogram sets up the transform
// beforehand.
void drawPictogramGlyph(QPainter& p, Pictogram pictogram) {
  const QPointF c(0, 0);
  switch (pictogram) {
    case Pictogram::Store:
      glyphStoreAppend(p, QSizeF(artSize(Art::StoreAppend)), kInk);
      break;
    case Pictogram::PauseRing:
      glyphPauseRing(p, c, kInk);
      break;
    case Pictogram::PauseMute:
      glyphPauseMute(p, c, kInk);
      break;
    case Pictogram::Minus:
    case Pictogram::Plus:
      glyphPlusMinus(p, c, 5.5, 2.4, pictogram == Pictogram::Plus, kInk);
      break;
    case Pictogram::Instrument:
      glyphAccordion(p, c, kInk);
      break;
    case Pictogram::Insert:
      glyphGestureInsert(p, kInk);
      break;
    case Pictogram::Delete:
      glyphDeleteRow(p, c, kInk);
      break;
    case Pictogram::Play:
      glyphPlay(p, c);
      break;
    case Pictogram::Stop:
      glyphStopSquare(p, c, 13, kInk);
      break;
    case Pictogram::Save:
      glyphSave(p, c);
      break;
    case Pictogram::New:
      glyphNewRecord(p, c, kInk);
      break;
  }
}

int pictogramWidth(Pictogram pictogram) {
  const PictogramShape shape = pictogramShape(pictogram);
  // The width at the scaled height, rounded up so the layout never gives a pictogram less room
  // than it paints.
  return int(std::ceil(shape.extent.width() * shape.height / shape.extent.height()));
}

void paintPictogram(QPainter& p, Pictogram pictogram, QPointF centre) {
  const PictogramShape shape = pictogramShape(pictogram);
  const qreal scale = shape.height / shape.extent.height();
  p.save();
  // Read from the bottom up: the extent's centre is moved to the origin, scaled, then moved to
  // centre, so the middle of the glyph's box lands on centre.
  p.translate(centre);
  p.scale(scale, scale);
  p.translate(-shape.extent.center());
  drawPictogramGlyph(p, pictogram);
  // Strokes made for a 73-pixel button fade below half size; a second, slightly shifted pass
  // gives them back some weight.
  if (scale < 0.5) {
    // Dividing by scale makes the shift 0.35 px after scaling. Of the shapes above, only Store
    // (15/38) and New (12/25) scale below 0.5.
    p.translate(0.35 / scale, 0.35 / scale);
    drawPictogramGlyph(p, pictogram);
  }
  p.restore();
}

// Names match exactly and case-sensitively, and an unknown name gives nullopt; the table is built
// once, on the first call.
std::optional<Pictogram> pictogramNamed(QStringView name) {
  static const std::map<QString, Pictogram> kNames{
      {QStringLiteral("store"), Pictogram::Store},
      {QStringLiteral("ring"), Pictogram::PauseRing},
      {QStringLiteral("mute"), Pictogram::PauseMute},
      {QStringLiteral("minus"), Pictogram::Minus},
      {QStringLiteral("instrument"), Pictogram::Instrument},
      {QStringLiteral("plus"), Pictogram::Plus},
      {QStringLiteral("insert"), Pictogram::Insert},
      {QStringLiteral("delete"), Pictogram::Delete},
      {QStringLiteral("play"), Pictogram::Play},
      {QStringLiteral("stop"), Pictogram::Stop},
      {QStringLiteral("save"), Pictogram::Save},
      {QStringLiteral("new"), Pictogram::New}};
  const auto found = kNames.find(name.toString());
  if (found == kNames.end()) return std::nullopt;
  return found->second;
}

// A run of text or one pictogram; the pieces of a word sit together without spaces.
struct Piece {
  QString text;
  std::optional<Pictogram> pictogram;
};
using Word = std::vector<Piece>;

// Splits a paragraph at spaces; "{name}" inside it stands for a pictogram.
std::vector<Word> splitWords(const QString& paragraph) {
  std::vector<Word> words;
  // Qt::SkipEmptyParts drops runs of spaces, so every chunk is non-empty and yields at least one
  // piece.
  for (const QString& chunk : paragraph.split(u' ', Qt::SkipEmptyParts)) {
    Word word;
    qsizetype at = 0;
    while (at < chunk.size()) {
      const qsizetype open = chunk.indexOf(u'{', at);
      const qsizetype close = open < 0 ? -1 : chunk.indexOf(u'}', open);
      // When no '{' is left, or a '{' has no matching '}', the rest of the chunk, braces included,
      // becomes plain text.
      if (close < 0) {
        word.push_back({chunk.mid(at), std::nullopt});
        break;
      }
      if (open > at) word.push_back({chunk.mid(at, open - at), std::nullopt});
      // An unknown name still adds a piece, with empty text and no pictogram; it paints nothing
      // and has zero width.
      word.push_back(
          {QString(), pictogramNamed(QStringView(chunk).mid(open + 1, close - open - 1))});
      at = close + 1;
    }
    // A pictogram stays on the line of the word that names or follows it.
    const bool afterPictogram =
        !words.empty() && std::all_of(words.back().begin(), words.back().end(),
                                      [](const Piece& piece) { return piece.pictogram; });
    if (afterPictogram) {
      // The no-break space keeps the joined pieces apart on screen while wrapWords treats them as
      // one unbreakable word.
      words.back().push_back({QStringLiteral("\u00A0"), std::nullopt});
      words.back().insert(words.back().end(), word.begin(), word.end());
    } else {
      words.push_back(std::move(word));
    }
  }
  return words;
}

// Space between two pieces of one word: a little between pictograms and whatever touches them.
int pieceGap(const Piece& before, const Piece& after) {
  if (before.pictogram && after.pictogram) return kPictogramGap;
  if (before.pictogram || after.pictogram) return 1;
  return 0;
}

int pieceWidth(const Piece& piece, const QFontMetrics& metrics) {
  return piece.pictogram ? pictogramWidth(*piece.pictogram) : metrics.horizontalAdvance(piece.text);
}

// A word that starts with a pictogram keeps a pixel more from the word before it.
int wordLead(const Word& word) {
  return !word.empty() && word.front().pictogram ? 1 : 0;
}

// Includes the lead, so a word that opens with a pictogram measures 1 px more than its pieces and
// gaps.
int wordWidth(const Word& word, const QFontMetrics& metrics) {
  int width = wordLead(word);
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0) width += pieceGap(word[i - 1], word[i]);
    width += pieceWidth(word[i], metrics);
  }
  return width;
}

bool hasPictogram(const Word& word) {
  return std::any_of(word.begin(), word.end(), [](const Piece& piece) { return piece.pictogram; });
}

struct Line {
  // Pointers into the vector of words passed to wrapWords; that vector must outlive the lines.
  std::vector<const Word*> words;
  int height = 0;
};

std::vector<Line> wrapWords(const std::vector<Word>& words, const QFontMetrics& metrics,
                            int width) {
  const int space = metrics.horizontalAdvance(u' ');
  std::vector<Line> lines;
  int used = 0;
  for (const Word& word : words) {
    const int w = wordWidth(word, metrics);
    // A new line starts on the first word, or when a space plus the word would overflow width. A
    // word wider than width still takes a line of its own and overflows it.
    if (lines.empty() || (!lines.back().words.empty() && used + space + w > width)) {
      lines.emplace_back();
      lines.back().height = metrics.lineSpacing();
      used = 0;
    } else {
      used += space;
    }
    lines.back().words.push_back(&word);
    used += w;
    if (hasPictogram(word)) {
      for (const Piece& piece : word) {
        if (!piece.pictogram) continue;
        // A line holding a pictogram grows to the pictogram's height plus 1 px when that exceeds
        // the font's line spacing, e.g. 16 px for Store.
        const int tall = int(std::ceil(pictogramShape(*piece.pictogram).height)) + 1;
        lines.back().height = std::max(lines.back().height, tall);
      }
    }
  }
  return lines;
}

// Paints a paragraph from `top` and returns where the next one may start.
int paintParagraph(QPainter& p, const QString& paragraph, const QFont& font, int left, int top,
                   int width) {
  const QFontMetrics metrics(font);
  const std::vector<Word> words = splitWords(paragraph);
  const int space = metrics.horizontalAdvance(u' ');
  int y = top;
  p.setFont(font);
  for (const Line& line : wrapWords(words, metrics, width)) {
    // Text and pictograms share a middle line, half a capital's height above the baseline.
    const qreal middle = y + line.height / 2.0;
    // The baseline sits half a cap height below the middle, so capitals are centred on the same
    // line as the pictograms, which are centred on the rounded middle.
    const int baseline = int(std::lround(middle + metrics.capHeight() / 2.0));
    int x = left;
    for (const Word* word : line.words) {
      // The lead is added only between words, never at the start of a line.
      if (x > left) x += wordLead(*word);
      for (std::size_t i = 0; i < word->size(); ++i) {
        const Piece& piece = (*word)[i];
        if (i > 0) x += pieceGap((*word)[i - 1], piece);
        if (piece.pictogram) {
          const int w = pictogramWidth(*piece.pictogram);
          paintPictogram(p, *piece.pictogram, QPointF(x + w / 2.0, std::round(middle)));
        } else {
          p.setPen(kHelpInk);
          p.drawText(QPoint(x, baseline), piece.text);
        }
        x += pieceWidth(piece, metrics);
      }
      x += space;
    }
    y += line.height;
  }
  // The returned y already includes the paragraph gap, so paintHelp passes it straight on as the
  // next paragraph's top.
  return y + kParagraphGap;
}

QFont helpTextFont() {
  QFont font;
  // Lists fallback families in order, with a sans-serif style hint for when neither is installed.
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  // DejaVu's condensed face: a larger size for the same width.
  font.setStretch(QFont::SemiCondensed);
  font.setPixelSize(kHelpTextPixels);
  return font;
}

QFont helpTitleFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Serif, QFont::PreferAntialias);
  font.setPixelSize(kHelpTitlePixels);
  font.setBold(true);
  return font;
}

}  // namespace

QPixmap renderHelpPanel(int panel, const QString& language, qreal scale) {
  const QSize size = artSize(Art::Help1);
  // Every panel is painted at the Help1 art size on a transparent canvas from scaledCanvas; panel
  // and language pick the page through helpPage.
  QPixmap pixmap = scaledCanvas(size, scale, Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  paintHelp(p, QSizeF(size), helpPage(panel, language));
  return pixmap;
}

void paintHelp(QPainter& p, QSizeF size, const HelpPage& page) {
  paintParchment(p, size);
  // Text width is the sheet width minus the margin on both sides.
  const int width = int(size.width()) - 2 * kHelpMargin;
  p.save();
  p.setPen(kHelpInk);
  p.setFont(helpTitleFont());
  // The title baseline is at y 15 and the rule at 19.5, a half pixel so the 1 px line is crisp;
  // the paragraphs then start below it at kHelpTextTop.
  p.drawText(QPoint(kHelpMargin, 15), page.title);
  p.setPen(QPen(QColor(150, 100, 50), 1));
  p.drawLine(QPointF(kHelpMargin, 19.5), QPointF(size.width() - kHelpMargin, 19.5));
  const QFont font = helpTextFont();
  int y = kHelpTextTop;
  for (const QString& paragraph : page.paragraphs)
    y = paintParagraph(p, paragraph, font, kHelpMargin, y, width);
  p.restore();
}

// Lower-cases the code and returns it if it is one of the three known codes; any other code falls
// back to "ger".
QString helpLanguage(const QString& code) {
  const QString lower = code.toLower();
  for (const QString& known : {QStringLiteral("eng"), QStringLiteral("spa"), QStringLiteral("fre")})
    if (lower == known) return lower;
  return QStringLiteral("ger");
}

}  // namespace zondrel::app::artwork
