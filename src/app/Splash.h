#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QTimer;
class QWidget;

namespace zondrel::core {
struct AppState;
}  // namespace zondrel::core

namespace zondrel::app {

class CheckBox;
class PictureBox;

// The words of the information line in the chosen language; every language load puts them in.
struct ScrollWords {
  QString invitation;
  QString orWord;
  QString farewell;
};

// The information line run through the window caption.
void composeScrollText(core::AppState& state, const QString& versionCaption,
                       const ScrollWords& words = {});

// The splash over the left side at the start, its "never again" box (the choice is stored), the
// copyright sign and the scroll line it starts in the window's caption.
struct SplashWidgets {
  QTimer* showTimer = nullptr;
  PictureBox* splash = nullptr;
  CheckBox* never = nullptr;
  PictureBox* copyright = nullptr;
  QTimer* scrollTimer = nullptr;
};

class SplashPresenter : public QObject {
 public:
  // The caption scrolls through titled's window title; storeSetting keeps the "never" choice.
  SplashPresenter(core::AppState& state, QWidget& titled, SplashWidgets widgets,
                  std::function<void(const QString& key, const QString& value)> storeSetting,
                  QObject* parent = nullptr);

  // The splash timer: shows the splash when the settings ask for it, takes it down after.
  void showTick();
  void scrollTick();

 private:
  core::AppState& state_;
  QWidget& titled_;
  SplashWidgets w_;
  std::function<void(const QString&, const QString&)> storeSetting_;
};

}  // namespace zondrel::app
