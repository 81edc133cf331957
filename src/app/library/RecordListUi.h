#pragma once

#include <QString>
#include <functional>

namespace zondrel::app {
class Form1;
}

namespace zondrel::records {
struct Record;
}

namespace zondrel::app::library {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

// Shows records or lessons in the record list, as RecordLession says, with the matching title.
void ApplyListFilter(app::Form1& form);
void RecordLession_Click(app::Form1& form);
// Picks and loads the clicked record or lesson.
void RecordList_Click(app::Form1& form);
// Puts a parsed record into the step model, the player and the display lists, loads its note
// table and rehearses it once so that its first chord is marked. Without a record (a picked
// file that is no record) the list is marked instead. Returns whether it loaded.
bool LoadRecord(app::Form1& form, const Record* record);
// Moves the picked file to the desktop's trash; where there is none, asks before deleting it.
void KillFile_Click(app::Form1& form);
// The screen of the picked record again, as picking it left it: its name in the mode caption,
// its lists and the delete button. For coming back from a mode that hid them.
void ShowPickedRecord(app::Form1& form);
// Puts the picked record away: nothing is picked, the player holds nothing, its lists are empty.
void PutAwayRecord(app::Form1& form);

// How KillFile takes a file away, replaceable for tests. trash moves the file to the trash and
// sets where it went; confirm asks whether to delete the relative file for good.
struct FileRemoval {
  std::function<bool(const QString& path, QString* whereTo)> trash;
  std::function<bool(app::Form1& form, const QString& relative)> confirm;
};
// The removal in use; an empty member falls back to the real one.
void setFileRemovalForTesting(FileRemoval removal);

// The point size of the mode caption that shows a record's name of that length.
double modeCaptionPoints(qsizetype length);

// The name shown for a record file: without its eight-character prefix and its extension.
QString shortRecordName(const QString& fileName, const QString& extension);

}  // namespace zondrel::app::library
