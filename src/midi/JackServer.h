#pragma once

#include <string>

namespace zondrel::midi {

// Whether a JACK server runs for this user, judged by the socket it listens on in the
// shared-memory folder, so that nothing connects to a server that is not there (libjack prints
// its failed attempts on the terminal, and its client crashes without a server). JACK 2 makes
// jack_NAME_UID_0 (jack_NAME_0 for a server shared between users), JACK 1 jack-UID/NAME/jack_0;
// NAME is $JACK_DEFAULT_SERVER or "default". A server that was killed leaves its socket file
// behind: only a socket that takes a connection counts.
bool jackServerRunning(const std::string& shmFolder = "/dev/shm");

}  // namespace zondrel::midi
