#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <set>

#include "FormFixture.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorPresenter.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/playback/Playback.h"
#include "play/PollTable.h"

using namespace zondrel;
using Kind = midi::RecordingDevice::Kind;

namespace {

// What a listener hears: the keys started and not yet ended on each channel. A close of the
// output (a reset) ends everything.
class Listener {
 public:
  void follow(const std::vector<midi::RecordingDevice::Event>& events) {
    for (; seen_ < events.size(); ++seen_) {
      const auto& e = events[seen_];
      if (e.kind == Kind::Close) {
        sounding_.clear();
        continue;
      }
      if (e.kind != Kind::Message) continue;
      const int status = static_cast<int>(e.word & 0xF0);
      const int channel = static_cast<int>(e.word & 0x0F);
      const int key = static_cast<int>((e.word >> 8) & 0x7F);
      const int velocity = static_cast<int>((e.word >> 16) & 0x7F);
      if (status == 0x90 && velocity > 0) {
        sounding_.insert({channel, key});
        ++noteOns_;
      } else if (status == 0x80 || status == 0x90) {
        sounding_.erase({channel, key});
      }
    }
  }
  bool silent() const { return sounding_.empty(); }
  int noteOns() const { return noteOns_; }

 private:
  std::size_t seen_ = 0;
  std::set<std::pair<int, int>> sounding_;
  int noteOns_ = 0;
};

class StuckNotes : public test::FormFixture {
 protected:
  struct Action {
    const char* name;
    std::function<bool()> possible;
    std::function<void()> run;
    bool stopsEverything;
  };

  // What a user can click: shown, enabled and not covered by another control at its centre.
  bool shown(const char* name) const {
    QWidget* w = test::named(*form, name);
    if (!w->isVisibleTo(form.get()) || !w->isEnabled()) return false;
    const QWidget* top = form->childAt(w->geometry().center());
    return top == w || w->isAncestorOf(top);
  }
  bool keyboardPlay() const { return form->ui().Online->isActive(); }
  void click(const char* name) { test::named<app::CommandButton>(*form, name)->click(); }
  void tickKeyboard(int n) {
    for (int i = 0; i < n; ++i) form->presenters().keyboard->poll();
  }
  int randomKey() {
    return play::kPollKeys[static_cast<std::size_t>(
        rng.bounded(static_cast<int>(play::kPollKeys.size())))];
  }

  std::vector<Action> actions() {
    return {
        // Notes clicked with the mouse sound until the next reset by design; they are not mixed
        // with the keyboard's chords here, whose ends the focus-loss stop point checks.
        {"click a button", [this] { return !keyboardPlay(); },
         [this] { QTest::mouseClick(form->Keys(rng.bounded(68)), Qt::LeftButton); }, false},
        {"fifth or repeated click",
         [this] { return !keyboardPlay() && form->state().markedKeys > 0; },
         [this] {
           for (int i = 0; i < 68; ++i) {
             if (form->Keys(i)->backColor() == form->state().highlightColour) {
               QTest::mouseClick(form->Keys(i), Qt::LeftButton);
               return;
             }
           }
         },
         true},
        {"sound off", [this] { return form->ui().SoundOnOff->value(); },
         [this] { form->ui().SoundOnOff->setValue(false); }, true},
        {"sound on", [this] { return !form->ui().SoundOnOff->value(); },
         [this] { form->ui().SoundOnOff->setValue(true); }, false},
        {"instrument up", [] { return true; }, [this] { click("PlusIns"); }, false},
        {"keyboard play on", [this] { return shown("VRMode") && !keyboardPlay(); },
         [this] { click("VRMode"); }, false},
        {"press keys", [this] { return keyboardPlay(); },
         [this] {
           for (int i = rng.bounded(1, 6); i > 0; --i) form->keyState().press(randomKey());
           if (rng.bounded(3) == 0) form->keyState().press(play::vk::kSpace);
           tickKeyboard(rng.bounded(1, 4));
         },
         false},
        {"release keys", [this] { return keyboardPlay(); },
         [this] {
           for (int key : play::kPollKeys) {
             if (rng.bounded(2) == 0) form->keyState().release(key);
           }
           form->keyState().release(play::vk::kSpace);
           tickKeyboard(rng.bounded(1, 4));
         },
         false},
        {"focus lost", [this] { return keyboardPlay(); },
         [this] {
           QEvent deactivate(QEvent::ApplicationDeactivate);
           QCoreApplication::sendEvent(qApp, &deactivate);
           tickKeyboard(1);
         },
         true},
        {"leave keyboard play with ESC", [this] { return keyboardPlay(); },
         [this] {
           form->keyState().releaseAll();
           tickKeyboard(14);
           form->keyState().press(play::vk::kEscape);
           tickKeyboard(1);
           form->keyState().release(play::vk::kEscape);
         },
         true},
        {"record live", [this] { return shown("OnlineRecord"); },
         [this] {
           click("OnlineRecord");
           form->presenters().editor->recordTick();
         },
         false},
        {"pick a record",
         [this] { return shown("RecordList") && form->ui().RecordList->rowCount() > 0; },
         [this] {
           app::FileListBox* list = form->ui().RecordList;
           list->setListIndex(rng.bounded(list->rowCount()));
         },
         true},
        {"play", [this] { return shown("PlayStop"); }, [this] { click("PlayStop"); }, true},
        {"playback ticks", [this] { return form->ui().Timer1->isActive(); },
         [this] {
           for (int i = rng.bounded(1, 8); i > 0; --i) form->presenters().playback->timerTick();
         },
         false},
        {"pause", [this] { return shown("Break"); }, [this] { click("Break"); }, false},
        {"stop", [this] { return shown("StopReplay") && !keyboardPlay(); },
         [this] { click("StopReplay"); }, true},
        {"mode", [this] { return shown("PlayMode"); }, [this] { click("PlayMode"); }, false},
        {"enter the editor", [this] { return shown("Record"); }, [this] { click("Record"); }, true},
        {"store a chord", [this] { return shown("NextRecord"); },
         [this] {
           for (int i = rng.bounded(1, 5); i > 0; --i)
             QTest::mouseClick(form->Keys(rng.bounded(68)), Qt::LeftButton);
           click("NextRecord");
         },
         true},
        {"store a pause", [this] { return shown("EditBreak"); }, [this] { click("EditBreak"); },
         true},
        {"store an instrument", [this] { return shown("AddInstrument"); },
         [this] { click("AddInstrument"); }, true},
        {"chord test",
         [this] {
           return shown("TestAccords") &&
                  app::tagOf(form->ui().TestAccords) == QStringLiteral("TEST");
         },
         [this] {
           click("TestAccords");
           for (int i = rng.bounded(1, 8); i > 0; --i) form->presenters().editor->chordTestTick();
         },
         false},
        {"stop the chord test",
         [this] { return app::tagOf(form->ui().TestAccords) == QStringLiteral("STOP"); },
         [this] { click("TestAccords"); }, true},
        {"cancel the editor", [this] { return shown("CancelRec"); }, [this] { click("CancelRec"); },
         false},
    };
  }

  QRandomGenerator rng{20261212};
};

}  // namespace

TEST_F(StuckNotes, NoNoteOutlivesAStopPointOrTheProgram) {
  constexpr int kSequences = 300;
  constexpr int kSteps = 80;
  int checkedStops = 0;
  int noteOns = 0;
  for (int sequence = 0; sequence < kSequences; ++sequence) {
    SetUp();
    start();
    Listener listener;
    const auto all = actions();
    for (int step = 0; step < kSteps; ++step) {
      std::vector<const Action*> possible;
      for (const Action& a : all) {
        if (a.possible()) possible.push_back(&a);
      }
      ASSERT_FALSE(possible.empty());
      const Action& a =
          *possible[static_cast<std::size_t>(rng.bounded(static_cast<int>(possible.size())))];
      a.run();
      listener.follow(recorder->events);
      if (a.stopsEverything) {
        ++checkedStops;
        // With sound off, leaving the editor keeps the output open; everything else must be silent.
        ASSERT_TRUE(listener.silent())
            << "sequence " << sequence << " step " << step << ": " << a.name;
      }
    }
    form->close();
    listener.follow(recorder->events);
    ASSERT_TRUE(listener.silent()) << "sequence " << sequence << ": a note outlived the program";
    noteOns += listener.noteOns();
  }
  std::printf("stuck-note audit: %d sequences, %d stop points checked, %d notes started\n",
              kSequences, checkedStops, noteOns);
  EXPECT_GT(noteOns, 0) << "the audit sounded nothing";
}
