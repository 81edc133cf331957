#include <QFile>
#include <QTest>

#include "FormFixture.h"
#include "app/controls/ControlBase.h"

using namespace zondrel;

namespace {
class NoteList : public test::FormFixture {
 protected:
  void choose(const QString& name) { pickFile(form->ui().NoteList, name); }
  void writeTable(const QString& name, const QStringList& lines) {
    ASSERT_TRUE(text::writeTextLinesAtomic(work->path(QStringLiteral("Notes/") + name), lines));
  }
};
}  // namespace

TEST_F(NoteList, ChoosingATableRelabelsAndRetunesTheButtons) {
  app::Form1& f = start();
  f.ui().Infos->setCaption(QStringLiteral("MyRecord"));
  choose(QStringLiteral("Notes_Bb-Eb-Ab.txt"));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("Bb-Eb-Ab"));
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("F "));
  EXPECT_EQ(f.state().buttonNotes[0], QStringLiteral("53"));
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY"));
  EXPECT_EQ(app::fontPoints(f.ui().InfosCopy), 22);
  EXPECT_EQ(app::fontPoints(f.Keys(40)), 12);
}

TEST_F(NoteList, AListedNameMatchesWithoutRegardToCase) {
  app::Form1& f = start();
  writeTable(QStringLiteral("NOTES_X-Y-Z.TXT"),
             text::readTextLines(work->path(QStringLiteral("Notes/Notes_G-C-F.txt"))).value());
  choose(QStringLiteral("NOTES_X-Y-Z.TXT"));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("X-Y-Z"));
}

TEST_F(NoteList, ABadTableKeepsThePreviousOneAndSaysWhy) {
  app::Form1& f = start();
  const QStringList good =
      text::readTextLines(work->path(QStringLiteral("Notes/Notes_G-C-F.txt"))).value();
  QStringList badNumber = good;
  badNumber[30] = QStringLiteral("60 ab 64");
  const struct {
    QString name;
    QStringList lines;
    const char* why;
  } cases[] = {{QStringLiteral("Notes_Short.txt"), good.mid(0, 40), "lines"},
               {QStringLiteral("Notes_Bad-Num-X.txt"), badNumber, "note number"}};
  for (const auto& c : cases) {
    writeTable(c.name, c.lines);
    choose(c.name);
    EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("G-C-F")) << c.why;
    EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D ")) << c.why;
    EXPECT_EQ(f.state().noteTableFile, QStringLiteral("Notes_G-C-F.txt")) << c.why;
    const QString notice = f.ui().StatusNotice->caption();
    EXPECT_TRUE(notice.contains(c.name)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QString::fromLatin1(c.why))) << notice.toStdString();
  }
}

TEST_F(NoteList, AMissingTableOrAShortNameIsRefused) {
  app::Form1& f = start();
  const QStringList good =
      text::readTextLines(work->path(QStringLiteral("Notes/Notes_G-C-F.txt"))).value();
  writeTable(QStringLiteral("NOTES.txt"), good);
  choose(QStringLiteral("NOTES.txt"));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("too short")));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("G-C-F"));

  writeTable(QStringLiteral("Notes_Gone-A-B.txt"), good);
  app::FileListBox* list = f.ui().NoteList;
  list->refresh();
  ASSERT_TRUE(QFile::remove(work->path(QStringLiteral("Notes/Notes_Gone-A-B.txt"))));
  list->setListIndex(list->QListWidget::row(
      list->findItems(QStringLiteral("Notes_Gone-A-B.txt"), Qt::MatchExactly).first()));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("Notes_Gone-A-B.txt")));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("G-C-F"));
  EXPECT_EQ(f.Keys(67)->caption(), QStringLiteral("G "));
}

TEST_F(NoteList, RowNumbersComeAndGoWithTheCheckBox) {
  app::Form1& f = start();
  app::CheckBox* box = f.ui().OrvezFormat;
  box->setValue(true);
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("G1"));
  EXPECT_EQ(f.Keys(33)->caption(), QStringLiteral("C12"));
  EXPECT_EQ(f.state().noteNames[0], QStringLiteral("D ")) << "the note names stay";
  box->setValue(false);
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D "));

  f.ui().AccorTyp->setCaption(QStringLiteral("Steirisch"));
  box->setValue(true);
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D ")) << "no row names: captions unchanged";
}
