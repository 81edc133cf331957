#pragma once

#include <QString>

namespace zondrel::records {

// A name typed for a record is a file name, never a path: not empty, no separator, no "..",
// no control character and no character a file name may not hold on any common system.
bool isValidRecordName(const QString& name);

}  // namespace zondrel::records
