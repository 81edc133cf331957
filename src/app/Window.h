#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/NoticeTopic.h"

namespace zondrel::app {

class CommandButton;

// The size of the large mode caption for the mode words ("FREE PLAY", "EDIT").
inline constexpr double kModeCaptionPoints = 22;

// What the one window offers the presenters beside their own controls: its texts, its notices,
// its board of buttons and markers, and where things lie in the design. A presenter asks for
// these here and never for another presenter's controls.
class Window {
 public:
  virtual ~Window() = default;

  // A text of the current language by its key in the language file ("#@key"), or the English
  // fallback; the second form takes the English from the program's own table.
  virtual QString text(const char* key, const QString& fallback) const = 0;
  virtual QString text(const char* key) const = 0;
  // Runs whenever the language texts have been loaded.
  virtual void onLanguageLoaded(std::function<void()> listener) = 0;
  // Runs once the window has painted itself for the first time (at once, if it has).
  virtual void afterFirstPaint(std::function<void()> action) = 0;

  // Messages: on the terminal and in the window; in the window only; taken down by a success.
  virtual void notify(const QString& message,
                      core::NoticeTopic topic = core::NoticeTopic::General) = 0;
  virtual void showNotice(const QString& message,
                          core::NoticeTopic topic = core::NoticeTopic::General) = 0;
  virtual void resolveNotice(core::NoticeTopic topic) = 0;
  virtual void beep() = 0;
  // "** LIMIT **" in the mode caption, and a beep.
  virtual void showLimit() = 0;
  virtual void setModeCaption(const QString& caption) = 0;
  virtual void setModeCaption(const QString& caption, double points) = 0;
  // Empties the display at the right and gives it the font size of the texts that follow.
  virtual void clearAccordDisplay() = 0;

  // The board: the 68 buttons and the markers 1..4 over the buttons of the chord that sounds.
  static constexpr std::uint32_t kMarkerYellow = 0x0000FFFF;
  virtual CommandButton* boardButton(int index) const = 0;
  virtual void hideMarkers() = 0;
  virtual void showMarker(int marker, int button, const QString& caption, int shift = 0,
                          std::uint32_t bgr = kMarkerYellow) = 0;
  virtual void holdMarkers() = 0;
  virtual void releaseMarkers() = 0;

  // Places a control made in code, in twips of the design, and tells where one lies.
  virtual void placeDesign(QWidget* widget, int leftTwips, int topTwips, int widthTwips,
                           int heightTwips) = 0;
  virtual QRect designTwips(QWidget* widget) const = 0;
  virtual double scale() const = 0;
};

}  // namespace zondrel::app
