#include "play/XkbLayout.h"

#include <xkbcommon/xkbcommon.h>

namespace zondrel::play {

namespace {
// XKB key codes are evdev codes shifted by 8.
constexpr unsigned kEvdevOffset = 8;
}  // namespace

XkbLayout::XkbLayout(xkb_keymap* keymap, unsigned group) : keymap_(keymap), group_(group) {}

XkbLayout::~XkbLayout() {
  xkb_keymap_unref(keymap_);
}

std::unique_ptr<XkbLayout> XkbLayout::fromNames(const char* layout, const char* variant) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return nullptr;
  const xkb_rule_names names{"evdev", "pc105", layout, variant, nullptr};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_context_unref(context);
  if (!keymap) return nullptr;
  return std::make_unique<XkbLayout>(keymap, 0);
}

QString XkbLayout::printedOn(unsigned evdevCode) const {
  const xkb_keycode_t key = evdevCode + kEvdevOffset;
  const xkb_layout_index_t groups = xkb_keymap_num_layouts_for_key(keymap_, key);
  if (groups == 0) return {};
  const xkb_layout_index_t group = group_ < groups ? group_ : 0;
  const xkb_keysym_t* syms = nullptr;
  if (xkb_keymap_key_get_syms_by_level(keymap_, key, group, 0, &syms) != 1) return {};
  return keyCapOf(syms[0]);
}

}  // namespace zondrel::play
