#include "midi/JackServer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zondrel::midi {

bool jackServerRunning(const std::string& shmFolder) {
  const char* named = std::getenv("JACK_DEFAULT_SERVER");
  const std::string name = named && *named ? named : "default";
  const std::string uid = std::to_string(::getuid());
  const std::filesystem::path folder(shmFolder);
  // A server shared between users (JACK_PROMISCUOUS_SERVER) leaves out the user id.
  const std::string jack2Socket = std::getenv("JACK_PROMISCUOUS_SERVER")
                                      ? "jack_" + name + "_0"
                                      : "jack_" + name + "_" + uid + "_0";
  std::error_code error;
  return std::filesystem::exists(folder / jack2Socket, error) ||
         std::filesystem::exists(folder / ("jack-" + uid) / name, error);
}

}  // namespace zondrel::midi
