#pragma once

#include <string>

namespace zondrel::midi {

// Whether a JACK server runs for this user, judged by the socket it leaves in the shared-memory
// folder, so that nothing connects to a server that is not there (libjack prints its failed
// attempts on the terminal). JACK 2 makes jack_NAME_UID_0 (jack_NAME_0 for a server shared
// between users), JACK 1 the folder jack-UID/NAME; NAME is $JACK_DEFAULT_SERVER or "default".
bool jackServerRunning(const std::string& shmFolder = "/dev/shm");

}  // namespace zondrel::midi
