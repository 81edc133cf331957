/*
 * Sets the record list's file pattern to lessons or records, as the RecordLession check box says,
 * and gives Label3 either the caption or the tag of Label25.
 */
#include "records/ui/RecordListUi.h"

#include "app/Form1.h"
#include "app/controls/ControlBase.h"

namespace zondrel::records::ui {

void ApplyListFilter(app::Form1& form) {
  app::FileListBox* list = form.fileList(QStringLiteral("RecordList"));
  app::Label* titles = form.label(QStringLiteral("Label25"));
  if (form.check(QStringLiteral("RecordLession"))->value()) {
    list->setPattern(QStringLiteral("Lesson*"));
    form.label(QStringLiteral("Label3"))->setCaption(titles->caption());
  } else {
    list->setPattern(QStringLiteral("Record*"));
    form.label(QStringLiteral("Label3"))->setCaption(app::tagOf(titles));
  }
}

}  // namespace zondrel::records::ui
