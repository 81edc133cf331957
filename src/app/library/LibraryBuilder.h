#pragma once

#include "app/library/LibraryPresenter.h"

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::library {

// The record library's presenter over the window's controls, a child of the window.
LibraryPresenter* buildLibrary(app::Form1& form);

}  // namespace zondrel::app::library
