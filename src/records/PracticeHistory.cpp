#include "records/PracticeHistory.h"

#include <QFile>
#include <QFileInfo>

#include "text/TextFile.h"

namespace zondrel::records {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int kFields = 9;

std::optional<int> number(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

QString setAside(const QString& path, QString* problem) {
  const QString target =
      path + QStringLiteral(".broken-") +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  if (!QFile::rename(path, target)) {
    *problem += QStringLiteral("; it could not be moved aside and is left as it is");
    return {};
  }
  return target;
}

}  // namespace

bool PracticeRun::operator==(const PracticeRun& o) const {
  return when == o.when && lesson == o.lesson && tempoPercent == o.tempoPercent &&
         sectionFirst == o.sectionFirst && sectionLast == o.sectionLast &&
         counts.steps == o.counts.steps && counts.firstTry == o.counts.firstTry &&
         counts.wrongNotes == o.counts.wrongNotes &&
         counts.bellowsErrors == o.counts.bellowsErrors && counts.ms == o.counts.ms;
}

QString historyLine(const PracticeRun& run) {
  const QString section = run.sectionFirst > 0
                              ? QStringLiteral("%1-%2").arg(run.sectionFirst).arg(run.sectionLast)
                              : QStringLiteral("-");
  QStringList fields{run.when.toString(kTimeFormat),
                     QString::number(run.tempoPercent),
                     section,
                     QString::number(run.counts.steps),
                     QString::number(run.counts.firstTry),
                     QString::number(run.counts.wrongNotes),
                     QString::number(run.counts.bellowsErrors),
                     QString::number(run.counts.ms),
                     run.lesson};
  return fields.join(u'\t');
}

std::optional<PracticeRun> parseHistoryLine(const QString& line) {
  const QStringList f = line.split(u'\t');
  if (f.size() != kFields || f.at(8).isEmpty()) return std::nullopt;
  PracticeRun run;
  run.when = QDateTime::fromString(f.at(0), kTimeFormat);
  if (!run.when.isValid()) return std::nullopt;
  run.lesson = f.at(8);
  const auto tempo = number(f.at(1));
  const auto steps = number(f.at(3));
  const auto first = number(f.at(4));
  const auto wrong = number(f.at(5));
  const auto bellows = number(f.at(6));
  bool msOk = false;
  run.counts.ms = f.at(7).toLongLong(&msOk);
  if (!tempo || !steps || !first || !wrong || !bellows || !msOk || *first > *steps) {
    return std::nullopt;
  }
  if (f.at(2) != QStringLiteral("-")) {
    const QStringList rows = f.at(2).split(u'-');
    const auto a = rows.size() == 2 ? number(rows.at(0)) : std::nullopt;
    const auto b = rows.size() == 2 ? number(rows.at(1)) : std::nullopt;
    if (!a || !b || *a < 1 || *b < *a) return std::nullopt;
    run.sectionFirst = *a;
    run.sectionLast = *b;
  }
  run.tempoPercent = *tempo;
  run.counts.steps = *steps;
  run.counts.firstTry = *first;
  run.counts.wrongNotes = *wrong;
  run.counts.bellowsErrors = *bellows;
  return run;
}

HistoryLoad loadHistory(const QString& path) {
  HistoryLoad load;
  if (!QFileInfo::exists(path)) return load;
  QString error;
  const auto lines = text::readTextLines(path, &error);
  if (!lines) {
    load.problem = QStringLiteral("the practice history %1 cannot be read (%2)").arg(path, error);
  } else {
    for (qsizetype i = 0; i < lines->size(); ++i) {
      if (lines->at(i).isEmpty()) continue;
      auto run = parseHistoryLine(lines->at(i));
      if (!run) {
        load.problem =
            QStringLiteral("the practice history %1 is broken at line %2").arg(path).arg(i + 1);
        load.runs.clear();
        break;
      }
      load.runs.push_back(*run);
    }
  }
  if (!load.problem.isEmpty()) {
    load.setAside = setAside(path, &load.problem);
    if (!load.setAside.isEmpty())
      load.problem += QStringLiteral("; it was moved to ") + load.setAside;
  }
  return load;
}

bool appendRun(const QString& path, const PracticeRun& run, HistoryLoad* load) {
  *load = loadHistory(path);
  // A broken file that stays where it is would be overwritten: leave it alone.
  if (!load->problem.isEmpty() && load->setAside.isEmpty()) return false;
  load->runs.push_back(run);
  QStringList lines;
  for (const PracticeRun& r : load->runs) lines << historyLine(r);
  QString error;
  if (!text::writeTextLinesAtomic(path, lines, &error)) {
    load->problem +=
        (load->problem.isEmpty() ? QString() : QStringLiteral("; ")) +
        QStringLiteral("the practice history %1 cannot be written (%2)").arg(path, error);
    load->runs.pop_back();
    return false;
  }
  return true;
}

std::vector<PracticeRun> runsOf(const std::vector<PracticeRun>& runs, const QString& lesson) {
  std::vector<PracticeRun> out;
  for (const PracticeRun& r : runs) {
    if (r.lesson == lesson) out.push_back(r);
  }
  return out;
}

}  // namespace zondrel::records
