#pragma once

#include <QString>

namespace zondrel::bench {

// The whole-tune button choice on a tune of 2,000 notes, as played and transposed.
void benchButtonChoice(const QString& shippedRoot);

}  // namespace zondrel::bench
