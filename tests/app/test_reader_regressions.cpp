/*
 * Feeds every kept input file to the reader named by its directory and expects each read to report
 * success. The inputs come from two roots: the regression fixtures and the fuzzers' seed corpora.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzReaders.h"

using namespace zondrel;

// Every input that once broke a reader under the fuzzer, and the fuzzers' seed corpora, through
// the same checks the fuzz targets make.
TEST(ReaderRegressions, EveryKeptInputReadsSafely) {
  // Each target names both the subdirectory looked up under each root and the reader applied to
  // every file in it.
  const struct {
    const char* target;
    bool (*read)(const QByteArray&);
  } readers[] = {{"settings", &fuzz::readSettings},      {"language", &fuzz::readLanguage},
                 {"note_table", &fuzz::readNoteTable},   {"key_map", &fuzz::readKeyMap},
                 {"record", &fuzz::readRecord},          {"midi_file", &fuzz::readMidiFile},
                 {"midi_import", &fuzz::importMidiFile}, {"history", &fuzz::readHistory}};
  int inputs = 0;
  for (const auto& r : readers) {
    for (const QString& root : {QStringLiteral(ZONDREL_TEST_FIXTURES "/fuzz/"),
                                QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/../fuzz/corpus/")}) {
      const QDir dir(root + QString::fromLatin1(r.target));
      for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        // A listed file that cannot be opened fails at once rather than being tested as empty
        // input.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(r.read(file.readAll())) << r.target << "/" << name.toStdString();
        ++inputs;
      }
    }
  }
  // Catches a run that found no files at all; a directory that does not exist only gives an empty
  // list, so it does not fail the test on its own.
  EXPECT_GT(inputs, 0) << "no kept inputs found";
}
