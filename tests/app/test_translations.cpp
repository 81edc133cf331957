/*
 * Checks that every text the window shows comes from the chosen language file or reads the same in
 * every language. The language file's texts are gathered into a set. Each caption, tooltip and
 * list row of every widget is then matched against that set, either exactly or with its
 * %-placeholders filled. Whatever fails to match and is not made only of names, note names or key
 * letters is reported. The window-level tests switch language and mode and expect that report to
 * be empty. The note tests expect German and solfège names on screen while stored rows and key
 * captions keep the letter names.
 */
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "FormFixture.h"
#include "app/Language.h"
#include "app/UiTexts.h"
#include "app/editing/EditorPresenter.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "core/NoteNames.h"
#include "play/PollTable.h"

using namespace zondrel;

namespace {

class Translations : public test::FormFixture {};

// Every text of a language file: the line after each numbered or named entry's line.
QSet<QString> fileTexts(const QString& path) {
  // A file that cannot be read gives an empty set, which makes every language-bound text count as
  // foreign.
  const QStringList lines = text::readTextLines(path).value_or(QStringList{});
  QSet<QString> texts;
  // The loop stops one line short of the end, because a marker on the last line has no text after
  // it.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    // Only the line after a '#' line is taken. For example, the lines '#12', 'Play', 'Stop' give
    // just 'Play'.
    if (lines.at(i).startsWith(u'#')) texts.insert(lines.at(i + 1).trimmed());
  }
  return texts;
}

// A shown text is the file's text when it equals one, or one with its "%1" filled in.
bool fromFile(const QString& shown, const QSet<QString>& texts) {
  // Both sides are trimmed, so padding around a caption does not matter.
  const QString s = shown.trimmed();
  if (texts.contains(s)) return true;
  for (const QString& t : texts) {
    // Texts without '%' were already tried by the exact lookup above.
    if (!t.contains(u'%')) continue;
    // Each %N becomes a gap that matches anything. For example, 'Track %1 of %2' splits into
    // 'Track ', ' of ' and '', which escape and join to ^Track .* of .*$, so 'Track 3 of 9'
    // matches. Only single-digit placeholders are recognised.
    QStringList parts = t.split(QRegularExpression(QStringLiteral("%\\d")));
    for (QString& part : parts) part = QRegularExpression::escape(part);
    const QRegularExpression filled(QStringLiteral("^") + parts.join(QStringLiteral(".*")) +
                                    QStringLiteral("$"));
    if (filled.match(s).hasMatch()) return true;
  }
  return false;
}

// Names, numbers, note names and key letters read the same in every language.
bool languageFree(const QString& shown) {
  static const QSet<QString> names = {"Zondrel", "Version", "Tempo",   "Alt",
                                      "Deutsch", "English", "Español", "Français"};
  // A note is a single capital letter, a letter from A to H followed by b, or a solfège syllable
  // with an optional b. So 'Sib', 'Eb' and 'F' pass, while 'Bass' does not.
  static const QRegularExpression note(
      QStringLiteral("^(\\p{Lu}|[A-H]b|(Do|Ré|Re|Mi|Fa|Sol|La|Si)b?)$"));
  // Splitting on everything that is not a letter means 'Version 1.4' yields only the word
  // 'Version'.
  static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
  for (const QString& word : shown.split(nonLetters, Qt::SkipEmptyParts)) {
    // One word outside both sets makes the whole text language-bound; a text with no letters at
    // all passes.
    if (!names.contains(word) && !note.match(word).hasMatch()) return false;
  }
  return true;
}

// Controls whose texts are the user's or the instrument list's, not the program's.
const QSet<QString> kUserTexts = {"Label15",    "Label16",     "Label17",
                                  "Label27",    "ShowComment", "Label2",
                                  "EditorTMP2", "EditorTMP3",  "AccordDisplay"};

// Every caption, tooltip and step-list row of the window, visible or not, that the language
// file of the current language does not hold.
QStringList foreignTexts(app::Form1& f, const QSet<QString>& texts) {
  QStringList found;
  // Each finding records the control's name with its text, so a failure prints every offending
  // control.
  const auto check = [&](const QString& where, const QString& shown) {
    if (!languageFree(shown) && !fromFile(shown, texts))
      found << where + QStringLiteral(": ") + shown;
  };
  for (QWidget* w : f.findChildren<QWidget*>()) {
    // Controls in kUserTexts are skipped entirely, their tooltips included.
    if (kUserTexts.contains(w->objectName())) continue;
    const QString name = w->objectName();
    if (auto* l = qobject_cast<app::Label*>(w)) check(name, l->text());
    if (auto* b = qobject_cast<app::CommandButton*>(w)) check(name, b->text());
    if (auto* c = qobject_cast<app::CheckBox*>(w)) check(name, c->text());
    // Tooltips beginning with '<p>' are left unchecked.
    if (!w->toolTip().startsWith(QStringLiteral("<p>")))
      check(name + QStringLiteral(" tip"), w->toolTip());
    auto* list = qobject_cast<app::ListBox*>(w);
    // Rows of a FileListBox are not checked; every other list has each of its rows checked.
    if (list && !qobject_cast<app::FileListBox*>(w)) {
      for (int i = 0; i < list->count(); ++i) check(name, list->item(i)->text());
    }
  }
  return found;
}

}  // namespace

TEST_F(Translations, EveryTextOfTheWindowComesFromTheChosenLanguage) {
  app::Form1& f = start();
  // One window is reused across all five languages, so each choice must replace every text the
  // previous language left behind.
  for (const char* language : {"lang_eng", "lang_ger", "lang_spa", "lang_fre", "lang_bay"}) {
    SCOPED_TRACE(language);
    f.languages().choose(QString::fromLatin1(language));
    const QSet<QString> texts =
        fileTexts(work->path(QStringLiteral("Data/%1.txt").arg(QLatin1String(language))));
    // Joining the findings makes a failure print every foreign text at once; an empty result means
    // none were found.
    EXPECT_EQ(foreignTexts(f, texts).join(u'\n').toStdString(), "") << "free play";
    // Only the English file's scrolling line holds this phrase.
    EXPECT_EQ(f.state().scrollText.contains(QStringLiteral("Just write a mail")),
              QLatin1String(language) == QLatin1String("lang_eng"))
        << "the line the window caption scrolls through";

    // Texts are checked again on entering keyboard play and again after toggling it off.
    f.presenters().keyboard->startPlay();
    EXPECT_EQ(foreignTexts(f, texts).join(u'\n').toStdString(), "") << "keyboard play";
    f.presenters().keyboard->toggle();
    EXPECT_EQ(foreignTexts(f, texts).join(u'\n').toStdString(), "") << "after keyboard play";

    // The editor is checked after storing pauses, and the limit notice after showLimit. cancel
    // then returns to free play for the next language.
    f.presenters().editor->enter();
    f.presenters().editor->storePause(true);
    f.presenters().editor->storePause(false);
    EXPECT_EQ(foreignTexts(f, texts).join(u'\n').toStdString(), "") << "editor";
    f.showLimit();
    EXPECT_EQ(foreignTexts(f, texts).join(u'\n').toStdString(), "") << "limit";
    f.presenters().editor->cancel();
  }
}

TEST_F(Translations, ListsAndModeCaptionShowTheLanguageButHoldWhatFilesStore) {
  app::Form1& f = start();
  f.languages().choose(QStringLiteral("lang_ger"));
  f.presenters().editor->enter();
  // The caption keeps the fixed mode name, while the text shows the chosen language's word for it.
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("EDIT"));
  EXPECT_EQ(f.ui().Infos->text(), QStringLiteral("EDITOR"));
  f.presenters().editor->storePause(true);
  ASSERT_EQ(f.ui().EditBox->rowCount(), 1);
  // row(0) holds the stored form; the item's text is the German form shown on screen. Switching to
  // French changes only the shown form.
  EXPECT_EQ(f.ui().EditBox->row(0), QStringLiteral("-BREAK PLAY-"));
  EXPECT_EQ(f.ui().EditBox->item(0)->text(), QStringLiteral("-PAUSE KLINGT-"));
  f.languages().choose(QStringLiteral("lang_fre"));
  EXPECT_EQ(f.ui().EditBox->item(0)->text(), QStringLiteral("-PAUSE SONORE-"));
  f.presenters().editor->cancel();
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY"));
  EXPECT_EQ(f.ui().Infos->text(), QStringLiteral("JEU LIBRE"));
  EXPECT_EQ(f.ui().InfosCopy->text(), QStringLiteral("JEU LIBRE"));
}

TEST(NoteNames, FollowTheLanguagesCustomInWhatIsShown) {
  using core::NoteNaming;
  struct Case {
    NoteNaming naming;
    const char* held;
    const char* shown;
  };
  // German shows B as H and Bb as B. Solfège maps letters to syllables and keeps b and # as
  // suffixes. Words that are not note names, such as '-BREAK PLAY-' or 'Bass', stay as they are.
  const Case cases[] = {
      {NoteNaming::Letters, "A  B  Bb F#", "A  B  Bb F#"},
      {NoteNaming::German, "A  B  Bb F#", "A  H  B F#"},
      {NoteNaming::German, "C /", "C /"},
      {NoteNaming::German, "Bb-Eb-Ab", "B-Eb-Ab"},
      {NoteNaming::SolfegeFrench, "C D E F G A B", "Do Ré Mi Fa Sol La Si"},
      {NoteNaming::SolfegeSpanish, "D Bb F#", "Re Sib Fa#"},
      {NoteNaming::SolfegeFrench, "G-C-F", "Sol-Do-Fa"},
      {NoteNaming::German, "-BREAK PLAY-", "-BREAK PLAY-"},
      {NoteNaming::SolfegeFrench, "Alt. Bass 12", "Alt. Bass 12"},
      // An accidental glued to a word is not one; the letter before it still is a note.
      {NoteNaming::SolfegeSpanish, "C#x Cbx Bb#", "Do#x Cbx Sib#"},
      {NoteNaming::German, "B#b xB Bx", "H#b xB Bx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::nameNotes(QString::fromUtf8(c.held), c.naming), QString::fromUtf8(c.shown))
        << c.held;
  }
  // Solfège is chosen by the language file only when the style asked for is 'solfege'; any other
  // style gives Letters, even for the German file.
  EXPECT_EQ(core::noteNamingFor(QStringLiteral("solfege"), QStringLiteral("lang_fre.txt")),
            NoteNaming::SolfegeFrench);
  EXPECT_EQ(core::noteNamingFor(QStringLiteral("solfege"), QStringLiteral("lang_spa.txt")),
            NoteNaming::SolfegeSpanish);
  EXPECT_EQ(core::noteNamingFor(QStringLiteral("anything"), QStringLiteral("lang_ger.txt")),
            NoteNaming::Letters);
}

TEST_F(Translations, GermanButtonsShowHButHoldB) {
  app::Form1& f = start();
  f.languages().choose(QStringLiteral("lang_ger"));
  int shownH = 0;
  // Only keys whose stored caption is B are checked. Their shown text must be H while the caption
  // stays B.
  for (int i = 0; i < 68; ++i) {
    const app::CommandButton* key = f.Keys(i);
    if (key->caption().trimmed() != QStringLiteral("B")) continue;
    EXPECT_EQ(key->text().trimmed(), QStringLiteral("H"));
    ++shownH;
  }
  // At least one B key must exist, or the loop above proves nothing.
  EXPECT_GT(shownH, 0);
  f.languages().choose(QStringLiteral("lang_eng"));
  // Back in English, shown text and caption agree on every key.
  for (int i = 0; i < 68; ++i) EXPECT_EQ(f.Keys(i)->text(), f.Keys(i)->caption());
}

// Keyboard play shows the keys' letters on the buttons, which stay as they are; every note it
// shows is named in the language's custom: a note table chosen there, the markers of the notes
// played and the rows recorded.
TEST_F(Translations, KeyboardPlayNamesNotesButNotKeyLetters) {
  app::Form1& f = start();
  f.languages().choose(QStringLiteral("lang_ger"));
  const core::AppState& s = f.state();
  f.presenters().keyboard->startPlay();
  bool keyB = false;
  for (int i = 0; i < 68; ++i) {
    // In keyboard play the buttons show key letters, so text and caption must match even in
    // German.
    EXPECT_EQ(f.Keys(i)->text(), f.Keys(i)->caption()) << "key letters: button " << i;
    keyB = keyB || f.Keys(i)->caption() == QStringLiteral("B");
  }
  EXPECT_TRUE(keyB) << "the letter B is on a button and is no note";

  // The pull button that plays B, under a key the poll reads.
  const auto pullB = [&s] {
    // Searches the 34 pull notes for B and returns -1 if none holds it, which the following assert
    // turns into a failure.
    for (int b = 0; b < 34; ++b) {
      if (s.noteNames[static_cast<std::size_t>(b)].trimmed() == QStringLiteral("B")) return b;
    }
    return -1;
  };
  const int recorded = pullB();
  ASSERT_GE(recorded, 0);
  // The first click starts recording and the second stops it. The key is held across three record
  // ticks, so the chord is captured before release.
  f.ui().OnlineRecord->click();
  f.keyState().press(play::kPollKeys[static_cast<std::size_t>(recorded)]);
  f.presenters().keyboard->keysChanged();
  for (int i = 0; i < 3; ++i) f.presenters().editor->recordTick();
  f.keyState().releaseAll();
  f.presenters().keyboard->keysChanged();
  f.ui().OnlineRecord->click();
  app::ListBox* rows = f.ui().EditBox;
  int chordRow = 0;
  while (chordRow < rows->rowCount() && rows->row(chordRow).startsWith(u'-')) ++chordRow;
  // Leading rows that begin with '-' are marker rows; the first row after them must exist and hold
  // the recorded chord.
  ASSERT_LT(chordRow, rows->rowCount());
  EXPECT_EQ(rows->row(chordRow).trimmed(), QStringLiteral("B"));
  // The row is stored as B and shown as H.
  EXPECT_EQ(rows->item(chordRow)->text().trimmed().toStdString(), "H") << "the row recorded";

  // Choosing the A-D-G table must keep keyboard play running and must rename the B keys to H.
  pickFile(f.ui().NoteList, QStringLiteral("Notes_A-D-G.txt"));
  ASSERT_EQ(f.mode(), core::ProgramMode::KeyboardPlay);
  int shownH = 0;
  for (int i = 0; i < 68; ++i) {
    if (f.Keys(i)->caption().trimmed() != QStringLiteral("B")) continue;
    EXPECT_EQ(f.Keys(i)->text().trimmed().toStdString(), "H") << "button " << i;
    ++shownH;
  }
  EXPECT_GT(shownH, 0);
  // pullB runs again because the new table may put B on a different button.
  const int played = pullB();
  ASSERT_GE(played, 0);
  f.keyState().press(play::kPollKeys[static_cast<std::size_t>(played)]);
  f.presenters().keyboard->keysChanged();
  // The marker shows the note that was played, named in German as H.
  EXPECT_TRUE(f.Acco2(1)->isVisible());
  EXPECT_EQ(f.Acco2(1)->text().trimmed().toStdString(), "H") << "the marker of the note";
  f.keyState().releaseAll();
  f.presenters().keyboard->keysChanged();
}
