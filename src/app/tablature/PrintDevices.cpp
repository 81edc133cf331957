#include "app/tablature/PrintDevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPaintDevice>

namespace zondrel::app::tablature {

namespace {

struct Loaded {
  const PrintModuleApi* api = nullptr;
  QString error;
};

// The module sits beside the program as installed: ZONDREL_MODULE_DIR is its folder relative
// to the program's.
const Loaded& module() {
  static const Loaded loaded = [] {
    Loaded l;
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(ZONDREL_MODULE_DIR "/libzondrel-print.so"));
    QLibrary library(QDir::cleanPath(path));
    using Entry = const PrintModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(kPrintModuleEntry));
    if (entry == nullptr) {
      l.error =
          QStringLiteral("the print module could not be loaded (%1)").arg(library.errorString());
      return l;
    }
    const PrintModuleApi* api = entry();
    if (api == nullptr || api->version != kPrintModuleVersion) {
      l.error = QStringLiteral("the print module %1 belongs to another version").arg(path);
      return l;
    }
    l.api = api;
    return l;
  }();
  return loaded;
}

}  // namespace

std::unique_ptr<QPaintDevice> newSvgDevice(QIODevice* out, const QString& title, int resolution,
                                           const QSizeF* size, QString* error) {
  const Loaded& m = module();
  if (m.api == nullptr) {
    if (error != nullptr) *error = m.error;
    return nullptr;
  }
  return std::unique_ptr<QPaintDevice>(m.api->newSvg(out, title, resolution, size));
}

PrintOutcome printWithDialog(QWidget* parent, QPageSize::PageSizeId paper, QMarginsF marginsMm,
                             const std::function<void(QPagedPaintDevice&)>& print, QString* error) {
  const Loaded& m = module();
  if (m.api == nullptr) {
    if (error != nullptr) *error = m.error;
    return PrintOutcome::Failed;
  }
  const auto trampoline = [](QPagedPaintDevice& device, void* context) {
    (*static_cast<const std::function<void(QPagedPaintDevice&)>*>(context))(device);
  };
  const int printed = m.api->printWithDialog(parent, paper, marginsMm, trampoline,
                                             const_cast<void*>(static_cast<const void*>(&print)));
  return printed != 0 ? PrintOutcome::Printed : PrintOutcome::Cancelled;
}

}  // namespace zondrel::app::tablature
