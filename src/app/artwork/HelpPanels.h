#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

// The editor's help panels: a title over paragraphs in which "{name}" stands for a small
// picture of the editor button it names.
namespace zondrel::app::artwork {

struct HelpPage {
  QString title;
  QStringList paragraphs;
};

// The text of panel 1 or 2 in a language code as helpLanguage() returns it.
HelpPage helpPage(int panel, const QString& language);
void paintHelp(QPainter& p, QSizeF size, const HelpPage& page);
QString helpLanguage(const QString& code);

}  // namespace zondrel::app::artwork
