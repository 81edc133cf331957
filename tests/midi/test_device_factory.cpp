#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "midi/DeviceFactory.h"
#include "midi/FluidSynthEngine.h"

namespace zondrel::midi {
namespace {

bool mentions(const std::vector<std::string>& notices, const std::string& text) {
  for (const std::string& notice : notices) {
    if (notice.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string joined(const std::vector<std::string>& notices) {
  std::string text;
  for (const std::string& notice : notices) text += notice + "\n";
  return text;
}

TEST(DeviceFactoryTest, PicksOrFallsBackByForm) {
  // Without any audio output the embedded synthesizer gives way to no output.
  const bool synthPlays = [] {
    FluidSynthEngine engine(FluidSynthOptions{"", "", true});
    return engine.soundFontLoaded() && !engine.audioDriver().empty();
  }();
  const std::string synth = synthPlays ? "embedded synthesizer" : "no output";
  struct Case {
    std::string midiOut;
    std::string descriptionStart;
    std::string noticeMentions;  // empty: no notice expected from the form itself
  };
  const Case cases[] = {
      {"none", "no output", ""},
      {"port:NoSuchPort", synth, "NoSuchPort"},
      {"loudspeaker", synth, "loudspeaker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.midiOut);
    OutputSelection selection = createOutput(OutputOptions{c.midiOut, "", ""});
    ASSERT_NE(selection.device, nullptr);
    EXPECT_EQ(selection.device->description().rfind(c.descriptionStart, 0), 0u)
        << selection.device->description();
    if (c.noticeMentions.empty()) {
      EXPECT_TRUE(selection.notices.empty()) << joined(selection.notices);
    } else {
      EXPECT_TRUE(mentions(selection.notices, c.noticeMentions)) << joined(selection.notices);
    }
    EXPECT_EQ(selection.device->open(), result::kNoError);
    EXPECT_EQ(selection.device->close(), result::kNoError);
  }
}

TEST(DeviceFactoryTest, FileFormWritesThatFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("out.mid").toStdString();
  OutputSelection selection = createOutput(OutputOptions{"file:" + path, "", ""});
  ASSERT_NE(selection.device, nullptr);
  EXPECT_TRUE(selection.notices.empty()) << joined(selection.notices);
  ASSERT_EQ(selection.device->open(), result::kNoError);
  ASSERT_EQ(selection.device->send(0x00633C91), result::kNoError);
  ASSERT_EQ(selection.device->close(), result::kNoError);

  std::ifstream in(path, std::ios::binary);
  std::string start(4, '\0');
  ASSERT_TRUE(in.read(start.data(), 4));
  EXPECT_EQ(start, "MThd");
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

}  // namespace
}  // namespace zondrel::midi
