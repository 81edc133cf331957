#include "TablatureBench.h"

#include <QImage>
#include <QPainter>

#include "Table.h"
#include "app/tablature/TablatureCommand.h"
#include "app/tablature/TablaturePainter.h"
#include "records/Tablature.h"

namespace zondrel::bench {

namespace {

// Chords of one to four voices on both bellows sides, with pauses and instrument changes.
std::vector<records::Step> longRecord() {
  std::vector<records::Step> steps;
  for (int i = 0; i < 500; ++i) {
    if (i % 10 == 9) {
      steps.push_back(records::Step::pauseRing());
    } else if (i % 25 == 24) {
      steps.push_back(records::Step::pauseMute());
    } else if (i % 100 == 50) {
      steps.push_back(records::Step::instrumentChange(22, QStringLiteral("Accordion")));
    } else {
      QString buttons;
      QString notes;
      for (int v = 0; v <= i % 4; ++v) {
        buttons += QStringLiteral("%1/").arg((i * 7 + v * 3) % 68, 2, 10, QChar(u'0'));
        notes += QStringLiteral("C /");
      }
      steps.push_back(records::Step::fromColumns({buttons, notes}));
    }
  }
  return steps;
}

template <typename F>
Stats timed(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    f();
    times.push_back(msSince(t0));
  }
  return stats(times);
}

}  // namespace

void benchTablature() {
  app::tablature::TabDocument doc;
  doc.name = QStringLiteral("Long");
  doc.tuning = QStringLiteral("G-C-F");
  doc.comment = QStringLiteral("bench");
  doc.steps = longRecord();
  doc.captions = app::tablature::rowCaptionsOf(doc.tuning);
  const app::tablature::TabTexts texts;
  // As wide as the window's view; the image is as tall as the whole tablature.
  constexpr double kWidth = 620;
  const auto probe = records::layoutTablature(doc.steps, doc.captions, doc.style, kWidth);
  QImage image(static_cast<int>(kWidth * 4 / 3) + 1, static_cast<int>(probe.height * 4 / 3) + 1,
               QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(3780);  // 96 dots per inch
  image.setDotsPerMeterY(3780);

  const Stats layout =
      timed(20, [&] { records::layoutTablature(doc.steps, doc.captions, doc.style, kWidth); });
  const Stats drawn = timed(20, [&] {
    const auto l = records::layoutTablature(doc.steps, doc.captions, doc.style, kWidth);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(4.0 / 3, 4.0 / 3);
    app::tablature::paintTablature(p, l, texts, 10);
  });
  row("tablature of 500 steps: layout", spread(layout), "(part of the next)");
  row("tablature of 500 steps: layout + draw", spread(drawn), "< 50 ms");
  const Stats pdf = timed(5, [&] { app::tablature::tablaturePdf(doc, texts, QPageSize::A4); });
  row("tablature of 500 steps: PDF export (A4)", spread(pdf), "< 1000 ms");
  const Stats svg = timed(5, [&] { app::tablature::tablatureSvg(doc, texts, QPageSize::A4); });
  row("tablature of 500 steps: SVG export", spread(svg), "< 1000 ms");
}

}  // namespace zondrel::bench
