#include <QDir>
#include <QTest>

#include "FormFixture.h"
#include "core/Settings.h"

using namespace zondrel;
using text::WriteStage;

namespace {

const WriteStage kStages[] = {WriteStage::Create, WriteStage::Write, WriteStage::Flush,
                              WriteStage::Rename};

class FaultInjection : public test::FormFixture {
 protected:
  void TearDown() override { text::failWriteStageForTesting(WriteStage::None); }
  QStringList leftovers(const QString& folder) const {
    return QDir(work->path(folder))
        .entryList(QStringList{QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
  }
};

}  // namespace

TEST_F(FaultInjection, AnInterruptedSettingsWriteLeavesTheOldFile) {
  const QStringList before = settingsLines();
  for (const WriteStage stage : kStages) {
    text::failWriteStageForTesting(stage);
    QString error;
    EXPECT_FALSE(core::saveSetting(settingsPath(), QStringLiteral("SPLASH:"),
                                   QStringLiteral("FALSE"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(settingsLines(), before) << static_cast<int>(stage);
    EXPECT_TRUE(core::readSettings(settingsPath()).problems.isEmpty());
    EXPECT_TRUE(leftovers(QStringLiteral("Data")).isEmpty()) << static_cast<int>(stage);
  }
  text::failWriteStageForTesting(WriteStage::None);
  EXPECT_TRUE(
      core::saveSetting(settingsPath(), QStringLiteral("SPLASH:"), QStringLiteral("FALSE")));
  EXPECT_EQ(settingAfter(QStringLiteral("SPLASH:")), QStringLiteral("FALSE"));
}

TEST_F(FaultInjection, AnInterruptedSaveLeavesTheOldRecordAndTheEditor) {
  app::Form1& f = start();
  const QString path = work->path(QStringLiteral("Records/Records_Keep.txt"));
  const QStringList old{QStringLiteral("Notes_G-C-F.txt//old"), QStringLiteral("05/"),
                        QStringLiteral("C /"), QStringLiteral("*-*"), QStringLiteral(" ")};
  ASSERT_TRUE(text::writeTextLinesAtomic(path, old));
  f.ui().Record->click();
  f.ui().EditBreak->click();
  for (const WriteStage stage : kStages) {
    text::failWriteStageForTesting(stage);
    f.ui().SaveName->setText(QStringLiteral("Keep"));
    f.ui().SaveRecord->click();
    EXPECT_EQ(text::readTextLines(path).value(), old) << static_cast<int>(stage);
    EXPECT_EQ(f.steps().count(), 1) << "the editor keeps its steps";
    EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("Records_Keep.txt")));
    EXPECT_TRUE(leftovers(QStringLiteral("Records")).isEmpty());
  }
  text::failWriteStageForTesting(WriteStage::None);
  f.ui().SaveRecord->click();
  EXPECT_EQ(text::readTextLines(path).value().at(1), QStringLiteral("-BREAK PLAY-"));
}
