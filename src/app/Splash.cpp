#include "app/Splash.h"

#include <QTimer>

#include "app/controls/CheckBox.h"
#include "app/controls/ControlBase.h"
#include "app/controls/SimpleControls.h"
#include "core/AppState.h"
#include "core/Settings.h"

namespace zondrel::app {

using core::AppState;
namespace settings_keys = core::settings_keys;

namespace {
constexpr int kCaptionLength = 60;
constexpr int kSplashShowMs = 5000;
constexpr int kSplashLeft = 360;
constexpr int kSplashTop = 2100;
constexpr int kSplashWidth = 5520;
constexpr int kSplashHeight = 2190;
}  // namespace

void composeScrollText(AppState& s, const QString& versionCaption, const ScrollWords& words) {
  s.scrollTitle = QStringLiteral("- Zondrel -     ") + versionCaption + QString(21, u' ');
  s.scrollText = s.scrollTitle + QStringLiteral("   ") + words.invitation +
                 QStringLiteral("    info@zondrel.example (Ger/Eng)    ") + words.orWord +
                 QStringLiteral("    hola@zondrel.example (Esp)        ") + words.farewell +
                 QStringLiteral("        ") + s.scrollTitle;
}

SplashPresenter::SplashPresenter(
    core::AppState& state, QWidget& titled, SplashWidgets widgets,
    std::function<void(const QString& key, const QString& value)> storeSetting, QObject* parent)
    : QObject(parent),
      state_(state),
      titled_(titled),
      w_(widgets),
      storeSetting_(std::move(storeSetting)) {
  connect(w_.showTimer, &QTimer::timeout, this, &SplashPresenter::showTick);
  connect(w_.splash, &PictureBox::clickEvent, this, [this] { w_.splash->hide(); });
  connect(w_.never, &CheckBox::clickEvent, this,
          [this] { storeSetting_(settings_keys::kSplash, QStringLiteral("FALSE")); });
  connect(w_.copyright, &PictureBox::clickEvent, this, [this] {
    state_.scrollPos = 1;
    w_.scrollTimer->start();
  });
  connect(w_.scrollTimer, &QTimer::timeout, this, &SplashPresenter::scrollTick);
}

void SplashPresenter::showTick() {
  AppState& s = state_;
  QTimer* timer = w_.showTimer;
  QWidget* splash = w_.splash;
  if (s.splashSetting == QStringLiteral("FALSE")) timer->stop();
  if (s.splashSetting == QStringLiteral("WAIT")) {
    timer->stop();
    splash->hide();
  }
  if (s.splashSetting == QStringLiteral("TRUE")) {
    // Over the left side, which free play leaves empty, so that no button is covered.
    splash->setGeometry(twipsToPixels(kSplashLeft), twipsToPixels(kSplashTop),
                        twipsToPixels(kSplashWidth), twipsToPixels(kSplashHeight));
    QWidget* never = w_.never;
    never->move(never->x(), splash->height() - never->height() - 4);
    splash->show();
    splash->raise();
    s.splashSetting = QStringLiteral("WAIT");
    timer->setInterval(kSplashShowMs);
  }
}

void SplashPresenter::scrollTick() {
  AppState& s = state_;
  QWidget* copyright = w_.copyright;
  copyright->hide();
  titled_.setWindowTitle(s.scrollText.mid(s.scrollPos - 1, kCaptionLength));
  s.scrollPos += 1;
  if (s.scrollPos > s.scrollText.size() - 57) {
    s.scrollPos = 1;
    copyright->show();
    w_.scrollTimer->stop();
  }
}

}  // namespace zondrel::app
