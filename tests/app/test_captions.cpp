#include <QElapsedTimer>
#include <QFontMetrics>
#include <QTextDocumentFragment>

#include "FormFixture.h"
#include "app/UiTexts.h"
#include "app/controls/ControlBase.h"

using namespace zondrel;

namespace {
class Captions : public test::FormFixture {
 protected:
  app::Form1& startIn(const char* languageFile) {
    setSetting(QStringLiteral("LANGUAGE:"), QString::fromLatin1(languageFile));
    return start();
  }
  static std::string widthProblem(const app::Label* label, const QString& text) {
    const int need = QFontMetrics(label->font()).horizontalAdvance(text);
    const int room = label->contentsRect().width();
    return need <= room ? std::string()
                        : QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                              .arg(label->objectName(), text)
                              .arg(need)
                              .arg(room)
                              .toStdString();
  }
};

const char* const kLanguageFiles[] = {"lang_ger.txt", "lang_eng.txt", "lang_spa.txt",
                                      "lang_fre.txt", "lang_bay.txt"};
}  // namespace

// Every caption a language file gives fits the label that shows it, in the label's own font;
// the store caption also takes the replace and insert texts of Label23 and Label24.
TEST_F(Captions, EveryLanguagesCaptionsFitTheirLabels) {
  for (const char* file : kLanguageFiles) {
    SCOPED_TRACE(file);
    app::Form1& f = startIn(file);
    const app::Controls& ui = f.ui();
    const std::pair<app::Label*, QString> shown[] = {
        {ui.Label6, ui.Label6->caption()},
        {ui.Label8, ui.Label8->caption()},
        {ui.Label12, ui.Label12->caption()},
        {ui.Label7, ui.Label7->caption()},
        {ui.Label5, ui.Label5->caption()},
        {ui.Label9, ui.Label9->caption()},
        {ui.Label11, ui.Label11->caption()},
        {ui.Label11, ui.Label23->caption()},
        {ui.Label11, ui.Label24->caption()},
        {ui.Label20, ui.Label20->caption()},
        {ui.Label21, ui.Label21->caption()},
        {ui.Label4, ui.Label4->caption()},
        {ui.Label10, ui.Label10->caption()},
        {ui.Label22, ui.Label22->caption()},
        {ui.Label1, ui.Label1->caption()},
        {ui.Label3, app::tagOf(ui.Label25)},
        {ui.Label3, ui.Label25->caption()},
        // Captions the program sets in English and shows in the language.
        {ui.Label28, app::shownText(f, QStringLiteral("Keyboard-Play"))},
        {ui.Label28, app::shownText(f, QStringLiteral("Keyboard"))},
        {ui.Label28, app::shownText(f, QStringLiteral("< Press ESC to stop >"))},
        {ui.Label29, app::shownText(f, QStringLiteral(">> F1/Space <<"))},
        {ui.Label13, app::shownText(f, QStringLiteral("Sound?"))},
        {ui.Label2, app::shownText(f, QStringLiteral("Replay"))},
        {ui.RecordMe, app::shownText(f, QStringLiteral("Recording ..."))},
        {ui.PullCaption, ui.PullCaption->text()},
        {ui.PushCaption, ui.PushCaption->text()},
        {ui.Infos, app::shownText(f, QStringLiteral("FREE PLAY"))},
        {ui.Infos, app::shownText(f, QStringLiteral("KEYBOARD"))},
        {ui.Infos, app::shownText(f, QStringLiteral("EDIT"))},
    };
    for (const auto& [label, text] : shown) {
      EXPECT_FALSE(text.isEmpty()) << label->objectName().toStdString();
      EXPECT_EQ(widthProblem(label, text), "");
    }
    for (const app::CheckBox* box : {ui.RecordLession, ui.SaveInst, ui.NeverCheck}) {
      EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
    }
    form.reset();
  }
}

// Instrument names are not ours to shorten: the editor's line and the side panel show every
// name of the list whole, in a font no smaller than the label allows.
TEST_F(Captions, EveryInstrumentNameShowsWhole) {
  app::Form1& f = start();
  const auto& names = f.state().instrumentNames;
  ASSERT_GT(names.size(), 100u);
  for (app::Label* label : {f.ui().Label27, f.ui().Label15, f.ui().Label16, f.ui().Label17}) {
    for (const QString& name : names) {
      label->setCaption(name);
      const app::ShownCaption shown = label->shownCaption();
      EXPECT_FALSE(shown.elided) << label->objectName().toStdString() << ": " << name.toStdString();
      EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.text),
                label->contentsRect().width())
          << name.toStdString();
    }
  }
}

// A record's comment lies on its own dark box inside the window, above the notice box's place
// and clear of the instrument line; a long one wraps at words and ends in "…" after a whole
// word, the whole comment in the tooltip, and a short one shows as it is.
TEST_F(Captions, ALongRecordCommentIsCutAtAWordWithItsWholeTextAsTooltip) {
  app::Form1& f = start();
  app::Label* comment = f.ui().ShowComment;
  EXPECT_TRUE(comment->boxed());
  EXPECT_TRUE(f.rect().contains(comment->geometry()));
  EXPECT_FALSE(comment->geometry().intersects(f.ui().Label29->geometry()));

  const QString whole = QStringLiteral(
      "Hold the bellows steady on the push, take the scale on the middle row, breathe at the "
      "bar line, and keep going far longer than any two lines of this box could ever show it");
  comment->setCaption(whole);
  const app::ShownCaption cut = comment->shownCaption();
  ASSERT_TRUE(cut.elided);
  ASSERT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
  const QString kept = cut.text.chopped(1).replace(QLatin1Char('\n'), QLatin1Char(' '));
  ASSERT_TRUE(whole.startsWith(kept)) << kept.toStdString();
  EXPECT_FALSE(whole.at(kept.size()).isLetterOrNumber()) << "cut inside a word";
  const QRect need = QFontMetrics(cut.font).boundingRect(comment->contentsRect(), 0, cut.text);
  EXPECT_LE(need.height(), comment->contentsRect().height());
  EXPECT_LE(need.width(), comment->contentsRect().width());
  EXPECT_EQ(QTextDocumentFragment::fromHtml(comment->toolTip()).toPlainText(), whole);
  EXPECT_FALSE(comment->testAttribute(Qt::WA_TransparentForMouseEvents)) << "tooltip reachable";

  comment->setCaption(QStringLiteral("C major scale, middle row"));
  EXPECT_FALSE(comment->shownCaption().elided);
  EXPECT_EQ(comment->toolTip(), QString());
  EXPECT_TRUE(comment->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A caption far longer than its label costs about one measuring of its text, however many words
// it has: the mode caption in one line, and the comment box over several.
TEST_F(Captions, AVeryLongCaptionIsCutInTimeProportionalToItsLength) {
  app::Form1& f = start();
  QString words;
  while (words.size() < 20000) words += QStringLiteral("wordy ");
  for (app::Label* label : {f.ui().Infos, f.ui().ShowComment}) {
    label->setCaption(words);
    QElapsedTimer clock;
    clock.start();
    const app::ShownCaption cut = label->shownCaption();
    EXPECT_LT(clock.elapsed(), 500) << label->objectName().toStdString();
    ASSERT_TRUE(cut.elided);
    ASSERT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.left(80).toStdString();
    const QString kept = cut.text.chopped(1).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(words.startsWith(kept + QLatin1Char(' '))) << kept.left(80).toStdString();
  }
}
