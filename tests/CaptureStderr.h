#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace zondrel::test {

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

}  // namespace zondrel::test
