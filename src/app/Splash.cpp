#include "app/Splash.h"

#include "app/Form1.h"
#include "app/SettingsFile.h"
#include "app/controls/ControlBase.h"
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

void WireSplash(Form1& form) {
  Controls& ui = form.ui();
  QObject::connect(ui.SplashTimer, &QTimer::timeout, &form, [&form] { SplashTimer_Timer(form); });
  QObject::connect(ui.Splashscreen, &PictureBox::clickEvent, &form,
                   [&form] { Splashscreen_Click(form); });
  QObject::connect(ui.NeverCheck, &CheckBox::clickEvent, &form,
                   [&form] { NeverCheck_Click(form); });
  QObject::connect(ui.Copyright, &PictureBox::clickEvent, &form,
                   [&form] { Copyright_Click(form); });
  QObject::connect(ui.scrolltext, &QTimer::timeout, &form, [&form] { scrolltext_Timer(form); });
}

void SplashTimer_Timer(Form1& form) {
  AppState& s = form.state();
  QTimer* timer = form.ui().SplashTimer;
  QWidget* splash = form.ui().Splashscreen;
  if (s.splashSetting == QStringLiteral("FALSE")) timer->stop();
  if (s.splashSetting == QStringLiteral("WAIT")) {
    timer->stop();
    splash->hide();
  }
  if (s.splashSetting == QStringLiteral("TRUE")) {
    // Over the left side, which free play leaves empty, so that no button is covered.
    splash->setGeometry(twipsToPixels(kSplashLeft), twipsToPixels(kSplashTop),
                        twipsToPixels(kSplashWidth), twipsToPixels(kSplashHeight));
    QWidget* never = form.ui().NeverCheck;
    never->move(never->x(), splash->height() - never->height() - 4);
    splash->show();
    splash->raise();
    s.splashSetting = QStringLiteral("WAIT");
    timer->setInterval(kSplashShowMs);
  }
}

void Splashscreen_Click(Form1& form) {
  form.ui().Splashscreen->hide();
}

void NeverCheck_Click(Form1& form) {
  SaveSettings(form, settings_keys::kSplash, QStringLiteral("FALSE"));
}

void Copyright_Click(Form1& form) {
  form.state().scrollPos = 1;
  form.ui().scrolltext->start();
}

void scrolltext_Timer(Form1& form) {
  AppState& s = form.state();
  QWidget* copyright = form.ui().Copyright;
  copyright->hide();
  form.setWindowTitle(s.scrollText.mid(s.scrollPos - 1, kCaptionLength));
  s.scrollPos += 1;
  if (s.scrollPos > s.scrollText.size() - 57) {
    s.scrollPos = 1;
    copyright->show();
    form.ui().scrolltext->stop();
  }
}

}  // namespace zondrel::app
