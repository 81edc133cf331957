#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "records/WaitMode.h"

namespace zondrel::records {

// The history of finished wait-mode runs, in the working folder.
inline const QString kHistoryFile = QStringLiteral("Data/practice_history.txt");

// One run: when, which record, at which tempo, over which rows (0, 0: all) and the counts.
struct PracticeRun {
  QDateTime when;
  QString lesson;
  int tempoPercent = 0;
  int sectionFirst = 0;  // rows counted from 1
  int sectionLast = 0;
  WaitCounts counts;
  Hands hands = Hands::Both;
  bool operator==(const PracticeRun& o) const;
};

// One line, fields separated by tabs, the record's name last:
// "2026-12-13 00:40:05	90	3-8	12	10	3	1	45210
// Lessons_G-Row-Scale.txt". A run of one hand has the hand ("right" or "left") before the
// record's name; a run of both hands has no such field, as every line had before.
QString historyLine(const PracticeRun& run);
std::optional<PracticeRun> parseHistoryLine(const QString& line);

struct HistoryLoad {
  std::vector<PracticeRun> runs;
  QString problem;   // empty when the file was read (or is not there yet)
  QString setAside;  // where a broken file was moved, empty when none was
};

// Which runs a load keeps: every run, or those of one record; at most the newest `newest`.
struct HistoryFilter {
  QString lesson;
  std::size_t newest = SIZE_MAX;
};

// The most recent runs of a record that its progress picture shows.
inline constexpr int kProgressRuns = 20;

// Reads the history line by line, so that its length is no limit and only the runs kept are held.
// A file that cannot be read or holds a line that is no run is renamed aside beside it
// (".broken-<time>") and reported; reading then starts from nothing.
HistoryLoad loadHistory(const QString& path, const HistoryFilter& keep = {});
// Adds a run at the end: the file is copied line by line with the run after it, and the copy
// renamed over it. A broken file is set aside first (see loadHistory), so the result may carry a
// problem even when the run was written. With keep, a run written leaves in the result the runs
// keep takes from the file as it now is, as loadHistory would give them, without reading it
// again; otherwise it holds no runs. Returns false when the run could not be written.
bool appendRun(const QString& path, const PracticeRun& run, HistoryLoad* load,
               const HistoryFilter* keep = nullptr);
// The runs of one record, oldest first.
std::vector<PracticeRun> runsOf(const std::vector<PracticeRun>& runs, const QString& lesson);

}  // namespace zondrel::records
