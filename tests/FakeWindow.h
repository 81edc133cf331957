#pragma once

#include <QRect>
#include <QStringList>
#include <vector>

#include "app/Window.h"

namespace zondrel::test {

// The window services a presenter asks for, with nothing behind them: texts are their English,
// notices and the mode caption are kept for the test to read, the board has no buttons, and
// markers are kept by the button they go over. Tests override what they need more of.
class FakeWindow : public app::Window {
 public:
  QString text(const char*, const QString& fallback) const override { return fallback; }
  QString text(const char* key) const override { return QString::fromLatin1(key); }
  void onLanguageLoaded(std::function<void()>) override {}
  void afterFirstPaint(std::function<void()> action) override { action(); }
  void notify(const QString& message, core::NoticeTopic) override { notices << message; }
  void showNotice(const QString& message, core::NoticeTopic) override { notices << message; }
  void resolveNotice(core::NoticeTopic) override {}
  void beep() override {}
  void showLimit() override {}
  void setModeCaption(const QString& caption) override { shownCaption = caption; }
  void setModeCaption(const QString& caption, double) override { shownCaption = caption; }
  QString modeCaption() const override { return shownCaption; }
  void clearAccordDisplay() override {}
  app::CommandButton* boardButton(int) const override { return nullptr; }
  void hideMarkers() override { markers.clear(); }
  void showMarker(int, int button, const QString&, int, std::uint32_t) override {
    markers.push_back(button);
  }
  void holdMarkers() override {}
  void releaseMarkers() override {}
  void placeDesign(QWidget*, int, int, int, int) override {}
  QRect designTwips(QWidget*) const override { return {}; }
  double scale() const override { return 1; }

  QStringList notices;
  QString shownCaption;
  std::vector<int> markers;
};

}  // namespace zondrel::test
