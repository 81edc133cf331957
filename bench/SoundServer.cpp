#include "SoundServer.h"

#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>

namespace zondrel::bench {

SoundServer::SoundServer() {
  const QString runtime = dir_.filePath(QStringLiteral("run"));
  const QString home = dir_.filePath(QStringLiteral("home"));
  QDir().mkpath(runtime);
  QDir().mkpath(home);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime);
  server_.setProcessEnvironment(env);
  // Gone with the bench, however it ends.
  server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  server_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.log")));
  const QString socket = runtime + QStringLiteral("/native");
  // Debug logging, for the underruns it reports.
  server_.start(
      QStringLiteral("pulseaudio"),
      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
       QStringLiteral("--disallow-exit"), QStringLiteral("--exit-idle-time=-1"),
       QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
       QStringLiteral("--log-level=debug"),
       QStringLiteral("--load=module-null-sink sink_name=out rate=48000 channels=2"),
       QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
  if (!server_.waitForStarted(5000)) return;
  qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
  for (int i = 0; i < 100 && !running_; ++i) {
    QThread::msleep(50);
    running_ = !pactl({QStringLiteral("info")}).isEmpty();
  }
}

SoundServer::~SoundServer() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(5000)) server_.kill();
  server_.waitForFinished(1000);
}

int SoundServer::underruns() const {
  QFile log(dir_.filePath(QStringLiteral("server.log")));
  if (!log.open(QIODevice::ReadOnly)) return -1;
  // "Underrun on 'NAME'" when a stream ran dry, "Implicit underrun of 'NAME'" when the sink
  // found it empty; each is a gap in what the sink plays.
  const QByteArray text = log.readAll();
  return static_cast<int>(text.count("Underrun on '") + text.count("Implicit underrun of '"));
}

QString SoundServer::pactl(const QStringList& arguments) const {
  QProcess process;
  process.start(QStringLiteral("pactl"), arguments);
  if (!process.waitForFinished(5000) || process.exitCode() != 0) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

}  // namespace zondrel::bench
