#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/Window.h"

namespace zondrel::core {
class Core;
}

namespace zondrel::app {
class CheckBox;
class CommandButton;
class Label;
struct Controls;
}  // namespace zondrel::app

namespace zondrel::app::sound {

// The instrument chooser: its two pairs of step buttons (one pair on the panel's edge), the
// switches for a fixed instrument and for the sound, and the number and names it shows.
struct SoundWidgets {
  CommandButton* next = nullptr;
  CommandButton* nextOnEdge = nullptr;
  CommandButton* previous = nullptr;
  CommandButton* previousOnEdge = nullptr;
  CheckBox* fixInstrument = nullptr;
  CheckBox* soundOn = nullptr;
  Label* number = nullptr;  // "Nr. 22"
  Label* previousName = nullptr;
  Label* name = nullptr;
  Label* nextName = nullptr;
  Label* nameOnEdge = nullptr;
};

// Writes one entry of the settings file.
using StoreSetting = std::function<void(const QString& key, const QString& value)>;

// Chooses the instrument and switches the sound; the core hears both switches as they change.
class SoundPresenter : public QObject {
  Q_OBJECT
 public:
  SoundPresenter(core::Core& core, Window& window, const SoundWidgets& widgets,
                 StoreSetting storeSetting, QObject* parent = nullptr);

  // Shows the selected instrument's number and name with its neighbours' names.
  void showInstrument();
  // One step up (+1) or down (-1), within 1..128; an instrument that was fixed is no longer.
  void step(int delta);

 private:
  void fixInstrumentClicked();
  void soundClicked();

  core::Core& core_;
  Window& window_;
  SoundWidgets widgets_;
  StoreSetting storeSetting_;
};

SoundPresenter* buildSound(core::Core& core, Window& window, Controls& ui,
                           StoreSetting storeSetting, QObject* parent);

}  // namespace zondrel::app::sound
