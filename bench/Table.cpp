#include "Table.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

namespace zondrel::bench {

Stats stats(std::vector<double> v) {
  if (v.empty()) return {0, 0, 0};
  std::sort(v.begin(), v.end());
  const auto at = [&](double q) {
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
  };
  return {at(0.5), at(0.99), v.back()};
}

double msSince(Clock::time_point t) {
  return msBetween(t, Clock::now());
}

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void row(const char* what, const QString& figure, const char* target) {
  std::printf("| %-44s | %-34s | %-22s |\n", what, qPrintable(figure), target);
  std::fflush(stdout);
}

void note(const QString& text) {
  std::printf("  (%s)\n", qPrintable(text));
  std::fflush(stdout);
}

double rssMb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

QString spread(const Stats& s) {
  return QStringLiteral("median %1, p99 %2, max %3 ms")
      .arg(s.median, 0, 'f', 2)
      .arg(s.p99, 0, 'f', 2)
      .arg(s.max, 0, 'f', 2);
}

}  // namespace zondrel::bench
