// A MIDI sender for the whole-program tests: opens an output port on the JACK server and sends
// what it reads on stdin, one message a line: "on NOTE [VELOCITY]", "off NOTE", "cc NUMBER
// VALUE", "sleep SECONDS". Prints "ready" once the port exists and ends at the end of input.
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  const std::string client = argc > 1 ? argv[1] : "zsender";
  try {
    RtMidiOut out(RtMidi::UNIX_JACK, client);
    out.openVirtualPort("notes");
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
      std::istringstream words(line);
      std::string what;
      int a = 0;
      int b = 100;
      words >> what >> a >> b;
      std::vector<unsigned char> message;
      if (what == "on") {
        message = {0x90, static_cast<unsigned char>(a), static_cast<unsigned char>(b)};
      } else if (what == "off") {
        message = {0x80, static_cast<unsigned char>(a), 64};
      } else if (what == "cc") {
        message = {0xB0, static_cast<unsigned char>(a), static_cast<unsigned char>(b)};
      } else if (what == "sleep") {
        std::istringstream seconds(line.substr(5));
        double s = 0;
        seconds >> s;
        std::this_thread::sleep_for(std::chrono::duration<double>(s));
        continue;
      } else {
        continue;
      }
      out.sendMessage(&message);
    }
  } catch (const RtMidiError& e) {
    std::fprintf(stderr, "midi_sender: %s\n", e.getMessage().c_str());
    return 1;
  }
  return 0;
}
