#include "app/ControlFactory.h"

#include "app/Artwork.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/controls/ControlBase.h"
#include "app/controls/ListBox.h"
#include "app/controls/NoticeBoard.h"
#include "app/controls/SimpleControls.h"

namespace zondrel::app {

namespace {

QColor rgb(std::uint32_t v) {
  return QColor(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF));
}

Qt::Alignment alignmentOf(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

QWidget* makeControl(const ControlSpec& s, QWidget* parentWidget) {
  const QString caption = QString::fromUtf8(s.caption);
  switch (s.kind) {
    case ControlKind::Button: {
      auto* b = new CommandButton(parentWidget);
      b->setCaption(caption);
      if (s.picture) b->setPicture(picture(*s.picture));
      if (s.downPicture) b->setDownPicture(picture(*s.downPicture));
      if (s.disabledPicture) b->setDisabledPicture(picture(*s.disabledPicture));
      return b;
    }
    case ControlKind::CheckBox: {
      auto* c = new CheckBox(parentWidget);
      c->setText(caption);
      c->setValueQuietly(s.checked);
      // Picture check boxes: Picture is the checked look, DownPicture the unchecked one.
      if (s.picture && s.downPicture) c->setPictures(picture(*s.picture), picture(*s.downPicture));
      c->setCaptionColour(s.textRgb ? rgb(s.textRgb) : QColor(0xF3, 0xE7, 0xC9));
      return c;
    }
    case ControlKind::Label:
    case ControlKind::Notice: {
      Label* l =
          s.kind == ControlKind::Notice ? new NoticeLabel(parentWidget) : new Label(parentWidget);
      l->setCaption(caption);
      l->setAlignment(alignmentOf(s.align));
      l->setTextColour(s.textRgb ? rgb(s.textRgb) : QColor(0xF3, 0xE7, 0xC9));
      // One-line captions stay on one line; taller labels wrap.
      l->setWordWrap(s.height > 300);
      l->setBoxed(s.boxed);
      return l;
    }
    case ControlKind::ListBox:
    case ControlKind::FileList: {
      ListBox* l = s.kind == ControlKind::FileList ? new FileListBox(parentWidget)
                                                   : new ListBox(parentWidget);
      // Step lists are white on dark brown; file lists keep the light default.
      if (s.kind == ControlKind::ListBox) l->setColours(Qt::white, colourFromBgr(0x00004080));
      return l;
    }
    case ControlKind::TextBox:
      return new TextBox(parentWidget);
    case ControlKind::PictureBox: {
      auto* p = new PictureBox(parentWidget);
      if (s.picture) p->setPicture(picture(*s.picture));
      return p;
    }
  }
  return nullptr;
}

}  // namespace zondrel::app
