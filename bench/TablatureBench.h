#pragma once

namespace zondrel::bench {

// A 500-step record as tablature: laid out and drawn as the window draws it, and exported.
void benchTablature();

}  // namespace zondrel::bench
