#include <gtest/gtest.h>

#include <QApplication>

// Every test program owns one QApplication, so widget tests and core tests share a main.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
