#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "midi/FluidSynthEngine.h"
#include "midi/JackServer.h"

namespace zondrel::midi {
namespace {

TEST(JackServerTest, IsFoundByTheSocketItsServerLeaves) {
  const std::string uid = std::to_string(::getuid());
  const struct {
    std::string made;  // relative to the shared-memory folder; empty: nothing
    const char* serverName;
    bool running;
    bool shared = false;
  } cases[] = {
      {"", nullptr, false},
      {"jack_default_" + uid + "_0", nullptr, true},
      {"jack-" + uid + "/default/jack_0", nullptr, true},
      {"jack_default_" + uid + "_0", "studio", false},
      {"jack_studio_" + uid + "_0", "studio", true},
      {"jack_default_" + std::to_string(::getuid() + 1) + "_0", nullptr, false},
      {"jack_default_0", nullptr, true, true},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const std::filesystem::path shm = dir.path().toStdString();
    if (!c.made.empty()) {
      std::filesystem::create_directories((shm / c.made).parent_path());
      std::ofstream(shm / c.made).put('\0');
    }
    if (c.serverName) setenv("JACK_DEFAULT_SERVER", c.serverName, 1);
    if (c.shared) setenv("JACK_PROMISCUOUS_SERVER", "", 1);
    EXPECT_EQ(jackServerRunning(shm.string()), c.running) << c.made;
    unsetenv("JACK_DEFAULT_SERVER");
    unsetenv("JACK_PROMISCUOUS_SERVER");
  }
}

// Everything written to the terminal's error stream while f runs.
template <typename F>
std::string captureStderr(F f) {
  std::fflush(stderr);
  FILE* sink = std::tmpfile();
  const int saved = ::dup(2);
  ::dup2(fileno(sink), 2);
  f();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::rewind(sink);
  std::string text;
  for (int c; (c = std::fgetc(sink)) != EOF;) text += static_cast<char>(c);
  std::fclose(sink);
  return text;
}

TEST(JackServerTest, WithoutAServerJackIsNotTriedAndPrintsNothing) {
  if (jackServerRunning()) GTEST_SKIP() << "a JACK server runs here";
  std::vector<std::string> details;
  const std::string printed = captureStderr([&] {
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
