#include "records/PracticeHistory.h"

#include <QFile>
#include <QFileInfo>
#include <deque>
#include <functional>

#include "text/TextFile.h"

namespace zondrel::records {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int kFields = 9;

QString handName(Hands hands) {
  return hands == Hands::Right ? QStringLiteral("right") : QStringLiteral("left");
}

std::optional<Hands> handOf(const QString& field) {
  if (field == QLatin1String("right")) return Hands::Right;
  if (field == QLatin1String("left")) return Hands::Left;
  return std::nullopt;
}
// A time, seven numbers and a file name fit many times over.
constexpr qsizetype kMaxLineBytes = 4096;
// Lines copied by one write.
constexpr qsizetype kCopyBatch = 1024;

std::optional<int> number(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

// "yyyy-MM-dd HH:mm:ss", read by hand: a long history has many of them.
QDateTime parseTime(const QString& text) {
  if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' ||
      text.at(13) != u':' || text.at(16) != u':') {
    return {};
  }
  const auto field = [&text](qsizetype at, qsizetype length) {
    int value = 0;
    for (qsizetype i = at; i < at + length; ++i) {
      const char16_t c = text.at(i).unicode();
      if (c < u'0' || c > u'9') return -1;
      value = value * 10 + (c - u'0');
    }
    return value;
  };
  const int year = field(0, 4);
  // QDate counts years before the common era as negative, and has no year 0.
  if (year < 1) return {};
  const QDate date(year, field(5, 2), field(8, 2));
  const QTime time(field(11, 2), field(14, 2), field(17, 2));
  return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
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
         counts.bellowsErrors == o.counts.bellowsErrors && counts.ms == o.counts.ms &&
         hands == o.hands;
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
                     QString::number(run.counts.ms)};
  if (run.hands != Hands::Both) fields << handName(run.hands);
  fields << run.lesson;
  return fields.join(u'\t');
}

std::optional<PracticeRun> parseHistoryLine(const QString& line) {
  QStringList f = line.split(u'\t');
  PracticeRun run;
  if (f.size() == kFields + 1) {
    const std::optional<Hands> hands = handOf(f.at(8));
    if (!hands || *hands == Hands::Both) return std::nullopt;
    run.hands = *hands;
    f.removeAt(8);
  }
  if (f.size() != kFields || f.at(8).isEmpty()) return std::nullopt;
  run.when = parseTime(f.at(0));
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

namespace {

// Hands every run of the file to take, with its line as written, and returns the problem: empty
// when every line is a run (blank lines are passed over).
QString readRuns(const QString& path,
                 const std::function<void(const QString&, const PracticeRun&)>& take) {
  text::LineReader reader(kMaxLineBytes);
  if (reader.open(path)) {
    while (const auto line = reader.next()) {
      if (line->isEmpty()) continue;
      const auto run = parseHistoryLine(*line);
      if (!run) {
        return QStringLiteral("the practice history %1 is broken at line %2")
            .arg(path)
            .arg(reader.lineNumber());
      }
      take(*line, *run);
    }
  }
  if (reader.error().isEmpty()) return {};
  return QStringLiteral("the practice history %1 cannot be read (%2)").arg(path, reader.error());
}

void setBrokenAside(const QString& path, HistoryLoad& load) {
  load.setAside = setAside(path, &load.problem);
  if (!load.setAside.isEmpty())
    load.problem += QStringLiteral("; it was moved to ") + load.setAside;
}

// The runs a filter keeps, oldest first, as they are offered.
class Kept {
 public:
  explicit Kept(const HistoryFilter& filter) : filter_(filter) {}
  void offer(const PracticeRun& run) {
    if (!filter_.lesson.isEmpty() && run.lesson != filter_.lesson) return;
    runs_.push_back(run);
    if (runs_.size() > filter_.newest) runs_.pop_front();
  }
  std::vector<PracticeRun> runs() const { return {runs_.begin(), runs_.end()}; }

 private:
  const HistoryFilter& filter_;
  std::deque<PracticeRun> runs_;
};

// Writes the history anew: the runs of the file there when copyOld is set, then run, each also
// offered to kept when there is one. Fails with broken set when the old file holds a line that
// is no run, else with error set.
bool rewrite(const QString& path, bool copyOld, const PracticeRun& run, Kept* kept, QString* broken,
             QString* error) {
  text::AtomicFile out(path);
  if (!out.open()) {
    *error = out.error();
    return false;
  }
  if (copyOld) {
    QStringList batch;
    *broken = readRuns(path, [&](const QString& line, const PracticeRun& old) {
      if (kept) kept->offer(old);
      batch << line;
      if (batch.size() < kCopyBatch) return;
      out.writeLines(batch);
      batch.clear();
    });
    if (!broken->isEmpty()) return false;
    out.writeLines(batch);
  }
  const QString line = historyLine(run);
  if (!out.writeLines({line}) || !out.commit()) {
    *error = out.error();
    return false;
  }
  // As a later read gives it: the line holds whole seconds.
  if (kept) kept->offer(parseHistoryLine(line).value_or(run));
  return true;
}

}  // namespace

HistoryLoad loadHistory(const QString& path, const HistoryFilter& keep) {
  HistoryLoad load;
  if (!QFileInfo::exists(path)) return load;
  Kept kept(keep);
  load.problem =
      readRuns(path, [&kept](const QString&, const PracticeRun& run) { kept.offer(run); });
  if (!load.problem.isEmpty()) {
    setBrokenAside(path, load);
    return load;
  }
  load.runs = kept.runs();
  return load;
}

bool appendRun(const QString& path, const PracticeRun& run, HistoryLoad* load,
               const HistoryFilter* keep) {
  *load = {};
  QString error;
  const auto write = [&](bool copyOld, QString* broken) {
    std::optional<Kept> kept;
    if (keep) kept.emplace(*keep);
    if (!rewrite(path, copyOld, run, kept ? &*kept : nullptr, broken, &error)) return false;
    if (kept) load->runs = kept->runs();
    return true;
  };
  if (write(QFileInfo::exists(path), &load->problem)) return true;
  if (!load->problem.isEmpty()) {
    setBrokenAside(path, *load);
    // A broken file that stays where it is would be overwritten: leave it alone.
    if (load->setAside.isEmpty()) return false;
    QString none;
    if (write(false, &none)) return true;
  }
  load->problem +=
      (load->problem.isEmpty() ? QString() : QStringLiteral("; ")) +
      QStringLiteral("the practice history %1 cannot be written (%2)").arg(path, error);
  return false;
}

std::vector<PracticeRun> runsOf(const std::vector<PracticeRun>& runs, const QString& lesson) {
  std::vector<PracticeRun> out;
  for (const PracticeRun& r : runs) {
    if (r.lesson == lesson) out.push_back(r);
  }
  return out;
}

}  // namespace zondrel::records
