#include "app/controls/ControlBase.h"

#include <QHash>
#include <QObject>

namespace zondrel::app {

namespace {
QHash<const QWidget*, DesignExtras>& extrasTable() {
  static QHash<const QWidget*, DesignExtras> table;
  return table;
}
}  // namespace

DesignExtras& designExtras(const QWidget* w) {
  QHash<const QWidget*, DesignExtras>& table = extrasTable();
  auto found = table.find(w);
  if (found != table.end()) return *found;
  QObject::connect(w, &QObject::destroyed, [w] { extrasTable().remove(w); });
  return *table.insert(w, DesignExtras{});
}

const DesignExtras* findDesignExtras(const QWidget* w) {
  const QHash<const QWidget*, DesignExtras>& table = extrasTable();
  const auto found = table.constFind(w);
  return found != table.constEnd() ? &*found : nullptr;
}

}  // namespace zondrel::app
