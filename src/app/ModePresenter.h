#pragma once

#include <QObject>
#include <QString>

#include "app/Controls.h"
#include "core/ProgramMode.h"

namespace zondrel::app {

// Puts each mode's view on the window when the core's mode changes, and keeps the large mode
// caption and its shadow copy showing the same text.
class ModePresenter : public QObject {
  Q_OBJECT
 public:
  ModePresenter(Controls& ui, QObject* parent = nullptr) : QObject(parent), ui_(ui) {}

  void showModeView(core::ProgramMode mode);
  void setCaption(const QString& caption);
  void setCaption(const QString& caption, double points);
  // The caption shown again after a view that hid it.
  void showCaption();
  QString caption() const { return ui_.Infos->caption(); }

 private:
  Controls& ui_;
};

}  // namespace zondrel::app
