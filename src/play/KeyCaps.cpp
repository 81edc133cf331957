/*
 * Works out the captions shown on the keys during keyboard play. germanCaption gives what the
 * German layout prints for a poll key. layoutCaptions puts the user layout's print in place of a
 * key map letter only where that letter matches the German print. keyCapOf turns an XKB keysym
 * into a key-cap string.
 */
#include "play/KeyCaps.h"

#include <xkbcommon/xkbcommon.h>

#include <utility>

#include "play/PhysicalKeys.h"
#include "play/PollTable.h"

namespace zondrel::play {

namespace {

// Dead keys have no character of their own; the key cap shows the accent alone.
constexpr std::pair<std::uint32_t, char32_t> kDeadKeys[] = {
    {XKB_KEY_dead_grave, U'`'},          {XKB_KEY_dead_acute, U'\u00B4'},
    {XKB_KEY_dead_circumflex, U'^'},     {XKB_KEY_dead_tilde, U'~'},
    {XKB_KEY_dead_diaeresis, U'\u00A8'}, {XKB_KEY_dead_abovering, U'\u00B0'},
    {XKB_KEY_dead_cedilla, U'\u00B8'},   {XKB_KEY_dead_caron, U'\u02C7'},
};

}  // namespace

QString germanCaption(int virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return QString(QChar(virtualKey));
  switch (virtualKey) {
    case vk::kOemComma:
      return QStringLiteral(",");
    case vk::kOemPeriod:
      return QStringLiteral(".");
    case vk::kOemMinus:
      return QStringLiteral("-");
    case vk::kOemPlus:
      return QStringLiteral("+");
    case vk::kOem2:
      return QStringLiteral("#");
    case vk::kOem1:
      return QStringLiteral("\u00DC");
    case vk::kOem3:
      return QStringLiteral("\u00D6");
    case vk::kOem7:
      return QStringLiteral("\u00C4");
    default:
      return {};
  }
}

std::array<QString, 68> layoutCaptions(const std::array<QString, 68>& keyMapCaptions,
                                       const KeyboardLayout& layout) {
  std::array<QString, 68> shown = keyMapCaptions;
  for (std::size_t b = 0; b < shown.size(); ++b) {
    // b is taken modulo the size of the poll key table, so caption slots past its end reuse its
    // keys from the start.
    const int key = kPollKeys[b % kPollKeys.size()];
    const QString german = germanCaption(key);
    // Only letters that the key map copied from the German print are replaced; a letter chosen
    // otherwise stays.
    if (german.isEmpty() || keyMapCaptions[b] != german) continue;
    const QString printed = layout.printedOn(evdevCodeOf(key));
    if (!printed.isEmpty()) shown[b] = printed;
  }
  return shown;
}

QString keyCapOf(std::uint32_t keysym) {
  // The keysym is converted with xkb_keysym_to_utf32, which gives 0 for a symbol without a
  // character. Dead keys are then replaced by their accent.
  char32_t c = xkb_keysym_to_utf32(keysym);
  for (const auto& [dead, accent] : kDeadKeys) {
    if (dead == keysym) c = accent;
  }
  // 0, control characters and DEL give an empty caption.
  if (c < 0x20 || c == 0x7F) return {};
  // Shown in upper case, like a printed cap: 'a' becomes "A".
  c = QChar::toUpper(c);
  return QString::fromUcs4(&c, 1);
}

}  // namespace zondrel::play
