#pragma once

#include <rtmidi/rtmidi_c.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zondrel::midi {

// One client of the MIDI port library, for input or output, on one of its APIs. The library is
// opened on the first client made.
class RtMidiClient {
 public:
  enum class Direction { Input, Output };
  // Why no client could be made.
  enum class Failure {
    NoLibrary,  // the library could not be opened
    NoClient,   // the library made no client
    Refused,    // the API's server refused the client
  };

  // nullptr, with the reason in *error, when the library or the API cannot be reached; failure,
  // when given, tells which, and libraryReason the loader's own words for a missing library.
  static std::unique_ptr<RtMidiClient> make(Direction direction, RtMidiApi api,
                                            const char* clientName, std::string* error,
                                            Failure* failure = nullptr,
                                            std::string* libraryReason = nullptr);
  ~RtMidiClient();

  RtMidiClient(const RtMidiClient&) = delete;
  RtMidiClient& operator=(const RtMidiClient&) = delete;

  // The ports of the API, in the library's order; nullopt when they cannot be listed.
  std::optional<std::vector<std::string>> portNames();
  bool openPort(unsigned int number, const char* name);
  void closePort();
  bool isPortOpen() const { return portOpen_; }
  bool send(const unsigned char* bytes, int length);

  // Input only.
  void setCallback(RtMidiCCallback callback, void* data);
  void cancelCallback();
  void ignoreTypes(bool sysex, bool time, bool sense);

 private:
  RtMidiClient(Direction direction, RtMidiPtr ptr) : direction_(direction), ptr_(ptr) {}
  // Runs a call of the library and tells whether it went through.
  template <typename Call>
  bool run(Call call);

  Direction direction_;
  RtMidiPtr ptr_;
  bool portOpen_ = false;
};

}  // namespace zondrel::midi
