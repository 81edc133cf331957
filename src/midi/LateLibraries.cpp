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

// Fills every pointer that `each` names from `handle`; the name of the first missing one.
template <typename Each>
std::string bind(void* handle, Each each) {
  std::string missing;
  each([&](const char* name, auto& pointer) {
    using Pointer = std::remove_reference_t<decltype(pointer)>;
    pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
    if (pointer == nullptr && missing.empty()) missing = name;
  });
  return missing;
}

struct Loaded {
  FluidLibrary fluid;
  std::string fluidError;
  PulseLibrary pulse;
  std::string pulseError;
  RtMidiLibrary rtmidi;
  std::string rtmidiError;
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

void openFluidOnce() {
  Loaded& l = loaded();
  void* handle = dlopen(kFluidFile, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    l.fluidError = dlReason(kFluidFile);
    return;
  }
  const std::string missing = bind(handle, [&](auto bindOne) {
#define ZONDREL_BIND(name) bindOne(#name, l.fluid.name);
    ZONDREL_FLUID_FUNCTIONS(ZONDREL_BIND)
#undef ZONDREL_BIND
  });
  if (!missing.empty()) {
    l.fluidError = std::string(kFluidFile) + " has no " + missing;
    dlclose(handle);
    return;
  }
  l.fluid.handle = handle;
  detail::openFluid = &l.fluid;
}

void openPulseOnce() {
  Loaded& l = loaded();
  void* handle = dlopen(kPulseFile, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    l.pulseError = dlReason(kPulseFile);
    return;
  }
  // pa_strerror is libpulse's; a handle's lookups reach the libraries it depends on.
  const std::string missing = bind(handle, [&](auto bindOne) {
#define ZONDREL_BIND(name) bindOne(#name, l.pulse.name);
    ZONDREL_PULSE_FUNCTIONS(ZONDREL_BIND)
#undef ZONDREL_BIND
  });
  if (!missing.empty()) {
    l.pulseError = std::string(kPulseFile) + " has no " + missing;
    dlclose(handle);
    return;
  }
  detail::openPulse = &l.pulse;
}

void openRtMidiOnce() {
  Loaded& l = loaded();
  void* handle = dlopen(kRtMidiFile, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    l.rtmidiError = dlReason(kRtMidiFile);
    return;
  }
  const std::string missing = bind(handle, [&](auto bindOne) {
#define ZONDREL_BIND(name) bindOne(#name, l.rtmidi.name);
    ZONDREL_RTMIDI_FUNCTIONS(ZONDREL_BIND)
#undef ZONDREL_BIND
  });
  if (!missing.empty()) {
    l.rtmidiError = std::string(kRtMidiFile) + " has no " + missing;
    dlclose(handle);
    return;
  }
  detail::openRtMidi = &l.rtmidi;
}

}  // namespace

const FluidLibrary* fluidLibrary(std::string* error) {
  static std::once_flag once;
  std::call_once(once, openFluidOnce);
  if (detail::openFluid == nullptr && error != nullptr) *error = loaded().fluidError;
  return detail::openFluid;
}

const PulseLibrary* pulseLibrary(std::string* error) {
  static std::once_flag once;
  std::call_once(once, openPulseOnce);
  if (detail::openPulse == nullptr && error != nullptr) *error = loaded().pulseError;
  return detail::openPulse;
}

const RtMidiLibrary* rtmidiLibrary(std::string* error) {
  static std::once_flag once;
  std::call_once(once, openRtMidiOnce);
  if (detail::openRtMidi == nullptr && error != nullptr) *error = loaded().rtmidiError;
  return detail::openRtMidi;
}

void* fluidDependencySymbol(const char* name) {
  const FluidLibrary* library = fluidLibrary();
  return library != nullptr ? dlsym(library->handle, name) : nullptr;
}

}  // namespace zondrel::midi
