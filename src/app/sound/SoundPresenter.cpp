#include "app/sound/SoundPresenter.h"

#include <algorithm>
#include <cmath>

#include "app/Controls.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/sound/Instruments.h"
#include "core/Core.h"
#include "core/NumericValue.h"
#include "core/Settings.h"
#include "midi/VoiceWords.h"

namespace zondrel::app::sound {

SoundPresenter::SoundPresenter(core::Core& core, Window& window, const SoundWidgets& widgets,
                               StoreSetting storeSetting, QObject* parent)
    : QObject(parent),
      core_(core),
      window_(window),
      widgets_(widgets),
      storeSetting_(std::move(storeSetting)) {
  core_.setSoundOn(widgets_.soundOn->value());
  core_.setFixedInstrument(widgets_.fixInstrument->value());
  connect(widgets_.soundOn, &QAbstractButton::toggled, &core_, &core::Core::setSoundOn);
  connect(widgets_.fixInstrument, &QAbstractButton::toggled, &core_,
          &core::Core::setFixedInstrument);
  for (CommandButton* up : {widgets_.next, widgets_.nextOnEdge}) {
    connect(up, &QAbstractButton::clicked, this, [this] { step(+1); });
  }
  for (CommandButton* down : {widgets_.previous, widgets_.previousOnEdge}) {
    connect(down, &QAbstractButton::clicked, this, [this] { step(-1); });
  }
  connect(widgets_.fixInstrument, &CheckBox::clickEvent, this,
          &SoundPresenter::fixInstrumentClicked);
  connect(widgets_.soundOn, &CheckBox::clickEvent, this, &SoundPresenter::soundClicked);
}

void SoundPresenter::showInstrument() {
  const core::AppState& s = core_.state();
  const int n = std::clamp(s.selectedInstrument, midi::kLowestInstrument, midi::kHighestInstrument);
  widgets_.number->setCaption(window_.text("ui.instrumentNumber").arg(n));
  widgets_.previousName->setCaption(instrumentName(s, n - 1));
  widgets_.name->setCaption(instrumentName(s, n));
  widgets_.nextName->setCaption(instrumentName(s, n + 1));
  widgets_.nameOnEdge->setCaption(instrumentName(s, n));
}

void SoundPresenter::step(int delta) {
  core::AppState& s = core_.state();
  s.selectedInstrument =
      std::clamp(s.selectedInstrument + delta, midi::kLowestInstrument, midi::kHighestInstrument);
  widgets_.fixInstrument->setValue(false);
  s.activeInstrument = s.selectedInstrument;
  showInstrument();
}

void SoundPresenter::fixInstrumentClicked() {
  namespace keys = core::settings_keys;
  if (widgets_.fixInstrument->value()) {
    // The number shown after "Nr. ": characters 5 to 9 of the caption.
    const QString shown = widgets_.number->caption().mid(4, 5);
    const int n = static_cast<int>(std::lround(core::numericValue(shown)));
    storeSetting_(keys::kStoreInstrument, QString::number(n));
  } else {
    storeSetting_(keys::kStoreInstrument, QStringLiteral("FALSE"));
  }
}

void SoundPresenter::soundClicked() {
  if (!widgets_.soundOn->value()) core_.midi().ResetMidi();
}

SoundPresenter* buildSound(core::Core& core, Window& window, Controls& ui,
                           StoreSetting storeSetting, QObject* parent) {
  const SoundWidgets widgets{.next = ui.PlusIns,
                             .nextOnEdge = ui.InstPlus,
                             .previous = ui.MinusIns,
                             .previousOnEdge = ui.InstMinus,
                             .fixInstrument = ui.SaveInst,
                             .soundOn = ui.SoundOnOff,
                             .number = ui.Label18,
                             .previousName = ui.Label15,
                             .name = ui.Label16,
                             .nextName = ui.Label17,
                             .nameOnEdge = ui.Label27};
  return new SoundPresenter(core, window, widgets, std::move(storeSetting), parent);
}

}  // namespace zondrel::app::sound
