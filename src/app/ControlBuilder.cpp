#include "app/ControlBuilder.h"

#include <QHash>

#include "app/ControlFactory.h"
#include "app/ControlTable.h"
#include "app/board/MarkerLabel.h"
#include "app/controls/ControlBase.h"
#include "app/controls/SimpleControls.h"

namespace zondrel::app {

namespace {
constexpr int kMarkerWidthTwips = 735;
constexpr int kMarkerHeightTwips = 615;

void applyFont(QWidget* w, const ControlSpec& s,
               const std::function<void(std::function<void()>)>& afterFirstPaint) {
  const double points = s.fontSize > 0 ? s.fontSize : 8.25;
  QFont f = w->font();
  if (s.font) f.setFamily(QString::fromUtf8(s.font));
  f.setBold(s.bold);
  if (auto* box = qobject_cast<TextBox*>(w)) {
    f.setPixelSize(fontPixels(w, points));
    box->setFontLater(f);
    rememberFontPoints(w, points);
    afterFirstPaint([box] { box->applyLaterFont(); });
  } else {
    setFontAtPoints(w, f, points);
  }
}
}  // namespace

void buildControlTable(QWidget* window, DesignPlacer& placer, Controls& ui,
                       std::vector<QTimer*>& timers,
                       const std::function<void(std::function<void()>)>& afterFirstPaint) {
  // The table's names, for its parents and for binding the handles; nothing asks by name later.
  QHash<QString, QWidget*> byName;
  QHash<QString, QTimer*> timersByName;
  for (const ControlSpec& s : controlTable()) {
    const QString name = QString::fromUtf8(s.name);
    QWidget* parentWidget = s.parent ? byName.value(QString::fromUtf8(s.parent)) : window;
    if (!parentWidget)
      qFatal("Control %s lies in %s, which is not built before it", s.name, s.parent);
    QWidget* w = makeControl(s, parentWidget);
    w->setObjectName(name);
    placer.place(w, QRect(s.left, s.top, s.width, s.height));
    applyFont(w, s, afterFirstPaint);
    if (*s.tooltip) w->setToolTip(QString::fromUtf8(s.tooltip));
    setTag(w, QString::fromUtf8(s.tag));
    w->setVisible(s.visible);
    byName.insert(name, w);
  }
  for (const TimerSpec& t : timerTable()) {
    auto* timer = new QTimer(window);
    timer->setObjectName(QString::fromUtf8(t.name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(t.interval);
    if (t.enabled) timer->start();
    timersByName.insert(timer->objectName(), timer);
    timers.push_back(timer);
  }
  ui.bind(
      [&byName]<typename T>(const char* name) {
        auto* w = qobject_cast<T*>(byName.value(QString::fromLatin1(name)));
        if (!w) qFatal("Form1 has no control %s of the kind asked for", name);
        return w;
      },
      [&timersByName](const char* name) {
        QTimer* t = timersByName.value(QString::fromLatin1(name));
        if (!t) qFatal("Form1 has no timer named %s", name);
        return t;
      });
}

BoardControls buildBoardControls(QWidget* window, DesignPlacer& placer) {
  BoardControls board;
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    const accordion::TwipsRect r = accordion::buttonPlaceTwips(i);
    auto* key = new CommandButton(window);
    key->setObjectName(QStringLiteral("Keys(%1)").arg(i));
    placer.place(key, QRect(r.left, r.top, r.width, r.height));
    key->setCaption(QStringLiteral("-"));
    QFont f = key->font();
    f.setFamily(QStringLiteral("MS Sans Serif"));
    setFontAtPoints(key, f, 8.25);
    key->show();
    board.buttons[static_cast<std::size_t>(i)] = key;
  }
  for (int k = 1; k <= 4; ++k) {
    auto* marker = new board::MarkerLabel(window);
    marker->setObjectName(QStringLiteral("Acco2(%1)").arg(k));
    placer.place(marker, QRect(0, 0, kMarkerWidthTwips, kMarkerHeightTwips));
    marker->setAlignment(Qt::AlignCenter);
    marker->setTextColour(Qt::black);
    QFont f = marker->font();
    f.setBold(true);
    setFontAtPoints(marker, f, 18);
    marker->hide();
    board.markers[static_cast<std::size_t>(k)] = marker;
  }
  return board;
}

}  // namespace zondrel::app
