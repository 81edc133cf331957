#include "records/RecordName.h"

namespace zondrel::records {

bool isValidRecordName(const QString& name) {
  if (name.trimmed().isEmpty() || name.contains(QStringLiteral(".."))) return false;
  // Windows refuses names ending in a dot or a blank; the file must open there too.
  if (name.endsWith(u'.') || name.endsWith(u' ')) return false;
  static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) return false;
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
  }
  return true;
}

}  // namespace zondrel::records
