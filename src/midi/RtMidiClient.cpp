/*
 * Wraps an RtMidi C client. make() loads the library, creates an input or output client on one API
 * and checks that it came up. Every later call goes through run(), so each method can tell whether
 * that one call failed. The destructor closes any open port before freeing the client with the
 * free function of its direction.
 */
#include "midi/RtMidiClient.h"

#include "midi/LateLibraries.h"

namespace zondrel::midi {

namespace {

void freeClient(RtMidiClient::Direction direction, RtMidiPtr ptr) {
  if (direction == RtMidiClient::Direction::Input) {
    rm::rtmidi_in_free(ptr);
  } else {
    rm::rtmidi_out_free(ptr);
  }
}

}  // namespace

std::unique_ptr<RtMidiClient> RtMidiClient::make(Direction direction, RtMidiApi api,
                                                 const char* clientName, std::string* error,
                                                 Failure* failure, std::string* libraryReason) {
  const auto fail = [failure](Failure why) {
    if (failure != nullptr) *failure = why;
    return nullptr;
  };
  std::string reason;
  // error must point to a string: each failure below writes its reason there without checking for
  // null.
  if (rtmidiLibrary(&reason) == nullptr) {
    *error = "the MIDI port library could not be opened (" + reason + ")";
    if (libraryReason != nullptr) *libraryReason = reason;
    return fail(Failure::NoLibrary);
  }
  // Input keeps the library's default queue of 100 messages.
  constexpr unsigned int kQueueSize = 100;
  RtMidiPtr ptr = direction == Direction::Input ? rm::rtmidi_in_create(api, clientName, kQueueSize)
                                                : rm::rtmidi_out_create(api, clientName);
  if (ptr == nullptr) {
    *error = "the MIDI port library could not make a client";
    return fail(Failure::NoClient);
  }
  // A client can be made yet unusable; it is freed here so that only working clients are wrapped.
  if (!ptr->ok || ptr->ptr == nullptr) {
    freeClient(direction, ptr);
    *error = api == RTMIDI_API_UNIX_JACK ? "the JACK server refused a MIDI client"
                                         : "the ALSA sequencer refused a MIDI client";
    return fail(Failure::Refused);
  }
  return std::unique_ptr<RtMidiClient>(new RtMidiClient(direction, ptr));
}

RtMidiClient::~RtMidiClient() {
  closePort();
  freeClient(direction_, ptr_);
}

template <typename Call>
bool RtMidiClient::run(Call call) {
  // ok is set true first so that the value read after the call reflects this call alone.
  ptr_->ok = true;
  call();
  return ptr_->ok;
}

std::optional<std::vector<std::string>> RtMidiClient::portNames() {
  unsigned int count = 0;
  if (!run([&] { count = rm::rtmidi_get_port_count(ptr_); })) return std::nullopt;
  std::vector<std::string> names;
  for (unsigned int i = 0; i < count; ++i) {
    int length = 0;
    // The first call, with no buffer, only reports the length; the second writes the name into a
    // buffer of that length.
    if (!run([&] { rm::rtmidi_get_port_name(ptr_, i, nullptr, &length); }) || length <= 0) {
      return std::nullopt;
    }
    std::string name(static_cast<std::size_t>(length), '\0');
    if (!run([&] { rm::rtmidi_get_port_name(ptr_, i, name.data(), &length); })) {
      return std::nullopt;
    }
    // The text ends at its first NUL, if any, so a terminator counted in the length is dropped.
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    names.push_back(std::move(name));
  }
  return names;
}

bool RtMidiClient::openPort(unsigned int number, const char* name) {
  portOpen_ = run([&] { rm::rtmidi_open_port(ptr_, number, name); });
  return portOpen_;
}

void RtMidiClient::closePort() {
  if (!portOpen_) return;
  // The flag is cleared before the call, so a close that fails is not tried again.
  portOpen_ = false;
  run([&] { rm::rtmidi_close_port(ptr_); });
}

bool RtMidiClient::send(const unsigned char* bytes, int length) {
  int sent = -1;
  return run([&] { sent = rm::rtmidi_out_send_message(ptr_, bytes, length); }) && sent >= 0;
}

void RtMidiClient::setCallback(RtMidiCCallback callback, void* data) {
  run([&] { rm::rtmidi_in_set_callback(ptr_, callback, data); });
}

void RtMidiClient::cancelCallback() {
  run([&] { rm::rtmidi_in_cancel_callback(ptr_); });
}

void RtMidiClient::ignoreTypes(bool sysex, bool time, bool sense) {
  run([&] { rm::rtmidi_in_ignore_types(ptr_, sysex, time, sense); });
}

}  // namespace zondrel::midi
