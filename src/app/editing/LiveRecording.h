#pragma once

#include <QString>

namespace zondrel::app::editing {

// The comment a recording is saved with.
QString recordedComment();

}  // namespace zondrel::app::editing
