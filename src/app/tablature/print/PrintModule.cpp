// The print module: Qt's printer and SVG devices, loaded by the program when first needed.
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

#include "app/tablature/PrintDevices.h"

namespace {

using zondrel::app::tablature::PrintModuleApi;

QPaintDevice* newSvg(QIODevice* out, const QString& title, int resolution, const QSizeF* size) {
  auto* svg = new QSvgGenerator;
  svg->setOutputDevice(out);
  svg->setResolution(resolution);
  svg->setTitle(title);
  if (size != nullptr) {
    svg->setSize(size->toSize());
    svg->setViewBox(QRectF(QPointF(0, 0), *size));
  }
  return svg;
}

int printWithDialog(QWidget* parent, QPageSize::PageSizeId paper, QMarginsF marginsMm,
                    void (*print)(QPagedPaintDevice&, void*), void* context) {
  QPrinter printer;
  printer.setPageSize(QPageSize(paper));
  printer.setPageMargins(marginsMm, QPageLayout::Millimeter);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return 0;
  print(printer, context);
  return 1;
}

const PrintModuleApi kApi{zondrel::app::tablature::kPrintModuleVersion, &newSvg, &printWithDialog};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PrintModuleApi* zondrel_print_module() {
  return &kApi;
}
