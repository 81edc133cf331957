#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CaptureStderr.h"
#include "midi/FluidSynthEngine.h"
#include "midi/JackServer.h"
#include "midi/MidiInput.h"

namespace zondrel::midi {
namespace {

// Makes a Unix socket at path; it takes connections while the returned descriptor is open, and
// once it is closed the file stays behind, as a killed server's does.
int listenAt(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  EXPECT_LT(name.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << name;
  EXPECT_EQ(::listen(fd, 4), 0);
  return fd;
}

TEST(JackServerTest, IsFoundByTheSocketItsServerListensOn) {
  const std::string uid = std::to_string(::getuid());
  enum class Made { Nothing, Listening, Stale, File };
  const struct {
    std::string path;  // relative to the shared-memory folder
    Made made;
    const char* serverName;
    bool running;
    bool shared = false;
  } cases[] = {
      {"", Made::Nothing, nullptr, false},
      {"jack_default_" + uid + "_0", Made::Listening, nullptr, true},
      {"jack-" + uid + "/default/jack_0", Made::Listening, nullptr, true},
      {"jack_default_" + uid + "_0", Made::Listening, "studio", false},
      {"jack_studio_" + uid + "_0", Made::Listening, "studio", true},
      {"jack_default_" + std::to_string(::getuid() + 1) + "_0", Made::Listening, nullptr, false},
      {"jack_default_0", Made::Listening, nullptr, true, true},
      // What a server killed with SIGKILL leaves: a socket nothing listens on.
      {"jack_default_" + uid + "_0", Made::Stale, nullptr, false},
      {"jack-" + uid + "/default/jack_0", Made::Stale, nullptr, false},
      {"jack_default_" + uid + "_0", Made::File, nullptr, false},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const std::filesystem::path shm = dir.path().toStdString();
    int fd = -1;
    if (c.made != Made::Nothing) {
      std::filesystem::create_directories((shm / c.path).parent_path());
      if (c.made == Made::File) {
        std::ofstream(shm / c.path).put('\0');
      } else {
        fd = listenAt(shm / c.path);
        if (c.made == Made::Stale) ::close(fd);
      }
    }
    if (c.serverName) setenv("JACK_DEFAULT_SERVER", c.serverName, 1);
    if (c.shared) setenv("JACK_PROMISCUOUS_SERVER", "", 1);
    EXPECT_EQ(jackServerRunning(shm.string()), c.running) << c.path << " " << int(c.made);
    unsetenv("JACK_DEFAULT_SERVER");
    unsetenv("JACK_PROMISCUOUS_SERVER");
    if (c.made == Made::Listening) ::close(fd);
  }
}

// Starts jackd with the dummy backend as server name, silent; -1 when there is no jackd.
pid_t startJackd(const std::string& name) {
  const char* argv[] = {"jackd", "--no-realtime", "-n",   name.c_str(), "-d", "dummy",
                        "-p",    "256",           nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t server = -1;
  const int spawned =
      posix_spawnp(&server, "jackd", &quiet, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  return spawned == 0 ? server : -1;
}

bool waitUntilRunning() {
  for (int i = 0; i < 100; ++i) {
    if (jackServerRunning()) return true;
    ::usleep(50'000);
  }
  return false;
}

// A real server, killed with SIGKILL: its socket file stays, yet it no longer counts as running,
// and looking for an input afterwards neither crashes nor hangs.
TEST(JackServerTest, AServerKilledWithSigkillIsNoLongerRunning) {
  const std::string name = "zondrel-unit-" + std::to_string(::getpid());
  const std::string socket = "/dev/shm/jack_" + name + "_" + std::to_string(::getuid()) + "_0";
  setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  unsetenv("JACK_PROMISCUOUS_SERVER");
  const pid_t server = startJackd(name);
  if (server < 0) GTEST_SKIP() << "no jackd here";
  // A killed server keeps its slot in JACK's registry of servers, which holds eight: a server of
  // the same name started and stopped cleanly gives it back, with its files.
  struct Reclaim {
    std::string name;
    ~Reclaim() {
      const pid_t again = startJackd(name);
      if (again < 0) return;
      waitUntilRunning();
      ::kill(again, SIGTERM);
      ::waitpid(again, nullptr, 0);
      unsetenv("JACK_DEFAULT_SERVER");
    }
  } reclaim{name};
  EXPECT_TRUE(waitUntilRunning()) << "jackd did not start";
  ::kill(server, SIGKILL);
  ::waitpid(server, nullptr, 0);
  EXPECT_TRUE(std::filesystem::exists(socket)) << "the killed server left no file: nothing tested";
  EXPECT_FALSE(jackServerRunning());
  MidiInput input("zondrel-unit-no-such-port", [](std::vector<unsigned char>) {});
  EXPECT_FALSE(input.isOpen());
}

TEST(JackServerTest, WithoutAServerJackIsNotTriedAndPrintsNothing) {
  if (jackServerRunning()) GTEST_SKIP() << "a JACK server runs here";
  std::vector<std::string> details;
  const std::string printed = zondrel::test::captureStderr([&] {
    FluidSynthEngine engine(FluidSynthOptions{"", "jack", true});
    details = engine.details();
    for (const std::string& n : engine.notices()) details.push_back(n);
  });
  EXPECT_EQ(printed, "");
  std::string all;
  for (const std::string& d : details) all += d + "\n";
  EXPECT_NE(all.find("no JACK server is running"), std::string::npos) << all;
}

}  // namespace
}  // namespace zondrel::midi
