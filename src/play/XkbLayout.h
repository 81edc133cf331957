#pragma once

#include <memory>

#include "play/KeyCaps.h"

struct xkb_keymap;

namespace zondrel::play {

// A layout of an XKB key map: what its keys give without modifiers in one of its groups.
class XkbLayout : public KeyboardLayout {
 public:
  // Takes over the key map.
  XkbLayout(xkb_keymap* keymap, unsigned group);
  ~XkbLayout() override;
  XkbLayout(const XkbLayout&) = delete;
  XkbLayout& operator=(const XkbLayout&) = delete;

  // A layout by its XKB names ("us", "fr", "de" ...), from the system's keyboard data; null when
  // the data does not know it.
  static std::unique_ptr<XkbLayout> fromNames(const char* layout, const char* variant = "");

  QString printedOn(unsigned evdevCode) const override;

 private:
  xkb_keymap* keymap_;
  unsigned group_;
};

}  // namespace zondrel::play
