#include "core/NumericValue.h"

namespace zondrel::core {

double numericValue(const QString& text) {
  auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isBlank(text.at(i))) ++i;

  double sign = 1.0;
  if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
    if (text.at(i) == u'-') sign = -1.0;
    ++i;
  }
  double value = 0.0;
  double scale = 0.0;  // 0 before the decimal point, then 0.1, 0.01, ...
  for (; i < n; ++i) {
    const QChar c = text.at(i);
    if (isBlank(c)) continue;
    if (c == u'.' && scale == 0.0) {
      scale = 0.1;
      continue;
    }
    if (c < u'0' || c > u'9') break;
    const int digit = c.unicode() - u'0';
    if (scale == 0.0) {
      value = value * 10.0 + digit;
    } else {
      value += digit * scale;
      scale /= 10.0;
    }
  }
  return sign * value;
}

}  // namespace zondrel::core
