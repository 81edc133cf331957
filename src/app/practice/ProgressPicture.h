#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "records/PracticeHistory.h"

namespace zondrel::app::practice {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

struct ProgressTexts {
  QString title;     // the record's name
  QString firstTry;  // legend of the right-at-the-first-try line
  QString tempo;     // legend of the tempo line
  QString none;      // shown without runs
};

// The progress over the runs of one record: the percentage right at the first try and the
// tempo of each run, oldest left, on one scale of 0..100 %.
QImage drawProgress(const std::vector<PracticeRun>& runs, QSize size, const ProgressTexts& texts);

}  // namespace zondrel::app::practice
