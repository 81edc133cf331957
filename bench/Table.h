// The bench's table and the small statistics behind its rows.
#pragma once

#include <QString>
#include <chrono>
#include <vector>

namespace zondrel::bench {

using Clock = std::chrono::steady_clock;

struct Stats {
  double median, p99, max;
};

Stats stats(std::vector<double> v);
// "median M, p99 P, max X ms", two decimals each.
QString spread(const Stats& s);
double msSince(Clock::time_point t);
double msBetween(Clock::time_point from, Clock::time_point to);
void row(const char* what, const QString& figure, const char* target);
void note(const QString& text);
// Resident set size of a process in MB, 0 when it cannot be read.
double rssMb(qint64 pid);

}  // namespace zondrel::bench
