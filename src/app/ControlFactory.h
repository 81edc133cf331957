#pragma once

#include <QWidget>

#include "app/ControlTable.h"

namespace zondrel::app {

// A control of the table as designed, with its caption, pictures, colours and alignment; its
// name, place, font and visibility are the window's to set.
QWidget* makeControl(const ControlSpec& spec, QWidget* parentWidget);

}  // namespace zondrel::app
