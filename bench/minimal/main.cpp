// The smallest Qt Widgets program with a window the size of Zondrel's, to compare starts with.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("A minimal Qt Widgets window"));
  label.setWindowTitle(QStringLiteral("Minimal"));
  label.resize(1011, 678);
  label.show();
  return application.exec();
}
