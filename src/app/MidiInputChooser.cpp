#include "app/MidiInputChooser.h"

#include <QSignalBlocker>

#include "app/Controls.h"
#include "app/Window.h"
#include "app/controls/ControlBase.h"
#include "app/keyboard/MidiKeys.h"
#include "midi/MidiInput.h"

namespace zondrel::app {

namespace {

const QString kCaptionName = QStringLiteral("MidiInCaption");
const QString kListName = QStringLiteral("MidiInList");

// Below the instrument chooser, in the panel's column.
constexpr int kLeftTwips = 15480;
constexpr int kCaptionTopTwips = 8940;
constexpr int kListTopTwips = 9240;
constexpr int kWidthTwips = 3300;
constexpr int kCaptionHeightTwips = 285;
constexpr int kListHeightTwips = 360;
constexpr std::uint32_t kCream = 0xF3E7C9;
constexpr double kPoints = 9;

void place(Window& window, QWidget* w, int top, int height) {
  window.placeDesign(w, kLeftTwips, top, kWidthTwips, height);
  setFontPoints(w, kPoints);
}

struct Chooser {
  Window& window;
  keyboard::MidiKeys& keys;
  Label* caption;
  RefreshingComboBox* list;

  QString noneText() const { return window.text("midiin.none", QStringLiteral("none")); }

  void showConnected() {
    const QString port = keys.portName();
    caption->setCaption(window.text("midiin.caption", QStringLiteral("MIDI input: %1"))
                            .arg(port.isEmpty() ? noneText() : port));
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(noneText());
    if (!port.isEmpty()) list->addItem(port);
    list->setCurrentIndex(list->count() - 1);
  }

  void fill() {
    const QString port = keys.portName();
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(noneText());
    for (const std::string& name : midi::listMidiInputs(nullptr)) {
      list->addItem(QString::fromStdString(name));
    }
    if (!port.isEmpty() && list->findText(port, Qt::MatchExactly) < 0) list->addItem(port);
    list->setCurrentIndex(port.isEmpty() ? 0 : list->findText(port, Qt::MatchExactly));
  }

  void choose(int index) {
    if (index <= 0) {
      keys.close();
    } else if (list->itemText(index) != keys.portName()) {
      keys.open(list->itemText(index));
    }
    showConnected();
  }
};

}  // namespace

RefreshingComboBox::RefreshingComboBox(std::function<void()> refresh, QWidget* parent)
    : QComboBox(parent), refresh_(std::move(refresh)) {}

void RefreshingComboBox::showPopup() {
  if (refresh_) refresh_();
  QComboBox::showPopup();
}

void AddMidiInputChooser(QWidget& parent, Window& window, keyboard::MidiKeys& keys, Controls& ui,
                         bool shown) {
  auto* caption = new Label(&parent);
  caption->setObjectName(kCaptionName);
  caption->setTextColour(colourFromBgr(kCream));
  setFontBold(caption, true);
  place(window, caption, kCaptionTopTwips, kCaptionHeightTwips);
  auto chooser = std::make_shared<Chooser>(Chooser{window, keys, caption, nullptr});
  auto* list = new RefreshingComboBox([chooser] { chooser->fill(); }, &parent);
  list->setObjectName(kListName);
  // Window activation and Tab would otherwise give it the focus, and Space would open it.
  list->setFocusPolicy(Qt::ClickFocus);
  place(window, list, kListTopTwips, kListHeightTwips);
  chooser->list = list;
  QObject::connect(list, &QComboBox::activated, list,
                   [chooser](int index) { chooser->choose(index); });
  keys.onChanged([chooser] { chooser->showConnected(); });
  window.onLanguageLoaded([chooser] { chooser->showConnected(); });
  chooser->showConnected();
  ui.MidiInCaption = caption;
  ui.MidiInList = list;
  ShowMidiInputChooser(ui, shown);
}

void ShowMidiInputChooser(const Controls& ui, bool shown) {
  for (QWidget* w :
       {static_cast<QWidget*>(ui.MidiInCaption), static_cast<QWidget*>(ui.MidiInList)}) {
    if (w) w->setVisible(shown);
  }
}

}  // namespace zondrel::app
