#pragma once

#include <QPageSize>
#include <QString>

#include "app/tablature/TablaturePainter.h"
#include "records/RecordFile.h"
#include "records/Tablature.h"

namespace zondrel::app::tablature {

// The row captions of a tuning such as "G-C-F"; empty captions (note names from the record) for
// a tuning name without rows.
TabCaptions rowCaptionsOf(const QString& tuning);

// A record read from its file, with its name taken from the file name.
TabDocument tablatureDocument(const Record& record, const QString& fileName,
                              const TabCaptions& captions, TabStyle style);

// Writes the tablature of a record file to a PDF or SVG file without a window. Messages go to
// standard error; returns the exit status, 0 when the file was written.
int runTablatureCommand(const QString& recordPath, const QString& outPath, TabStyle style,
                        QPageSize::PageSizeId paper);

}  // namespace zondrel::app::tablature
