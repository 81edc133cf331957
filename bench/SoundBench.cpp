#include "SoundBench.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "MonitorRecorder.h"
#include "SoundServer.h"
#include "Table.h"
#include "app/Form1.h"
#include "core/Core.h"
#include "core/WorkFolder.h"
#include "midi/DeviceFactory.h"
#include "midi/FluidSynthDevice.h"
#include "midi/MidiSystem.h"

namespace zondrel::bench {

namespace {

void waitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void sendKey(QWidget& target, QEvent::Type type, int key) {
  QKeyEvent event(type, key, Qt::NoModifier, QString());
  QCoreApplication::sendEvent(&target, &event);
}

// The server's view of the synthesizer's stream: its buffer and sink latency.
QString streamLatency(const SoundServer& server) {
  const QString list = server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
  QStringList parts;
  static const QRegularExpression line(QStringLiteral("(Buffer|Sink) Latency: ([0-9.]+) usec"));
  for (auto m = line.globalMatch(list); m.hasNext();) {
    const auto match = m.next();
    parts << QStringLiteral("%1 %2 ms")
                 .arg(match.captured(1).toLower())
                 .arg(match.captured(2).toDouble() / 1000, 0, 'f', 1);
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

void benchSoundAtSink(const QString& shippedRoot, const SoundServer& server) {
  QTemporaryDir dir;
  core::WorkFolder work(dir.path(), shippedRoot);
  work.seed();
  midi::OutputSelection output = midi::createOutput({});
  auto* synth = dynamic_cast<midi::FluidSynthDevice*>(output.device.get());
  if (!synth || synth->engine().audioDriver() != "pulseaudio") {
    row("key event -> sound at the sink", QStringLiteral("no synthesizer on PulseAudio"), "");
    return;
  }
  const midi::FluidSynthEngine::AudioBuffering buffering = synth->engine().audioBuffering();

  midi::MidiSystem system(std::move(output.device));
  core::Core program(work, system);
  app::Form1 form(program);
  form.state().splashSetting = QStringLiteral("FALSE");
  form.show();
  form.ui().VRMode->click();
  waitMs(600);
  MonitorRecorder recorder;
  if (!recorder.recording()) {
    row("key event -> sound at the sink", QStringLiteral("the monitor cannot be recorded"), "");
    return;
  }

  const int underrunsBefore = server.underruns();
  const auto playing = Clock::now();
  std::vector<double> latencies;
  QString latency;
  const int keys[] = {Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_F};
  for (int i = 0; i < 60; ++i) {
    for (int wait = 0; wait < 300 && recorder.quietMs() < 100; ++wait) waitMs(10);
    waitMs(13 + (i * 7) % 17);
    recorder.arm();
    const auto t0 = Clock::now();
    sendKey(form, QEvent::KeyPress, keys[i % 4]);
    while (!recorder.firstLoudSinceArmed() && msSince(t0) < 500) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (const auto heard = recorder.firstLoudSinceArmed())
      latencies.push_back(msBetween(t0, *heard));
    waitMs(200);
    if (i == 30) latency = streamLatency(server);
    sendKey(form, QEvent::KeyRelease, keys[i % 4]);
  }
  const double seconds = msSince(playing) / 1000;
  const int underruns = server.underruns() - underrunsBefore;

  const Stats s = stats(latencies);
  row("key event -> first sample > -40 dBFS at sink", spread(s), "<= 12 ms median");
  note(QStringLiteral("%1 of 60 keys heard, through the sink's monitor in 1 ms fragments")
           .arg(latencies.size()));
  const double rate = buffering.sampleRate;
  row("  synth output: rendered / held at the server",
      QStringLiteral("%1 / %2 frames at %3 Hz = %4 / %5 ms")
          .arg(buffering.renderFrames)
          .arg(buffering.bufferFrames)
          .arg(rate, 0, 'f', 0)
          .arg(1000.0 * buffering.renderFrames / rate, 0, 'f', 1)
          .arg(1000.0 * buffering.bufferFrames / rate, 0, 'f', 1),
      "");
  row("  the server on the synth's stream", latency.isEmpty() ? QStringLiteral("?") : latency, "");
  row("  underruns while playing",
      underruns < 0 ? QStringLiteral("server log unreadable")
                    : QStringLiteral("%1 in %2 s = %3 per minute")
                          .arg(underruns)
                          .arg(seconds, 0, 'f', 0)
                          .arg(underruns * 60 / seconds, 0, 'f', 1),
      "0");
}

}  // namespace zondrel::bench
