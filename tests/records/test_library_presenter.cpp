#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "FakeWindow.h"
#include "app/Window.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/controls/ListBox.h"
#include "app/controls/SimpleControls.h"
#include "app/library/LibraryPresenter.h"
#include "core/Core.h"
#include "midi/MidiSystem.h"
#include "midi/RecordingDevice.h"
#include "records/Player.h"
#include "text/TextFile.h"

using namespace zondrel;

namespace {

// The window services the library asks for, remembering its messages and mode caption.
class ShellWindow : public QWidget, public test::FakeWindow {
 public:
  QString text(const char* key, const QString& fallback) const override {
    return QString::fromLatin1(key) + u':' + fallback;
  }
  QString text(const char* key) const override {
    return QString::fromLatin1(key) + QStringLiteral(" %1 %2");
  }
};

// The library over a core and controls of its own, with no main window, in a working folder
// seeded with the shipped records.
class LibraryPresenter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work.seed().isEmpty());
    auto device = std::make_unique<midi::RecordingDevice>();
    system = std::make_unique<midi::MidiSystem>(std::move(device));
    program = std::make_unique<core::Core>(work, *system);
    program->state().txtExt = QStringLiteral(".txt");  // as the window's start sets it
    auto* records = new app::FileListBox(&shell);
    records->setPath(work.path(QStringLiteral("Records")));
    widgets = {.records = records,
               .lessonsShown = new app::CheckBox(&shell),
               .listTitle = new app::Label(&shell),
               .listTitles = new app::Label(&shell),
               .pickedFile = new app::Label(&shell),
               .deleteFile = new app::CommandButton(&shell),
               .comment = new app::Label(&shell),
               .recordSteps = new app::ListBox(&shell),
               .stepNumbers = new app::ListBox(&shell),
               .exportMidi = new app::CommandButton(&shell),
               .importMidi = new app::CommandButton(&shell)};
    app::library::LibraryNeighbours neighbours{
        .stopPlayback = [this] { asked << QStringLiteral("stopPlayback"); },
        .showSinglePlay = [] {},
        .loadNoteTable = [this] { asked << QStringLiteral("loadNoteTable"); },
        .showModeCaption = [] {},
        .recordLoaded = [this] { asked << QStringLiteral("recordLoaded"); },
        .changeTempo = [](int) {},
        .openEditor = [] {},
        .showComment = [](const QString&) {}};
    library = new app::library::LibraryPresenter(*program, shell, widgets, neighbours, shell);
    library->applyListFilter();
  }

  void pick(const QString& name) {
    widgets.records->refresh();
    const auto items = widgets.records->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    widgets.records->setListIndex(widgets.records->QListWidget::row(items.first()));
  }

  QTemporaryDir dir;
  core::WorkFolder work{dir.path(), QStringLiteral(ZONDREL_SOURCE_DATA_DIR)};
  std::unique_ptr<midi::MidiSystem> system;
  std::unique_ptr<core::Core> program;
  ShellWindow shell;
  app::library::LibraryWidgets widgets;
  app::library::LibraryPresenter* library = nullptr;
  QStringList asked;
};

}  // namespace

// A click in the list loads the record into the core and its lists; a record whose note table
// is missing is refused, named in a message, and the loaded one stays.
TEST_F(LibraryPresenter, APickedRecordLoadsIntoTheCoreAndABrokenOneChangesNothing) {
  pick(QStringLiteral("Records_Twinkle-Star.txt"));
  const records::Player& player = program->player();
  ASSERT_TRUE(player.hasRecord());
  EXPECT_EQ(player.chosenFile(), QStringLiteral("Records_Twinkle-Star.txt"));
  const int steps = program->steps().count();
  EXPECT_GT(steps, 0);
  EXPECT_EQ(widgets.recordSteps->rowCount(), steps);
  EXPECT_EQ(widgets.stepNumbers->rowCount(), steps);
  EXPECT_EQ(shell.shownCaption, QStringLiteral("Twinkle-Star"));
  EXPECT_EQ(asked, (QStringList{"stopPlayback", "loadNoteTable", "recordLoaded"}));

  ASSERT_TRUE(text::writeTextLinesAtomic(
      work.path(QStringLiteral("Records/Records_Broken.txt")),
      {QStringLiteral("Notes_Nowhere.txt"), QStringLiteral("10/"), QStringLiteral("D /"),
       QStringLiteral("*-*"), QStringLiteral(" ")}));
  shell.notices.clear();
  pick(QStringLiteral("Records_Broken.txt"));
  ASSERT_EQ(shell.notices.size(), 1);
  EXPECT_TRUE(shell.notices.first().contains(QStringLiteral("Records/Records_Broken.txt")));
  EXPECT_EQ(player.chosenFile(), QStringLiteral("Records_Twinkle-Star.txt"));
  EXPECT_EQ(program->steps().count(), steps);
  EXPECT_EQ(shell.shownCaption, QStringLiteral("Twinkle-Star"));
}

// Deleting the picked file takes it away and puts the record away with it; where it cannot go
// to the trash and the user keeps it, nothing changes.
TEST_F(LibraryPresenter, DeletingThePickedFileUnloadsItOnlyWhenItIsGone) {
  const QString relative = QStringLiteral("Records/Records_Twinkle-Star.txt");
  for (const bool agree : {false, true}) {
    pick(QStringLiteral("Records_Twinkle-Star.txt"));
    app::library::setFileRemovalForTesting({[](const QString&, QString*) { return false; },
                                            [agree](const QString&) { return agree; }});
    widgets.deleteFile->click();
    app::library::setFileRemovalForTesting({});
    EXPECT_EQ(QFile::exists(work.path(relative)), !agree);
    EXPECT_EQ(program->player().hasRecord(), !agree);
    EXPECT_EQ(widgets.recordSteps->rowCount() == 0, agree);
    EXPECT_EQ(shell.shownCaption.isEmpty(), agree);
    EXPECT_TRUE(shell.notices.last().contains(relative));
  }
}
