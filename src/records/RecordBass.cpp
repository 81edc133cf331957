#include "records/RecordBass.h"

#include "records/RecordFile.h"
#include "text/TextFile.h"

namespace zondrel::records {

namespace {

const QString kBassHeader = QStringLiteral("#BASS ");

// "+2" or "-11": a button and its direction.
std::optional<std::pair<bool, int>> pressOf(const QString& field, int maxButton) {
  if (field.size() < 2 || (field.at(0) != u'+' && field.at(0) != u'-')) return std::nullopt;
  bool ok = false;
  const int button = field.mid(1).toInt(&ok);
  if (!ok || button < 1 || button > maxButton) return std::nullopt;
  return std::pair{field.at(0) == u'+', button};
}

}  // namespace

RecordBassResult parseRecordBass(const QStringList& lines, int stepCount, int maxButton) {
  RecordBassResult r;
  const qsizetype end = lines.indexOf(kEndMarker);
  if (end < 0) return r;
  qsizetype i = end + 1;
  while (i < lines.size() && !lines.at(i).startsWith(kBassHeader)) ++i;
  if (i >= lines.size()) return r;

  RecordBass bass;
  bass.layoutFile = lines.at(i).mid(kBassHeader.size()).trimmed();
  const auto refuse = [&r](qsizetype line, const QString& why) {
    r.problem = QStringLiteral("line %1: %2").arg(line + 1).arg(why);
    return r;
  };
  if (!text::isPlainFileName(bass.layoutFile)) {
    return refuse(i, QStringLiteral("the bass layout %1 is not a file name in Notes/")
                         .arg(text::quoted(bass.layoutFile)));
  }
  for (++i; i < lines.size(); ++i) {
    const QString line = lines.at(i).trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u'#')) break;  // a later part of the file
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const int step = fields.at(0).toInt(&ok);
    if (!ok || step < 1 || step > stepCount) {
      return refuse(
          i,
          QStringLiteral("%1 names no step 1..%2").arg(text::quoted(fields.at(0))).arg(stepCount));
    }
    if (fields.size() < 2) return refuse(i, QStringLiteral("step %1 holds no bass").arg(step));
    BassStep s;
    for (qsizetype f = 1; f < fields.size(); ++f) {
      const auto press = pressOf(fields.at(f), maxButton);
      if (!press) {
        return refuse(i, QStringLiteral("%1 is not a bass button +1..+%2 or -1..-%2")
                             .arg(text::quoted(fields.at(f)))
                             .arg(maxButton));
      }
      if (f > 1 && press->first != s.push) {
        return refuse(i, QStringLiteral("step %1 mixes push and pull in the bass").arg(step));
      }
      s.push = press->first;
      s.buttons.push_back(press->second);
    }
    bass.steps[step - 1] = std::move(s);
  }
  r.bass = std::move(bass);
  return r;
}

QStringList recordBassLines(const RecordBass& bass) {
  if (bass.empty()) return {};
  QStringList lines{kBassHeader + bass.layoutFile};
  for (const auto& [index, step] : bass.steps) {
    QString line = QString::number(index + 1);
    for (const int b : step.buttons)
      line += QStringLiteral(" %1%2").arg(QChar(step.push ? u'+' : u'-')).arg(b);
    lines << line;
  }
  return lines;
}

}  // namespace zondrel::records
