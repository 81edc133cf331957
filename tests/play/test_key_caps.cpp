#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <map>

#include "FormFixture.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "play/KeyCaps.h"
#include "play/KeyMap.h"
#include "play/XkbLayout.h"
#include "text/TextFile.h"

using namespace zondrel;

namespace {

// The shipped key map's letters: those of a German keyboard.
std::array<QString, 68> shippedKeyMap() {
  const auto lines =
      text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Data/vrkeyboard.txt"));
  EXPECT_TRUE(lines);
  const auto map = play::parseKeyMap(lines.value_or(QStringList{}));
  EXPECT_TRUE(map.captions);
  return map.captions.value_or(std::array<QString, 68>{});
}

// A layout given by hand, by evdev code.
class FakeLayout : public play::KeyboardLayout {
 public:
  explicit FakeLayout(std::map<unsigned, QString> keys) : keys_(std::move(keys)) {}
  QString printedOn(unsigned evdevCode) const override {
    const auto found = keys_.find(evdevCode);
    return found == keys_.end() ? QString() : found->second;
  }

 private:
  std::map<unsigned, QString> keys_;
};

}  // namespace

TEST(KeyCaps, KeySymbolsAsKeyCapsShowThem) {
  EXPECT_EQ(play::keyCapOf(XKB_KEY_a), QStringLiteral("A"));
  EXPECT_EQ(play::keyCapOf(XKB_KEY_ugrave), QStringLiteral("\u00D9"));
  EXPECT_EQ(play::keyCapOf(XKB_KEY_semicolon), QStringLiteral(";"));
  EXPECT_EQ(play::keyCapOf(XKB_KEY_dead_circumflex), QStringLiteral("^"));
  EXPECT_EQ(play::keyCapOf(XKB_KEY_dead_diaeresis), QStringLiteral("\u00A8"));
  EXPECT_EQ(play::keyCapOf(XKB_KEY_Shift_R), QString());
  EXPECT_EQ(play::keyCapOf(XKB_KEY_Return), QString());
  EXPECT_EQ(play::keyCapOf(XKB_KEY_Escape), QString());
}

// Each layout's keys where they differ from the German one, and some where they do not; buttons
// 34..67 repeat 0..33 on the push side.
TEST(KeyCaps, TheShippedKeyMapFollowsEachLayout) {
  const struct {
    const char* layout;
    std::vector<std::pair<int, const char*>> buttons;
  } cases[] = {
      {"us",
       {{0, "Z"},
        {1, "A"},
        {14, "Y"},
        {27, "/"},
        {28, ";"},
        {29, "["},
        {30, "^"},
        {31, "'"},
        {32, "]"},
        {33, "\\"},
        {34, "Z"},
        {67, "\\"}}},
      {"gb", {{0, "Z"}, {14, "Y"}, {28, ";"}, {31, "'"}, {33, "#"}, {62, ";"}}},
      {"fr",
       {{0, "W"},
        {1, "Q"},
        {2, "Z"},
        {3, "X"},
        {14, "Y"},
        {18, ","},
        {21, ";"},
        {24, ":"},
        {27, "!"},
        {28, "M"},
        {29, "^"},
        {30, "^"},
        {31, "\u00D9"},
        {32, "$"},
        {33, "*"},
        {36, "Z"}}},
  };
  const std::array<QString, 68> german = shippedKeyMap();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    const auto layout = play::XkbLayout::fromNames(c.layout);
    ASSERT_TRUE(layout) << "no XKB data for " << c.layout;
    const std::array<QString, 68> shown = play::layoutCaptions(german, *layout);
    for (const auto& [button, letter] : c.buttons) {
      EXPECT_EQ(shown[static_cast<std::size_t>(button)], QString::fromUtf8(letter))
          << "button " << button;
    }
  }
  const auto de = play::XkbLayout::fromNames("de");
  ASSERT_TRUE(de);
  EXPECT_EQ(play::layoutCaptions(german, *de), german) << "the shipped map is a German keyboard's";
}

TEST(KeyCaps, LettersTheKeyMapChoseOtherwiseStay) {
  std::array<QString, 68> map = shippedKeyMap();
  map[0] = QStringLiteral("1");   // the German Y key, relabelled
  map[35] = QStringLiteral("w");  // the German A key on the push side, in lower case
  const FakeLayout layout({{44, QStringLiteral("Z")}, {30, QStringLiteral("Q")}});
  const std::array<QString, 68> shown = play::layoutCaptions(map, layout);
  EXPECT_EQ(shown[0], QStringLiteral("1"));
  EXPECT_EQ(shown[34], QStringLiteral("Z"));
  EXPECT_EQ(shown[1], QStringLiteral("Q"));
  EXPECT_EQ(shown[35], QStringLiteral("w"));
  EXPECT_EQ(shown[2], QStringLiteral("W")) << "a key the layout prints nothing on";
}

namespace {

class KeyLetters : public test::FormFixture {
 protected:
  app::Form1& startWith(std::map<unsigned, QString>* keys) {
    start();
    form->setKeyboardLayoutSource([keys]() -> std::unique_ptr<play::KeyboardLayout> {
      if (!keys) return nullptr;
      return std::make_unique<FakeLayout>(*keys);
    });
    return *form;
  }
};

}  // namespace

TEST_F(KeyLetters, KeyboardPlayShowsTheLayoutsLettersAndFollowsAChange) {
  std::map<unsigned, QString> keys{{44, QStringLiteral("W")}, {17, QStringLiteral("Z")}};
  app::Form1& f = startWith(&keys);
  f.ui().VRMode->click();
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("W"));
  EXPECT_EQ(f.Keys(2)->caption(), QStringLiteral("Z"));
  EXPECT_EQ(f.Keys(36)->caption(), QStringLiteral("Z"));
  EXPECT_EQ(f.Keys(1)->caption(), QStringLiteral("A")) << "unknown to the layout: the key map's";
  f.keyState().press('W');
  f.presenters().keyboard->poll();
  EXPECT_EQ(f.Acco2(1)->caption(), QStringLiteral("Z")) << "the marker over the sounding button";
  f.keyState().release('W');

  keys = {{44, QStringLiteral("Z")}};
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&f, &activate);
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("Z"));
  EXPECT_EQ(f.Keys(2)->caption(), QStringLiteral("W"));

  f.presenters().keyboard->toggle();
  QCoreApplication::sendEvent(&f, &activate);
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D ")) << "free play keeps its note names";
}

TEST_F(KeyLetters, WithoutALayoutTheKeyMapsLettersShow) {
  app::Form1& f = startWith(nullptr);
  f.ui().VRMode->click();
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("Y"));
  EXPECT_EQ(f.Keys(31)->caption(), QStringLiteral("\u00C4"));
}

// Run by the whole-program test under a virtual X server set to the layout named in
// ZONDREL_XKB_LAYOUT: the letters keyboard play shows are the server's, as xkbcommon reads the
// same layout from the system's keyboard data.
TEST_F(KeyLetters, TheXServersLayoutIsShown) {
  const QByteArray name = qgetenv("ZONDREL_XKB_LAYOUT");
  if (name.isEmpty()) GTEST_SKIP() << "needs an X server set to ZONDREL_XKB_LAYOUT";
  app::Form1& f = start();
  f.ui().VRMode->click();
  const auto layout = play::XkbLayout::fromNames(name.constData());
  ASSERT_TRUE(layout);
  const std::array<QString, 68> expected = play::layoutCaptions(shippedKeyMap(), *layout);
  for (int b = 0; b < 68; ++b) {
    EXPECT_EQ(f.Keys(b)->caption(), expected[static_cast<std::size_t>(b)]) << "button " << b;
  }
  // The key left of X names the layout family apart.
  const std::map<QByteArray, QString> leftOfX{{"us", QStringLiteral("Z")},
                                              {"gb", QStringLiteral("Z")},
                                              {"fr", QStringLiteral("W")},
                                              {"de", QStringLiteral("Y")}};
  ASSERT_TRUE(leftOfX.contains(name));
  EXPECT_EQ(f.Keys(0)->caption(), leftOfX.at(name));
}
