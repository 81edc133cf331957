#include "midi/JackServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zondrel::midi {

namespace {

// Whether something listens on the Unix socket at path. The connection is closed at once; the
// server takes it for a client that left before asking anything.
bool listening(const std::filesystem::path& path) {
  const std::string name = path.string();
  sockaddr_un address{};
  if (name.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  // A full backlog refuses a non-blocking connection with EAGAIN: the server is there, and busy.
  const bool answered = result == 0 || errno == EAGAIN || errno == EINPROGRESS;
  ::close(fd);
  return answered;
}

}  // namespace

bool jackServerRunning(const std::string& shmFolder) {
  const char* named = std::getenv("JACK_DEFAULT_SERVER");
  const std::string name = named && *named ? named : "default";
  const std::string uid = std::to_string(::getuid());
  const std::filesystem::path folder(shmFolder);
  // A server shared between users (JACK_PROMISCUOUS_SERVER) leaves out the user id.
  const std::string jack2Socket = std::getenv("JACK_PROMISCUOUS_SERVER")
                                      ? "jack_" + name + "_0"
                                      : "jack_" + name + "_" + uid + "_0";
  return listening(folder / jack2Socket) || listening(folder / ("jack-" + uid) / name / "jack_0");
}

}  // namespace zondrel::midi
