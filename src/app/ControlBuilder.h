#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "accordion/Grid.h"
#include "app/Controls.h"
#include "app/controls/DesignPlacer.h"

namespace zondrel::app {

namespace board {
class MarkerLabel;
}

// Builds the window's controls and timers from the control table, each placed in the design,
// and binds the typed handles to them. Text boxes take their font after the first paint.
void buildControlTable(QWidget* window, DesignPlacer& placer, Controls& ui,
                       std::vector<QTimer*>& timers,
                       const std::function<void(std::function<void()>)>& afterFirstPaint);

// The board: the 68 buttons in their places and the markers 1..4 that go over them.
struct BoardControls {
  std::array<CommandButton*, accordion::kButtonCount> buttons{};
  std::array<board::MarkerLabel*, 5> markers{};
};
BoardControls buildBoardControls(QWidget* window, DesignPlacer& placer);

}  // namespace zondrel::app
