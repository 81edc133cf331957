/*
 * The settings file is read as key lines each followed by a value line. The instrument-list key is
 * followed instead by 128 name lines. Parsing collects the known values and lists problems,
 * flagging a file that ends early. saveSetting rewrites the value after every line holding a key.
 * restoreSettingsFile starts again from the shipped file, puts the kept values into it, and copies
 * the old file to ".bak" first.
 */
#include "app/core/Settings.h"

#include <QFile>
#include <cmath>

#include "app/core/NumericValue.h"
#include "app/core/TextFile.h"

namespace zondrel::app {

namespace {

int roundToInt(double v) {
  // lround rounds halves away from zero, so 2.5 gives 3.
  return static_cast<int>(std::lround(v));
}

// The value line after a key, or a problem when the file ends right after the key.
std::optional<QString> valueAfter(const QStringList& lines, qsizetype& i, const QString& key,
                                  SettingsReadResult& r) {
  if (i >= lines.size()) {
    r.endsEarly = true;
    r.problems << QStringLiteral("the file ends right after \"%1\"").arg(key);
    return std::nullopt;
  }
  // This returns the value and moves i past it.
  return lines.at(i++);
}

}  // namespace

SettingsReadResult parseSettingsLines(const QStringList& lines) {
  namespace k = settings_keys;
  SettingsReadResult r;
  r.opened = true;
  SettingsValues& v = r.values;
  qsizetype i = 0;
  while (i < lines.size()) {
    // A line that is no known key is skipped alone, so an unknown key's value line is next tried
    // as a key.
    const QString key = lines.at(i++);
    if (key == k::kLanguage) {
      if (auto value = valueAfter(lines, i, key, r)) v.languageFile = *value;
    } else if (key == k::kSplash) {
      if (auto value = valueAfter(lines, i, key, r)) v.splashSetting = *value;
    } else if (key == k::kHelpEdit) {
      if (auto value = valueAfter(lines, i, key, r)) v.helpEditSetting = *value;
    } else if (key == k::kStoreInstrument) {
      if (auto value = valueAfter(lines, i, key, r)) {
        const int n = roundToInt(numericValue(*value));
        // 0 means no fixed instrument and is taken silently. Other values outside 1..128 are
        // reported and stored as 0; for example, 130 gives 0.
        if (n != 0 && (n < 1 || n > kInstrumentCount)) {
          r.problems << QStringLiteral("the fixed instrument %1 is not 1..128, not fixed").arg(n);
        }
        v.storedInstrument = (n >= 1 && n <= kInstrumentCount) ? n : 0;
      }
    } else if (key == k::kPollInterval) {
      if (auto value = valueAfter(lines, i, key, r)) {
        const int ms = roundToInt(numericValue(*value));
        // A value that rounds below 1, such as 0.4, is reported and leaves pollInterval unset.
        if (ms >= 1) {
          v.pollInterval = ms;
        } else {
          r.problems << QStringLiteral("the poll interval %1 is not a number of milliseconds")
                            .arg(quoted(*value));
        }
      }
    } else if (key == k::kInstrumentList) {
      std::array<QString, kInstrumentCount> names;
      int read = 0;
      for (; read < kInstrumentCount && i < lines.size(); ++read) {
        // Each name is taken from the fourth character on, at most kInstrumentNameLength
        // characters.
        names[read] = lines.at(i++).mid(3, kInstrumentNameLength);
      }
      if (read < kInstrumentCount) {
        r.endsEarly = true;
        r.problems << QStringLiteral("the instrument list ends after %1 of 128 names").arg(read);
      }
      // A short list is still stored, with the missing names empty.
      v.instrumentNames = names;
    }
  }
  return r;
}

SettingsReadResult readSettings(const QString& path) {
  QString error;
  const auto lines = readTextLines(path, &error);
  // When the file cannot be read, opened stays false and the only problem is the read error.
  if (!lines) {
    SettingsReadResult r;
    r.problems << error;
    return r;
  }
  return parseSettingsLines(*lines);
}

QStringList replaceSettingValue(QStringList lines, const QString& key, const QString& value) {
  // A key on the last line has no value line and is left alone; every other occurrence of the key
  // is replaced.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines.at(i) == key) lines[i + 1] = value;
  }
  return lines;
}

bool saveSetting(const QString& path, const QString& key, const QString& value, QString* error) {
  const auto lines = readTextLines(path, error);
  if (!lines) return false;
  return writeTextLinesAtomic(path, replaceSettingValue(*lines, key, value), error);
}

bool restoreSettingsFile(const QString& path, const QString& shippedPath,
                         const SettingsValues& keep, QString* error) {
  namespace k = settings_keys;
  auto lines = readTextLines(shippedPath, error);
  if (!lines) return false;
  if (keep.languageFile) *lines = replaceSettingValue(*lines, k::kLanguage, *keep.languageFile);
  if (keep.splashSetting) *lines = replaceSettingValue(*lines, k::kSplash, *keep.splashSetting);
  if (keep.helpEditSetting) {
    *lines = replaceSettingValue(*lines, k::kHelpEdit, *keep.helpEditSetting);
  }
  if (keep.storedInstrument) {
    const int n = *keep.storedInstrument;
    *lines = replaceSettingValue(*lines, k::kStoreInstrument,
                                 n == 0 ? QStringLiteral("FALSE") : QString::number(n));
  }
  if (keep.pollInterval) {
    *lines = replaceSettingValue(*lines, k::kPollInterval, QString::number(*keep.pollInterval));
  }
  if (QFile::exists(path)) {
    const QString backup = path + QStringLiteral(".bak");
    // Any older backup is removed first, because QFile::copy does not overwrite.
    QFile::remove(backup);
    QFile::copy(path, backup);
  }
  // The shipped lines, with the kept values in them, replace the file.
  return writeTextLinesAtomic(path, *lines, error);
}

}  // namespace zondrel::app
