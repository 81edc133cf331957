#include "midi/LateLibraries.h"

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <type_traits>

namespace zondrel::midi {

namespace detail {
const FluidLibrary* openFluid = nullptr;
const PulseLibrary* openPulse = nullptr;
const RtMidiLibrary* openRtMidi = nullptr;
}  // namespace detail

namespace {

// The file names carry the interface version the headers describe.
static_assert(FLUIDSYNTH_VERSION_MAJOR == 2, "libfluidsynth.so.3 is the library of FluidSynth 2");
constexpr const char* kFluidFile = "libfluidsynth.so.3";
constexpr const char* kPulseFile = "libpulse-simple.so.0";
// RtMidi 5's library; its C interface is the one the header describes.
constexpr const char* kRtMidiFile = "librtmidi.so.6";

std::string dlReason(const char* fallback) {
  const char* reason = dlerror();
  return reason != nullptr ? reason : fallback;
}

// One library's table of functions, opened once.
template <typename Table>
struct Late {
  Table table;
  std::string error;
  void* handle = nullptr;
  std::once_flag once;
};

// Opens `file` into `late` on the first call and publishes the table when every function the
// table names is there; `bindAll(bindOne, table)` names them.
template <typename Table, typename BindAll>
const Table* openLate(Late<Table>& late, const char* file, const Table*& published, BindAll bindAll,
                      std::string* error) {
  std::call_once(late.once, [&] {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      late.error = dlReason(file);
      return;
    }
    // A handle's lookups reach the libraries it depends on (pa_strerror is libpulse's).
    std::string missing;
    bindAll(
        [&](const char* name, auto& pointer) {
          using Pointer = std::remove_reference_t<decltype(pointer)>;
          pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
          if (pointer == nullptr && missing.empty()) missing = name;
        },
        late.table);
    if (!missing.empty()) {
      late.error = std::string(file) + " has no " + missing;
      dlclose(handle);
      return;
    }
    late.handle = handle;
    published = &late.table;
  });
  if (published == nullptr && error != nullptr) *error = late.error;
  return published;
}

#define ZONDREL_BIND(name) bindOne(#name, table.name);

Late<FluidLibrary>& lateFluid() {
  static Late<FluidLibrary> late;
  return late;
}

}  // namespace

const FluidLibrary* fluidLibrary(std::string* error) {
  return openLate(
      lateFluid(), kFluidFile, detail::openFluid,
      [](auto bindOne, FluidLibrary& table) { ZONDREL_FLUID_FUNCTIONS(ZONDREL_BIND) }, error);
}

const PulseLibrary* pulseLibrary(std::string* error) {
  static Late<PulseLibrary> late;
  return openLate(
      late, kPulseFile, detail::openPulse,
      [](auto bindOne, PulseLibrary& table) { ZONDREL_PULSE_FUNCTIONS(ZONDREL_BIND) }, error);
}

const RtMidiLibrary* rtmidiLibrary(std::string* error) {
  static Late<RtMidiLibrary> late;
  return openLate(
      late, kRtMidiFile, detail::openRtMidi,
      [](auto bindOne, RtMidiLibrary& table) { ZONDREL_RTMIDI_FUNCTIONS(ZONDREL_BIND) }, error);
}

#undef ZONDREL_BIND

void* fluidDependencySymbol(const char* name) {
  return fluidLibrary() != nullptr ? dlsym(lateFluid().handle, name) : nullptr;
}

}  // namespace zondrel::midi
