#include "StartBench.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

#include "SoundServer.h"
#include "Table.h"
#include "WindowWatch.h"
#include "text/TextFile.h"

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

// Waits until two RSS readings of the process are alike; returns the last, in MB.
double settle(qint64 pid) {
  double rss = rssMb(pid);
  for (int i = 0; i < 20; ++i) {
    QThread::msleep(250);
    const double now = rssMb(pid);
    if (now - rss < 0.2) break;
    rss = now;
  }
  return rssMb(pid);
}

// Two clicks on the first accordion button: the first sounds its note, the second clears the
// marked button and resets the output.
bool clickAndReset(qint64 pid) {
  QProcess find;
  find.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(pid)});
  if (!find.waitForFinished(5000)) return false;
  const QString window = QString::fromLatin1(find.readAllStandardOutput()).section(u'\n', 0, 0);
  if (window.isEmpty()) return false;
  for (int click = 0; click < 2; ++click) {
    if (QProcess::execute(
            QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("484"),
             QStringLiteral("48"), QStringLiteral("click"), QStringLiteral("1")}) != 0) {
      return false;
    }
    QThread::msleep(300);
  }
  return true;
}

void turnSplashOff(const QString& work) {
  QFile file(work + QStringLiteral("/Data/zondrel.ini"));
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray text = file.readAll();
  file.close();
  text.replace("SPLASH:\r\nTRUE\r\n", "SPLASH:\r\nFALSE\r\n");
  text::writeFileAtomic(file.fileName(), text);
}

struct Rss {
  double settled = 0;
  // After a click and a reset; 0 when not asked for or the clicks failed.
  double afterReset = 0;
};

// Runs the program once to its window, then waits until it has settled: its playback stream
// open at the server when it has one, and two RSS readings alike. With `reset`, measures again
// after a click and a reset of the output.
Rss settledRss(WindowWatch& watch, const Program& program, const SoundServer& server,
               bool withStream, bool reset = false) {
  std::unique_ptr<QProcess> process;
  if (!startMs(watch, program, process)) return {};
  const qint64 pid = process->processId();
  for (int i = 0; withStream && i < 100; ++i) {
    if (server
            .pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
            .contains(QStringLiteral("protocol-native"))) {
      break;
    }
    QThread::msleep(100);
  }
  Rss rss;
  rss.settled = settle(pid);
  if (reset && clickAndReset(pid)) rss.afterReset = settle(pid);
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
      QStringLiteral("%1 x").arg(z.median / m.median, 0, 'f', 2), "<= 1.3 x");
  row("  first start (empty cache, new work folder)",
      first ? QStringLiteral("%1 ms = %2 x the median start")
                  .arg(*first, 0, 'f', 0)
                  .arg(*first / z.median, 0, 'f', 2)
            : QStringLiteral("no window"),
      "(may be slower)");
  note(QStringLiteral("10 runs each, alternating, from exec to MapNotify of the top-level window"));

  // The splash screen would take the clicks of the reset; the first start made the settings file.
  turnSplashOff(work);
  const Rss full = settledRss(watch, zondrel, server, true, true);
  const Program withoutSynth{zondrel.path,
                             {QStringLiteral("--workdir"), work, QStringLiteral("--midi-out"),
                              QStringLiteral("file:") + dir.filePath(QStringLiteral("out.mid"))},
                             cache};
  const double bare = settledRss(watch, withoutSynth, server, false).settled;
  const double reference = settledRss(watch, minimal, server, false).settled;
  row("RSS, SoundFont loaded, stream at the server",
      QStringLiteral("%1 MB").arg(full.settled, 0, 'f', 1), "<= 70 MB");
  row("  the same after a click and a reset",
      full.afterReset > 0 ? QStringLiteral("%1 MB").arg(full.afterReset, 0, 'f', 1)
                          : QStringLiteral("the clicks failed"),
      "<= 70 MB");
  row("  the same, MIDI to a file (no synthesizer)", QStringLiteral("%1 MB").arg(bare, 0, 'f', 1),
      "");
  row("  synthesizer, SoundFont and stream",
      QStringLiteral("%1 MB").arg(full.settled - bare, 0, 'f', 1), "");
  row("  minimal Qt window", QStringLiteral("%1 MB").arg(reference, 0, 'f', 1), "(reference)");
}

}  // namespace zondrel::bench
