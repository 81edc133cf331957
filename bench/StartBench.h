// Whole-program figures: start to window mapped beside a minimal Qt program, and memory.
#pragma once

#include <QString>

namespace zondrel::bench {

class SoundServer;

// Both programs are in binDir; a sound server must be running for the synthesizer's stream.
void benchStartAndMemory(const QString& binDir, const SoundServer& server);

}  // namespace zondrel::bench
