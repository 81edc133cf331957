#pragma once

#include <QString>
#include <functional>

#include "midi/Progress.h"

class QWidget;

namespace zondrel::app::library {

// How long work may take before its progress dialog shows.
inline constexpr int kProgressShowsAfterMs = 200;

// Runs work on a thread of its own and waits for it while the window goes on answering. When
// the work takes longer than a moment, a window-modal progress dialog over parent shows how far
// it has come (the Progress it reports to), and its Cancel button asks the work to stop. A
// request to quit the program also stops the work. Returns false when the work was stopped.
bool runWithProgress(QWidget& parent, const QString& title, const QString& label,
                     const QString& cancelText, const std::function<void(midi::Progress&)>& work);

}  // namespace zondrel::app::library
