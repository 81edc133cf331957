#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/ProgramMode.h"

namespace zondrel::app {

// The names of the controls a mode shows, hides, enables or disables, as users and files see them.
namespace control {
inline constexpr std::string_view kAddInstrument = "AddInstrument";
inline constexpr std::string_view kBreak = "Break";
inline constexpr std::string_view kCancelRec = "CancelRec";
inline constexpr std::string_view kCheck1 = "Check1";
inline constexpr std::string_view kCheck2 = "Check2";
inline constexpr std::string_view kCheck3 = "Check3";
inline constexpr std::string_view kEditBox = "EditBox";
inline constexpr std::string_view kEditBreak = "EditBreak";
inline constexpr std::string_view kEditMute = "EditMute";
inline constexpr std::string_view kInstMinus = "InstMinus";
inline constexpr std::string_view kInstPlus = "InstPlus";
inline constexpr std::string_view kKillFile = "KillFile";
inline constexpr std::string_view kKillNote = "KillNote";
inline constexpr std::string_view kLabel1 = "Label1";
inline constexpr std::string_view kLabel10 = "Label10";
inline constexpr std::string_view kLabel11 = "Label11";
inline constexpr std::string_view kLabel12 = "Label12";
inline constexpr std::string_view kLabel2 = "Label2";
inline constexpr std::string_view kLabel20 = "Label20";
inline constexpr std::string_view kLabel21 = "Label21";
inline constexpr std::string_view kLabel26 = "Label26";
inline constexpr std::string_view kLabel27 = "Label27";
inline constexpr std::string_view kLabel28 = "Label28";
inline constexpr std::string_view kLabel3 = "Label3";
inline constexpr std::string_view kLabel4 = "Label4";
inline constexpr std::string_view kLabel5 = "Label5";
inline constexpr std::string_view kLabel6 = "Label6";
inline constexpr std::string_view kLabel7 = "Label7";
inline constexpr std::string_view kLabel8 = "Label8";
inline constexpr std::string_view kLabel9 = "Label9";
inline constexpr std::string_view kNextRecord = "NextRecord";
inline constexpr std::string_view kNoteList = "NoteList";
inline constexpr std::string_view kNotenSchirm = "NotenSchirm";
inline constexpr std::string_view kOnlineRecord = "OnlineRecord";
inline constexpr std::string_view kOrvezFormat = "OrvezFormat";
inline constexpr std::string_view kPicture1 = "Picture1";
inline constexpr std::string_view kPicture2 = "Picture2";
inline constexpr std::string_view kPicture3 = "Picture3";
inline constexpr std::string_view kPicture4 = "Picture4";
inline constexpr std::string_view kPlayMode = "PlayMode";
inline constexpr std::string_view kPlayStop = "PlayStop";
inline constexpr std::string_view kReEd = "ReEd";
inline constexpr std::string_view kRecord = "Record";
inline constexpr std::string_view kRecordLession = "RecordLession";
inline constexpr std::string_view kRecordList = "RecordList";
inline constexpr std::string_view kRecordMe = "RecordMe";
inline constexpr std::string_view kRepIns = "RepIns";
inline constexpr std::string_view kSaveName = "SaveName";
inline constexpr std::string_view kSaveRecord = "SaveRecord";
inline constexpr std::string_view kShrink = "Shrink";
inline constexpr std::string_view kStopReplay = "StopReplay";
inline constexpr std::string_view kTestAccords = "TestAccords";
inline constexpr std::string_view kVRMode = "VRMode";
inline constexpr std::string_view kZahlenSchirm = "ZahlenSchirm";
}  // namespace control

// The mode captions; the playback caption is the record's name, so it has none here.
namespace caption {
inline constexpr std::string_view kFreePlay = "FREE PLAY";
inline constexpr std::string_view kKeyboard = "KEYBOARD";
inline constexpr std::string_view kRecording = "<< >>";
inline constexpr std::string_view kRecordingBlink = "<<     >>";
inline constexpr std::string_view kEdit = "EDIT";
}  // namespace caption

// What entering a mode changes; controls not named keep their state. The editor shows its
// caption only while its list is empty; the chord test and playback keep the caption shown.
struct ModeView {
  std::span<const std::string_view> shown;
  std::span<const std::string_view> hidden;
  std::span<const std::string_view> enabled;
  std::span<const std::string_view> disabled;
  std::string_view caption;  // empty: unchanged
};

namespace detail {
inline constexpr std::array kFreePlayShown{
    control::kRecordList,    control::kPlayMode, control::kRecord, control::kPlayStop,
    control::kNoteList,      control::kLabel6,   control::kLabel5, control::kLabel8,
    control::kRecordLession, control::kLabel3};
inline constexpr std::array kFreePlayHidden{control::kOnlineRecord, control::kRecordMe,
                                            control::kEditBox};
inline constexpr std::array kKeyboardPlayShown{control::kOnlineRecord, control::kRecordMe};
inline constexpr std::array kKeyboardPlayHidden{
    control::kRecordList,    control::kPlayMode, control::kRecord,       control::kCancelRec,
    control::kPlayStop,      control::kLabel6,   control::kLabel5,       control::kLabel8,
    control::kLabel9,        control::kLabel12,  control::kZahlenSchirm, control::kNotenSchirm,
    control::kRecordLession, control::kLabel3,   control::kKillFile};
inline constexpr std::array kLiveRecordingShown{control::kEditBox};
inline constexpr std::array kLiveRecordingHidden{control::kLabel28, control::kNoteList};
inline constexpr std::array kPlaybackShown{
    control::kBreak,        control::kLabel12, control::kStopReplay, control::kLabel7,
    control::kZahlenSchirm, control::kCheck3,  control::kCheck1};
inline constexpr std::array kPlaybackHidden{
    control::kKillFile,      control::kLabel28,    control::kPlayStop, control::kLabel8,
    control::kRecordLession, control::kRecordList, control::kLabel3,   control::kNoteList,
    control::kLabel1,        control::kRecord,     control::kLabel5};
inline constexpr std::array kEditorShown{
    control::kEditBox,       control::kInstPlus,  control::kInstMinus,  control::kTestAccords,
    control::kCheck2,        control::kEditBreak, control::kEditMute,   control::kLabel20,
    control::kLabel21,       control::kLabel26,   control::kShrink,     control::kOrvezFormat,
    control::kAddInstrument, control::kLabel27,   control::kLabel9,     control::kLabel10,
    control::kLabel11,       control::kCancelRec, control::kNextRecord, control::kSaveName,
    control::kLabel4,        control::kSaveRecord};
inline constexpr std::array kEditorHidden{
    control::kVRMode,      control::kLabel28,      control::kCheck1,   control::kRecordLession,
    control::kNotenSchirm, control::kZahlenSchirm, control::kRecord,   control::kLabel5,
    control::kPlayStop,    control::kLabel2,       control::kPlayMode, control::kLabel6,
    control::kStopReplay,  control::kLabel7,       control::kKillFile, control::kPicture1,
    control::kPicture2,    control::kPicture3,     control::kPicture4, control::kLabel8,
    control::kRecordList,  control::kLabel3,       control::kNoteList, control::kLabel1};
inline constexpr std::array kEditorEnabled{control::kNextRecord, control::kSaveRecord};
inline constexpr std::array kChordTestHidden{control::kCancelRec};
inline constexpr std::array kChordTestDisabled{
    control::kNextRecord, control::kEditBreak, control::kEditMute,
    control::kSaveRecord, control::kEditBox,   control::kRepIns,
    control::kKillNote,   control::kReEd,      control::kAddInstrument};
}  // namespace detail

constexpr ModeView viewOf(core::ProgramMode mode) {
  using namespace detail;
  switch (mode) {
    case core::ProgramMode::FreePlay:
      return {kFreePlayShown, kFreePlayHidden, {}, {}, caption::kFreePlay};
    case core::ProgramMode::KeyboardPlay:
      return {kKeyboardPlayShown, kKeyboardPlayHidden, {}, {}, caption::kKeyboard};
    case core::ProgramMode::LiveRecording:
      return {kLiveRecordingShown, kLiveRecordingHidden, {}, {}, caption::kRecording};
    case core::ProgramMode::Playback:
      return {kPlaybackShown, kPlaybackHidden, {}, {}, {}};
    case core::ProgramMode::Editor:
      return {kEditorShown, kEditorHidden, kEditorEnabled, {}, caption::kEdit};
    case core::ProgramMode::ChordTest:
      return {{}, kChordTestHidden, {}, kChordTestDisabled, {}};
    case core::ProgramMode::Practice:  // wait mode runs on the playback screen
      return {kPlaybackShown, kPlaybackHidden, {}, {}, {}};
  }
  return {};
}

}  // namespace zondrel::app
