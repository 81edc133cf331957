#pragma once

#include <QString>
#include <QStringList>

#include "core/Options.h"

namespace zondrel::core {

// Exit statuses of the command-line conversions.
inline constexpr int kConvertOk = 0;
inline constexpr int kConvertBadInput = 1;

struct CommandResult {
  int status = kConvertOk;
  QStringList out;     // for standard output
  QStringList errors;  // for standard error
};

// The conversions run without a window or a synthesizer. Note tables are looked up in the
// working folder's Notes/, then in the shipped defaults; nothing is written but the output file
// the command names.
CommandResult exportMidiCommand(const Options& options, const QString& workRoot,
                                const QString& shippedRoot);
CommandResult importMidiCommand(const Options& options, const QString& workRoot,
                                const QString& shippedRoot);

}  // namespace zondrel::core
