#include "StartBench.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

#include "SoundServer.h"
#include "Table.h"
#include "WindowWatch.h"

namespace zondrel::bench {

namespace {

struct Program {
  QString path;
  QStringList arguments;
  QString cacheHome;
};

// Starts the program and waits for its window; the process is left running for the caller.
std::optional<double> startMs(WindowWatch& watch, const Program& program,
                              std::unique_ptr<QProcess>& process) {
  process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CACHE_HOME"), program.cacheHome);
  process->setProcessEnvironment(env);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  const auto t0 = Clock::now();
  process->start(program.path, program.arguments);
  if (!process->waitForStarted(5000)) return std::nullopt;
  const auto mapped = watch.waitMapped(process->processId(), 20000);
  if (!mapped) return std::nullopt;
  return msBetween(t0, *mapped);
}

void stop(std::unique_ptr<QProcess>& process) {
  process->terminate();
  if (!process->waitForFinished(5000)) process->kill();
  process->waitForFinished(1000);
  process.reset();
}

// Runs the program once to its window, then waits until it has settled: its playback stream
// open at the server when it has one, and two RSS readings alike. Returns the RSS in MB.
double settledRss(WindowWatch& watch, const Program& program, const SoundServer& server,
                  bool withStream) {
  std::unique_ptr<QProcess> process;
  if (!startMs(watch, program, process)) return 0;
  const qint64 pid = process->processId();
  for (int i = 0; withStream && i < 100; ++i) {
    if (server
            .pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
            .contains(QStringLiteral("protocol-native"))) {
      break;
    }
    QThread::msleep(100);
  }
  double rss = rssMb(pid);
  for (int i = 0; i < 20; ++i) {
    QThread::msleep(250);
    const double now = rssMb(pid);
    if (now - rss < 0.2) break;
    rss = now;
  }
  rss = rssMb(pid);
  stop(process);
  return rss;
}

}  // namespace

void benchStartAndMemory(const QString& binDir, const SoundServer& server) {
  WindowWatch watch;
  if (!watch.connected()) {
    row("start to window mapped", QStringLiteral("no X display"), "");
    return;
  }
  QTemporaryDir dir;
  const QString cache = dir.filePath(QStringLiteral("cache"));
  const QString work = dir.filePath(QStringLiteral("work"));
  const Program zondrel{
      binDir + QStringLiteral("/zondrel"), {QStringLiteral("--workdir"), work}, cache};
  const Program minimal{binDir + QStringLiteral("/zondrel-bench-minimal"), {}, cache};

  // The first start after installing: no per-user cache, no working folder yet.
  std::unique_ptr<QProcess> process;
  const std::optional<double> first = startMs(watch, zondrel, process);
  if (process) stop(process);

  std::vector<double> ours, theirs;
  for (int run = 0; run < 10; ++run) {
    if (const auto ms = startMs(watch, minimal, process)) theirs.push_back(*ms);
    stop(process);
    if (const auto ms = startMs(watch, zondrel, process)) ours.push_back(*ms);
    stop(process);
  }
  if (ours.empty() || theirs.empty()) {
    row("start to window mapped", QStringLiteral("a program did not show its window"), "");
    return;
  }
  const Stats z = stats(ours);
  const Stats m = stats(theirs);
  row("start to window mapped: minimal Qt window",
      QStringLiteral("median %1 ms, max %2 ms").arg(m.median, 0, 'f', 0).arg(m.max, 0, 'f', 0),
      "(reference)");
  row("start to window mapped: Zondrel",
      QStringLiteral("median %1 ms, max %2 ms").arg(z.median, 0, 'f', 0).arg(z.max, 0, 'f', 0), "");
  row("  ratio Zondrel / minimal (medians)",
      QStringLiteral("%1 x").arg(z.median / m.median, 0, 'f', 2), "<= 1.5 x");
  row("  first start (empty cache, new work folder)",
      first ? QStringLiteral("%1 ms = %2 x the median start")
                  .arg(*first, 0, 'f', 0)
                  .arg(*first / z.median, 0, 'f', 2)
            : QStringLiteral("no window"),
      "(may be slower)");
  note(QStringLiteral("10 runs each, alternating, from exec to MapNotify of the top-level window"));

  const double full = settledRss(watch, zondrel, server, true);
  const Program withoutSynth{zondrel.path,
                             {QStringLiteral("--workdir"), work, QStringLiteral("--midi-out"),
                              QStringLiteral("file:") + dir.filePath(QStringLiteral("out.mid"))},
                             cache};
  const double bare = settledRss(watch, withoutSynth, server, false);
  const double reference = settledRss(watch, minimal, server, false);
  row("RSS, SoundFont loaded, stream at the server", QStringLiteral("%1 MB").arg(full, 0, 'f', 1),
      "<= 70 MB");
  row("  the same, MIDI to a file (no synthesizer)", QStringLiteral("%1 MB").arg(bare, 0, 'f', 1),
      "");
  row("  synthesizer, SoundFont and stream", QStringLiteral("%1 MB").arg(full - bare, 0, 'f', 1),
      "");
  row("  minimal Qt window", QStringLiteral("%1 MB").arg(reference, 0, 'f', 1), "(reference)");
}

}  // namespace zondrel::bench
