// The Load event of the window: the start-up sequence, in its order.
#include "app/Form1.h"
#include "app/Hints.h"
#include "app/Language.h"
#include "app/MidiInputChooser.h"
#include "app/Panels.h"
#include "app/SettingsFile.h"
#include "app/Splash.h"
#include "app/UiTexts.h"
#include "app/board/NoteTableUi.h"
#include "app/controls/ControlBase.h"
#include "app/library/RecordListUi.h"
#include "app/sound/Instruments.h"

namespace zondrel::app {

using core::AppState;

namespace {
constexpr int kWindowCaptionLength = 60;
}  // namespace

void Form1::Form_Load() {
  AppState& s = state();
  s.crlf = QStringLiteral("\r\n");
  // The label shows the release without its patch number.
  const QString version =
      QStringLiteral("Version %1   ").arg(QStringLiteral(ZONDREL_VERSION).section(u'.', 0, 1));
  ui_.Version->setCaption(version);
  ui_.Version_Shadow->setCaption(version);
  setWidthTwips(kClosedPanelWidthTwips);
  composeScrollText(s, ui_.Version->caption());
  composeInfoTexts(s);
  ui_.Label20->hide();
  ui_.Label21->hide();
  s.pollInterval = 10;
  player().setTempoOffset(100);
  ui_.Label28->setCaption(QStringLiteral("Keyboard-Play"));
  s.txtExt = QStringLiteral(".txt");
  s.iniExt = QStringLiteral(".ini");
  ui_.RecordList->setPath(work().path(QStringLiteral("Records")));
  ui_.NoteList->setPattern(QStringLiteral("NOTES*.*"));
  ui_.NoteList->setPath(work().path(QStringLiteral("Notes")));
  s.dataFolder = QStringLiteral("Data/");
  CommandButton* vrMode = ui_.VRMode;
  vrMode->setDisabledPicture(vrMode->picture());
  s.selectedInstrument = 22;
  s.noteTableFile = QStringLiteral("Notes_G-C-F") + s.txtExt;
  board::LoadNoteTable(*this);
  player().setMode(records::PlayMode::Single);
  s.languageFile = QStringLiteral("lang_ger") + s.txtExt;
  const int storedInstrument = ReadSettings(*this);
  InstallLanguageTexts(*this);
  LoadLanguage(*this);
  // The scroll line speaks the language just loaded.
  setWindowTitle(s.scrollText.left(kWindowCaptionLength));

  ui_.Check2->setValue(true);
  if (s.helpEditSetting == QStringLiteral("FALSE")) ui_.Check2->setValue(false);
  ui_.Tafel1->hide();
  ui_.Tafel2->hide();

  if (storedInstrument == 0) {
    s.selectedInstrument = 22;
    s.activeInstrument = 22;
  } else {
    s.selectedInstrument = storedInstrument;
    s.activeInstrument = s.selectedInstrument;
    // Restoring the fixed instrument is not a user's click: the file already holds it.
    ui_.SaveInst->setValueQuietly(true);
  }

  s.keyColour = 0xC0C0C0;
  s.highlightColour = 22000;
  player().setTempo(4500);
  sound::ShowInstrument(*this);
  ShowInfoText(*this);
  s.sidePanelOpen = false;
  ui_.SplashTimer->start();
  ui_.TestAccords->setPicture(ui_.PlayStop->picture());
  s.markedKeys = 0;
  board::ResetKeyColours(*this);
  ui_.AccordDisplay->setCaption(QString());
  const QString tempoText = QStringLiteral("Tempo: %1%").arg(player().tempoPercent());
  ui_.Tempo->setCaption(tempoText);
  ui_.TempoShadow->setCaption(tempoText);
  setModeCaption(QStringLiteral("FREE PLAY"), kModeCaptionPoints);
  ShowInfoText(*this);
  // The chooser lies in the side panel, out of sight when the window opens.
  afterFirstPaint([this] { AddMidiInputChooser(*this); });
  ShowFirstStartHint(*this);
}

}  // namespace zondrel::app
