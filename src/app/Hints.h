#pragma once

#include <QObject>

namespace zondrel::core {
class Core;
}

namespace zondrel::app {

class Label;
class Window;

// The two hints of the window: the one-line first-start hint, shown while the working folder's
// first-start mark is there (it is left when the settings file is first seeded) and taken down
// for good by the first note; and, in free play, a hint under the buttons while the marked
// buttons mix pull and push.
class HintPresenter : public QObject {
 public:
  HintPresenter(core::Core& core, Window& window, Label* firstStartHint, Label* chordHint,
                QObject* parent = nullptr);

  void showFirstStartHint();
  void firstNoteSounded();
  void showChordHint();

 private:
  QString markPath() const;

  core::Core& core_;
  Window& window_;
  Label* firstStartHint_;
  Label* chordHint_;
};

}  // namespace zondrel::app
