// Key event to sound at the sink, through the embedded synthesizer and a real sound server.
#pragma once

#include <QString>

namespace zondrel::bench {

class SoundServer;

void benchSoundAtSink(const QString& shippedRoot, const SoundServer& server);

}  // namespace zondrel::bench
