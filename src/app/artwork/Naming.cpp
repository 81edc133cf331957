/*
 * Builds the file names of the generated pictures and a list pairing each name with functions that
 * render it. everyPicture lists every Art in enum order, then the background, then both help
 * panels in each of the four languages, then one icon per entry of kIconSides. Icons get a null
 * scaled renderer.
 */
#include "app/artwork/Rendering.h"

namespace zondrel::app::artwork {

QStringList helpLanguages() {
  return {QStringLiteral("ger"), QStringLiteral("eng"), QStringLiteral("spa"),
          QStringLiteral("fre")};
}

QString sharpSuffix() {
  return QStringLiteral("@2x");
}

QString pictureName(Art art) {
  // The name uses the enum's number, so reordering Art renames the files; for example, value 0
  // gives "art-0".
  return QStringLiteral("art-%1").arg(static_cast<int>(art));
}

QString backgroundName() {
  return QStringLiteral("background");
}

QString helpPanelName(int panel, const QString& language) {
  return QStringLiteral("help-%1-%2").arg(panel).arg(language);
}

QString iconName(int side) {
  return QStringLiteral("icon-%1").arg(side);
}

std::vector<NamedPicture> everyPicture() {
  std::vector<NamedPicture> all;
  for (int i = 0; i < kArtCount; ++i) {
    const Art art = static_cast<Art>(i);
    // The lambdas capture by value, so they stay valid after the loop variable is gone.
    all.push_back({pictureName(art), [art] { return renderPicture(art); },
                   [art](qreal scale) { return renderPicture(art, scale); }});
  }
  all.push_back({backgroundName(), [] { return renderBackground(); },
                 [](qreal scale) { return renderBackground(scale); }});
  for (int panel : {1, 2}) {
    // This yields eight entries, from "help-1-ger" to "help-2-fre", in the order helpLanguages
    // returns.
    for (const QString& language : helpLanguages())
      all.push_back(
          {helpPanelName(panel, language),
           [panel, language] { return renderHelpPanel(panel, language); },
           [panel, language](qreal scale) { return renderHelpPanel(panel, language, scale); }});
  }
  for (int side : kIconSides)
    all.push_back({iconName(side), [side] { return renderIcon(side); }, nullptr});
  return all;
}

}  // namespace zondrel::app::artwork
