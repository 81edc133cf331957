#pragma once

#include <array>
#include <span>
#include <string_view>

#include "app/Controls.h"
#include "core/ProgramMode.h"

namespace zondrel::app {

// The controls a mode shows, hides, enables or disables.
namespace control {
inline constexpr ControlHandle kAddInstrument = controlHandle<&Controls::AddInstrument>;
inline constexpr ControlHandle kBreak = controlHandle<&Controls::Break>;
inline constexpr ControlHandle kCancelRec = controlHandle<&Controls::CancelRec>;
inline constexpr ControlHandle kCheck1 = controlHandle<&Controls::Check1>;
inline constexpr ControlHandle kCheck2 = controlHandle<&Controls::Check2>;
inline constexpr ControlHandle kCheck3 = controlHandle<&Controls::Check3>;
inline constexpr ControlHandle kEditBox = controlHandle<&Controls::EditBox>;
inline constexpr ControlHandle kEditBreak = controlHandle<&Controls::EditBreak>;
inline constexpr ControlHandle kEditMute = controlHandle<&Controls::EditMute>;
inline constexpr ControlHandle kInstMinus = controlHandle<&Controls::InstMinus>;
inline constexpr ControlHandle kInstPlus = controlHandle<&Controls::InstPlus>;
inline constexpr ControlHandle kKillFile = controlHandle<&Controls::KillFile>;
inline constexpr ControlHandle kKillNote = controlHandle<&Controls::KillNote>;
inline constexpr ControlHandle kLabel1 = controlHandle<&Controls::Label1>;
inline constexpr ControlHandle kLabel10 = controlHandle<&Controls::Label10>;
inline constexpr ControlHandle kLabel11 = controlHandle<&Controls::Label11>;
inline constexpr ControlHandle kLabel12 = controlHandle<&Controls::Label12>;
inline constexpr ControlHandle kLabel2 = controlHandle<&Controls::Label2>;
inline constexpr ControlHandle kLabel20 = controlHandle<&Controls::Label20>;
inline constexpr ControlHandle kLabel21 = controlHandle<&Controls::Label21>;
inline constexpr ControlHandle kLabel26 = controlHandle<&Controls::Label26>;
inline constexpr ControlHandle kLabel27 = controlHandle<&Controls::Label27>;
inline constexpr ControlHandle kLabel28 = controlHandle<&Controls::Label28>;
inline constexpr ControlHandle kLabel3 = controlHandle<&Controls::Label3>;
inline constexpr ControlHandle kLabel4 = controlHandle<&Controls::Label4>;
inline constexpr ControlHandle kLabel5 = controlHandle<&Controls::Label5>;
inline constexpr ControlHandle kLabel6 = controlHandle<&Controls::Label6>;
inline constexpr ControlHandle kLabel7 = controlHandle<&Controls::Label7>;
inline constexpr ControlHandle kLabel8 = controlHandle<&Controls::Label8>;
inline constexpr ControlHandle kLabel9 = controlHandle<&Controls::Label9>;
inline constexpr ControlHandle kNextRecord = controlHandle<&Controls::NextRecord>;
inline constexpr ControlHandle kNoteList = controlHandle<&Controls::NoteList>;
inline constexpr ControlHandle kNotenSchirm = controlHandle<&Controls::NotenSchirm>;
inline constexpr ControlHandle kOnlineRecord = controlHandle<&Controls::OnlineRecord>;
inline constexpr ControlHandle kOrvezFormat = controlHandle<&Controls::OrvezFormat>;
inline constexpr ControlHandle kPicture1 = controlHandle<&Controls::Picture1>;
inline constexpr ControlHandle kPicture2 = controlHandle<&Controls::Picture2>;
inline constexpr ControlHandle kPicture3 = controlHandle<&Controls::Picture3>;
inline constexpr ControlHandle kPicture4 = controlHandle<&Controls::Picture4>;
inline constexpr ControlHandle kPlayMode = controlHandle<&Controls::PlayMode>;
inline constexpr ControlHandle kPlayStop = controlHandle<&Controls::PlayStop>;
inline constexpr ControlHandle kReEd = controlHandle<&Controls::ReEd>;
inline constexpr ControlHandle kRecord = controlHandle<&Controls::Record>;
inline constexpr ControlHandle kRecordLession = controlHandle<&Controls::RecordLession>;
inline constexpr ControlHandle kRecordList = controlHandle<&Controls::RecordList>;
inline constexpr ControlHandle kRecordMe = controlHandle<&Controls::RecordMe>;
inline constexpr ControlHandle kRepIns = controlHandle<&Controls::RepIns>;
inline constexpr ControlHandle kSaveName = controlHandle<&Controls::SaveName>;
inline constexpr ControlHandle kSaveRecord = controlHandle<&Controls::SaveRecord>;
inline constexpr ControlHandle kShrink = controlHandle<&Controls::Shrink>;
inline constexpr ControlHandle kStopReplay = controlHandle<&Controls::StopReplay>;
inline constexpr ControlHandle kTestAccords = controlHandle<&Controls::TestAccords>;
inline constexpr ControlHandle kVRMode = controlHandle<&Controls::VRMode>;
inline constexpr ControlHandle kZahlenSchirm = controlHandle<&Controls::ZahlenSchirm>;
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
  std::span<const ControlHandle> shown;
  std::span<const ControlHandle> hidden;
  std::span<const ControlHandle> enabled;
  std::span<const ControlHandle> disabled;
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
