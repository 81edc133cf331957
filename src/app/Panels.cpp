#include "app/Panels.h"

#include "app/Form1.h"
#include "app/MidiInputChooser.h"
#include "app/SettingsFile.h"
#include "app/controls/ControlBase.h"
#include "core/Settings.h"

namespace zondrel::app {

namespace settings_keys = core::settings_keys;

namespace {
constexpr int kPanelShiftTwips = 2000;
constexpr int kCompactShrinkPixels = 70;
constexpr int kCompactShiftPixels = 30;
constexpr int kListWidthPixels = 193;
constexpr int kTestAccordsLeftPixels = 856;
constexpr int kExpandLeftPixels = 964;
constexpr double kCompactFontPoints = 10;
constexpr double kNormalFontPoints = 18;

// Places in pixels of the design, whatever the window's scale.
QRect designPixels(Form1& form, QWidget* w) {
  const QRect t = form.designTwips(w);
  return QRect(t.x() / kTwipsPerPixel, t.y() / kTwipsPerPixel, t.width() / kTwipsPerPixel,
               t.height() / kTwipsPerPixel);
}
void setWidthPixels(Form1& form, QWidget* w, int width) {
  const QRect t = form.designTwips(w);
  form.placeDesign(w, t.x(), t.y(), width * kTwipsPerPixel, t.height());
}
void setLeftPixels(Form1& form, QWidget* w, int left) {
  const QRect t = form.designTwips(w);
  form.placeDesign(w, left * kTwipsPerPixel, t.y(), t.width(), t.height());
}
}  // namespace

void WirePanels(Form1& form) {
  Controls& ui = form.ui();
  QObject::connect(ui.Check1, &CheckBox::clickEvent, &form, [&form] { Check1_Click(form); });
  QObject::connect(ui.Check2, &CheckBox::clickEvent, &form, [&form] { Check2_Click(form); });
  QObject::connect(ui.Check3, &CheckBox::clickEvent, &form, [&form] { Check3_Click(form); });
  QObject::connect(ui.Expand, &QAbstractButton::clicked, &form, [&form] { Expand_Click(form); });
  QObject::connect(ui.Shrink, &QAbstractButton::clicked, &form, [&form] { Shrink_Click(form); });
}

void ClosePanel(Form1& form) {
  form.state().sidePanelOpen = false;
  form.ui().Expand->setPicture(form.ui().KlappeAus->downPicture());
  form.setWidthTwips(kClosedPanelWidthTwips);
  form.setLeftTwips(form.leftTwips() + kPanelShiftTwips);
  form.ui().Shrink->setEnabled(true);
  ShowMidiInputChooser(form, false);
}

void OpenPanel(Form1& form) {
  form.state().sidePanelOpen = true;
  form.ui().Expand->setPicture(form.ui().KlappeAus->picture());
  form.setWidthTwips(kOpenPanelWidthTwips);
  form.setLeftTwips(form.leftTwips() - kPanelShiftTwips);
  form.ui().Shrink->setEnabled(false);
  ShowMidiInputChooser(form, true);
}

void CompactEditorLayout(Form1& form) {
  form.state().compactLayout = true;
  form.ui().Shrink->setCaption(QStringLiteral(">"));
  form.setWidthTwips(kCompactWidthTwips);
  ListBox* list = form.ui().EditBox;
  Label* step = form.ui().EditorTMP;
  setFontPoints(list, kCompactFontPoints);
  setWidthPixels(form, list, designPixels(form, list).width() - kCompactShrinkPixels);
  setWidthPixels(form, step, designPixels(form, step).width() - kCompactShrinkPixels);
  setFontPoints(step, kCompactFontPoints);
  CommandButton* test = form.ui().TestAccords;
  setLeftPixels(form, test, designPixels(form, test).x() - kCompactShiftPixels);
  // The panel button moves in with the list's right edge, so it stays inside the narrower window.
  setLeftPixels(form, form.ui().Expand, kExpandLeftPixels - kCompactShrinkPixels);
}

void RestoreEditorLayout(Form1& form) {
  form.state().compactLayout = false;
  form.ui().Shrink->setCaption(QStringLiteral("<"));
  form.setWidthTwips(kClosedPanelWidthTwips);
  ListBox* list = form.ui().EditBox;
  Label* step = form.ui().EditorTMP;
  setFontPoints(list, kNormalFontPoints);
  setWidthPixels(form, list, kListWidthPixels);
  setWidthPixels(form, step, kListWidthPixels);
  setFontPoints(step, kNormalFontPoints);
  setLeftPixels(form, form.ui().TestAccords, kTestAccordsLeftPixels);
  setLeftPixels(form, form.ui().Expand, kExpandLeftPixels);
}

void Expand_Click(Form1& form) {
  if (form.state().sidePanelOpen) {
    ClosePanel(form);
  } else {
    OpenPanel(form);
  }
}

void Shrink_Click(Form1& form) {
  if (form.state().compactLayout) {
    RestoreEditorLayout(form);
  } else {
    CompactEditorLayout(form);
  }
}

void Check1_Click(Form1& form) {
  form.ui().NotenSchirm->setVisible(form.ui().Check1->value());
}

void Check2_Click(Form1& form) {
  const bool show = form.ui().Check2->value();
  form.ui().Tafel1->setVisible(show);
  form.ui().Tafel2->setVisible(show);
  const QString value = show ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  SaveSettings(form, settings_keys::kHelpEdit, value);
  form.state().helpEditSetting = value;
}

void Check3_Click(Form1& form) {
  form.ui().ZahlenSchirm->setVisible(form.ui().Check3->value());
}

}  // namespace zondrel::app
