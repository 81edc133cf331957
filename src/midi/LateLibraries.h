#pragma once
// libfluidsynth, libpulse-simple and librtmidi are opened when they are first needed, not when
// the program starts: together they bring some forty libraries along (sample file formats, SDL,
// JACK, ALSA, GLib), and binding them would hold up the window every time it opens. Their
// headers still give every type and signature; only the calls go through the pointers loaded
// here.
//
// Code that uses them calls fl::NAME, pa::NAME and rm::NAME, which are the library's own
// functions once fluidLibrary(), pulseLibrary() or rtmidiLibrary() has succeeded.
#include <fluidsynth.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <rtmidi/rtmidi_c.h>

#include <string>

namespace zondrel::midi {

#define ZONDREL_FLUID_FUNCTIONS(X)   \
  X(new_fluid_settings)              \
  X(delete_fluid_settings)           \
  X(fluid_settings_setint)           \
  X(fluid_settings_setnum)           \
  X(fluid_settings_setstr)           \
  X(fluid_settings_getint)           \
  X(fluid_settings_getnum)           \
  X(new_fluid_synth)                 \
  X(delete_fluid_synth)              \
  X(new_fluid_audio_driver)          \
  X(delete_fluid_audio_driver)       \
  X(fluid_set_log_function)          \
  X(fluid_synth_sfload)              \
  X(fluid_synth_sfcount)             \
  X(fluid_synth_get_sfont)           \
  X(fluid_sfont_get_id)              \
  X(fluid_synth_get_bank_offset)     \
  X(fluid_synth_set_bank_offset)     \
  X(fluid_synth_count_midi_channels) \
  X(fluid_synth_get_program)         \
  X(fluid_synth_program_select)      \
  X(fluid_synth_program_reset)       \
  X(fluid_synth_program_change)      \
  X(fluid_synth_get_channel_preset)  \
  X(fluid_preset_get_sfont)          \
  X(fluid_preset_get_banknum)        \
  X(fluid_preset_get_num)            \
  X(fluid_synth_pin_preset)          \
  X(fluid_synth_unpin_preset)        \
  X(fluid_synth_noteon)              \
  X(fluid_synth_noteoff)             \
  X(fluid_synth_key_pressure)        \
  X(fluid_synth_cc)                  \
  X(fluid_synth_get_cc)              \
  X(fluid_synth_channel_pressure)    \
  X(fluid_synth_pitch_bend)          \
  X(fluid_synth_get_pitch_bend)      \
  X(fluid_synth_all_sounds_off)      \
  X(fluid_synth_system_reset)        \
  X(fluid_synth_write_float)

#define ZONDREL_PULSE_FUNCTIONS(X) \
  X(pa_simple_new)                 \
  X(pa_simple_free)                \
  X(pa_simple_write)               \
  X(pa_strerror)

// RtMidi's C interface; its error texts are not kept past the failing call, so only `ok` is read.
#define ZONDREL_RTMIDI_FUNCTIONS(X) \
  X(rtmidi_in_create)               \
  X(rtmidi_in_free)                 \
  X(rtmidi_in_set_callback)         \
  X(rtmidi_in_cancel_callback)      \
  X(rtmidi_in_ignore_types)         \
  X(rtmidi_out_create)              \
  X(rtmidi_out_free)                \
  X(rtmidi_out_send_message)        \
  X(rtmidi_open_port)               \
  X(rtmidi_close_port)              \
  X(rtmidi_get_port_count)          \
  X(rtmidi_get_port_name)

#define ZONDREL_DECLARE_POINTER(name) decltype(&::name) name = nullptr;

struct FluidLibrary {
  ZONDREL_FLUID_FUNCTIONS(ZONDREL_DECLARE_POINTER)
};

struct PulseLibrary {
  ZONDREL_PULSE_FUNCTIONS(ZONDREL_DECLARE_POINTER)
};

struct RtMidiLibrary {
  ZONDREL_RTMIDI_FUNCTIONS(ZONDREL_DECLARE_POINTER)
};

#undef ZONDREL_DECLARE_POINTER

// Opens the library once, on the first call from any thread; later calls give the same answer.
// nullptr when it cannot be opened or lacks a function, with the reason in *error.
const FluidLibrary* fluidLibrary(std::string* error = nullptr);
const PulseLibrary* pulseLibrary(std::string* error = nullptr);
const RtMidiLibrary* rtmidiLibrary(std::string* error = nullptr);

// A symbol of libfluidsynth or of a library it brought along (ALSA's, say); nullptr when the
// library is not open or has no such symbol.
void* fluidDependencySymbol(const char* name);

namespace detail {
extern const FluidLibrary* openFluid;
extern const PulseLibrary* openPulse;
extern const RtMidiLibrary* openRtMidi;
}  // namespace detail

// Qualified calls, so that argument-dependent lookup never picks the library's own declaration.
#define ZONDREL_FORWARD(library, name)     \
  template <typename... Args>              \
  inline auto name(Args... args) {         \
    return detail::library->name(args...); \
  }
namespace fl {
#define ZONDREL_FORWARD_FLUID(name) ZONDREL_FORWARD(openFluid, name)
ZONDREL_FLUID_FUNCTIONS(ZONDREL_FORWARD_FLUID)
#undef ZONDREL_FORWARD_FLUID
}  // namespace fl
namespace pa {
#define ZONDREL_FORWARD_PULSE(name) ZONDREL_FORWARD(openPulse, name)
ZONDREL_PULSE_FUNCTIONS(ZONDREL_FORWARD_PULSE)
#undef ZONDREL_FORWARD_PULSE
}  // namespace pa
namespace rm {
#define ZONDREL_FORWARD_RTMIDI(name) ZONDREL_FORWARD(openRtMidi, name)
ZONDREL_RTMIDI_FUNCTIONS(ZONDREL_FORWARD_RTMIDI)
#undef ZONDREL_FORWARD_RTMIDI
}  // namespace rm
#undef ZONDREL_FORWARD

}  // namespace zondrel::midi
