// A PulseAudio server of the bench's own with one null sink "out", in a private runtime folder;
// its socket is exported as PULSE_SERVER so that the synthesizer and the recorder reach it.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zondrel::bench {

class SoundServer {
 public:
  SoundServer();
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool running() const { return running_; }
  // Underruns the server has logged for its playback streams so far, -1 without its log.
  int underruns() const;
  // "pactl" with the given arguments, its standard output.
  QString pactl(const QStringList& arguments) const;

 private:
  QTemporaryDir dir_;
  QProcess server_;
  bool running_ = false;
};

}  // namespace zondrel::bench
