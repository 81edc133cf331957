#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!zondrel::fuzz::readHistory(
          QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
    std::abort();
  return 0;
}
