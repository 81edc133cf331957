#pragma once
// Printers and SVG pictures come from Qt's print and SVG libraries, which the window does not
// need to open. They live in the program's print module, loaded the first time one is asked for.
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

namespace zondrel::app::tablature {

// What the module hands out; both sides are built from this header.
struct PrintModuleApi {
  int version;
  // An SVG device writing to `out`; with a null size, one that only measures.
  QPaintDevice* (*newSvg)(QIODevice* out, const QString& title, int resolution, const QSizeF* size);
  // Shows the print dialog; on OK runs `print` on the chosen printer. 1 printed, 0 cancelled.
  int (*printWithDialog)(QWidget* parent, QPageSize::PageSizeId paper, QMarginsF marginsMm,
                         void (*print)(QPagedPaintDevice&, void*), void* context);
};
inline constexpr int kPrintModuleVersion = 1;
inline constexpr const char* kPrintModuleEntry = "zondrel_print_module";

// An SVG device from the module, or nullptr with *error when the module cannot be loaded.
std::unique_ptr<QPaintDevice> newSvgDevice(QIODevice* out, const QString& title, int resolution,
                                           const QSizeF* size, QString* error);

enum class PrintOutcome { Printed, Cancelled, Failed };
PrintOutcome printWithDialog(QWidget* parent, QPageSize::PageSizeId paper, QMarginsF marginsMm,
                             const std::function<void(QPagedPaintDevice&)>& print, QString* error);

}  // namespace zondrel::app::tablature
