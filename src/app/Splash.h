#pragma once

#include <QString>

namespace zondrel::core {
struct AppState;
}  // namespace zondrel::core

namespace zondrel::app {

class Form1;

// The words of the information line in the chosen language; every language load puts them in.
struct ScrollWords {
  QString invitation;
  QString orWord;
  QString farewell;
};

// The information line run through the window caption.
void composeScrollText(core::AppState& state, const QString& versionCaption,
                       const ScrollWords& words = {});

// Connects the splash, its "never again" box, the copyright sign and the caption's scroll line.
void WireSplash(Form1& form);
void SplashTimer_Timer(Form1& form);
void Splashscreen_Click(Form1& form);
void NeverCheck_Click(Form1& form);
void Copyright_Click(Form1& form);
void scrolltext_Timer(Form1& form);

}  // namespace zondrel::app
