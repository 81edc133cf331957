#include "records/Tablature.h"

#include <algorithm>
#include <cmath>

#include "records/RecordFile.h"

namespace zondrel::records {

namespace {

using namespace tab;

struct Sounding {
  int voice;
  QString text;
  bool push;
};

bool isButton(int b) {
  return b >= 0 && b < accordion::kButtonCount;
}

bool isPushButton(int b) {
  return isButton(b) && b >= accordion::kGroupSize;
}

bool holdsBass(const Step& step) {
  return step.kind == StepKind::Chord && step.bass && !step.bass->buttons.empty();
}

int lanesOf(std::span<const Step> steps) {
  int lanes = 1;
  for (const Step& s : steps) {
    if (s.kind != StepKind::Chord) continue;
    for (int v = kMaxVoices - 1; v >= lanes; --v) {
      if (s.voices[static_cast<std::size_t>(v)]) {
        lanes = v + 1;
        break;
      }
    }
  }
  return lanes;
}

struct BassLine {
  bool shown = false;
  const accordion::BassLayout* layout = nullptr;
  TabBassText text = TabBassText::Letters;
};

class Builder {
 public:
  Builder(TablatureLayout& out, const TabCaptions& captions, BassLine bass)
      : out_(out), captions_(captions), lanes_(out.lanes), bass_(bass) {}

  double lineHeight() const { return kLabelLane + trebleHeight() + bassHeight() + kNumberLane; }

  void startLine(int index, int firstColumn, double top) {
    line_ = index;
    top_ = top;
    TabLine line{firstColumn, 0, top, lineHeight()};
    if (bass_.shown) {
      line.bassTop = bassTop();
      line.bassHeight = bassHeight();
    }
    out_.lines.push_back(line);
    if (out_.style == TabStyle::French) {
      const double rule = ruleY();
      mark(TabMarkKind::Rule, -1, kHeadWidth - 4, kHeadWidth - 4, rule);
      mark(TabMarkKind::HeadPush, -1, 2, 2, noteY(0, true) + (lanes_ - 1) * kLaneHeight / 2);
      mark(TabMarkKind::HeadPull, -1, 2, 2, noteY(0, false) + (lanes_ - 1) * kLaneHeight / 2);
      if (bass_.shown) bassMark(TabMarkKind::Rule, -1, kHeadWidth - 4, kHeadWidth - 4, bassRuleY());
    }
  }

  void add(const Step& step, int index, double x) {
    const int c = static_cast<int>(out_.columns.size());
    TabColumn col{index, line_, x, kColumnWidth, step.kind, false};
    const double centre = x + kColumnWidth / 2;
    switch (step.kind) {
      case StepKind::Chord:
        sounding_.clear();
        for (int v = 0; v < kMaxVoices; ++v) {
          const auto& b = step.voices[static_cast<std::size_t>(v)];
          if (!b) continue;
          const bool push = isPushButton(*b);
          const QString text = captionOf(step, v, *b);
          col.push = col.push || push;
          out_.notes.push_back({c, v, text, centre, noteY(v, push), push});
          sounding_.push_back({v, text, push});
        }
        break;
      case StepKind::PauseRing:
        if (sounding_.empty()) {
          mark(TabMarkKind::Rest, c, centre, centre, restY());
        }
        for (const Sounding& s : sounding_) {
          col.push = col.push || s.push;
          mark(TabMarkKind::Ring, c, x, x + kColumnWidth - 4, noteY(s.voice, s.push));
        }
        break;
      case StepKind::PauseMute:
        sounding_.clear();
        mark(TabMarkKind::Rest, c, centre, centre, restY());
        break;
      case StepKind::Instrument:
        mark(TabMarkKind::Label, c, x + 1, x + 1, top_ + kLabelLane / 2, instrumentLabel(step));
        break;
    }
    if (col.push && out_.style == TabStyle::Alpine) extendBar(c, x);
    if (bass_.shown) addBass(step, col);
    out_.columns.push_back(col);
    ++out_.lines.back().columnCount;
  }

 private:
  double trebleHeight() const {
    return out_.style == TabStyle::Alpine ? lanes_ * kLaneHeight + kBarLane
                                          : 2 * lanes_ * kLaneHeight + kRuleGap;
  }
  double bassHeight() const {
    if (!bass_.shown) return 0;
    return kBassGap +
           (out_.style == TabStyle::Alpine ? kLaneHeight + kBarLane : 2 * kLaneHeight + kRuleGap);
  }
  double bassTop() const { return top_ + kLabelLane + trebleHeight(); }
  double bassY(bool push) const {
    const double y = bassTop() + kBassGap + kLaneHeight / 2;
    return out_.style == TabStyle::French && !push ? y + kLaneHeight + kRuleGap : y;
  }
  double bassRuleY() const { return bassTop() + kBassGap + kLaneHeight + kRuleGap / 2; }
  double bassBarY() const { return bassTop() + kBassGap + kLaneHeight + kBarLane / 2; }

  QString bassTextOf(const BassStep& step) const {
    QStringList texts;
    for (const int b : step.buttons) {
      const bool lettered = bass_.text == TabBassText::Letters && bass_.layout && b >= 1 &&
                            b <= bass_.layout->count();
      const QString letter =
          lettered ? bass_.layout->buttons[static_cast<std::size_t>(b - 1)].letter.trimmed()
                   : QString();
      texts << (letter.isEmpty() ? QString::number(b) : letter);
    }
    return texts.join(u' ');
  }

  // The bass sounds from a chord step with bass until the next chord step or a mute pause, as
  // playback holds it; a ringing pause shows it going on.
  void addBass(const Step& step, TabColumn& col) {
    const int c = static_cast<int>(out_.columns.size());
    const double centre = col.x + kColumnWidth / 2;
    switch (step.kind) {
      case StepKind::Chord:
        bassSounding_ = holdsBass(step);
        if (bassSounding_) {
          bassPush_ = step.bass->push;
          out_.bass.push_back({c, 0, bassTextOf(*step.bass), centre, bassY(bassPush_), bassPush_});
        }
        break;
      case StepKind::PauseRing:
        if (bassSounding_) {
          bassMark(TabMarkKind::Ring, c, col.x, col.x + kColumnWidth - 4, bassY(bassPush_));
        }
        break;
      case StepKind::PauseMute:
        bassSounding_ = false;
        break;
      case StepKind::Instrument:
        break;
    }
    col.bassPush = bassSounding_ && bassPush_ && step.kind != StepKind::Instrument;
    if (col.bassPush && out_.style == TabStyle::Alpine) extendBassBar(c, col.x);
  }

  void extendBassBar(int column, double x) {
    const bool joins =
        column > 0 && out_.columns.back().bassPush && out_.columns.back().line == line_;
    if (joins && lastBassBar_ >= 0) {
      out_.marks[static_cast<std::size_t>(lastBassBar_)].x2 = x + kColumnWidth - 2;
      return;
    }
    lastBassBar_ = static_cast<int>(out_.marks.size());
    bassMark(TabMarkKind::PushBar, column, x + 2, x + kColumnWidth - 2, bassBarY());
  }

  void bassMark(TabMarkKind kind, int column, double x1, double x2, double y) {
    out_.marks.push_back({kind, line_, column, x1, x2, y, {}, true});
  }

  QString captionOf(const Step& step, int voice, int button) const {
    if (isButton(button)) {
      const QString caption = captions_[static_cast<std::size_t>(button)].trimmed();
      if (!caption.isEmpty()) return caption;
    }
    const QString field = voiceField(step.columns.notes, voice + 1).trimmed();
    return field.isEmpty() ? QString::number(button) : field;
  }

  double noteY(int voice, bool push) const {
    double y = top_ + kLabelLane + voice * kLaneHeight + kLaneHeight / 2;
    if (out_.style == TabStyle::French && !push) y += lanes_ * kLaneHeight + kRuleGap;
    return y;
  }
  double ruleY() const { return top_ + kLabelLane + lanes_ * kLaneHeight + kRuleGap / 2; }
  double restY() const {
    return out_.style == TabStyle::French ? ruleY() : top_ + kLabelLane + lanes_ * kLaneHeight / 2;
  }
  double barY() const { return top_ + kLabelLane + lanes_ * kLaneHeight + kBarLane / 2; }

  void mark(TabMarkKind kind, int column, double x1, double x2, double y, QString text = {}) {
    out_.marks.push_back({kind, line_, column, x1, x2, y, std::move(text)});
  }

  // A push column right after a push column of the same line lengthens its bar.
  void extendBar(int column, double x) {
    const bool joins = column > 0 && out_.columns.back().push && out_.columns.back().line == line_;
    if (joins && lastBar_ >= 0) {
      out_.marks[static_cast<std::size_t>(lastBar_)].x2 = x + kColumnWidth - 2;
      return;
    }
    lastBar_ = static_cast<int>(out_.marks.size());
    mark(TabMarkKind::PushBar, column, x + 2, x + kColumnWidth - 2, barY());
  }

  TablatureLayout& out_;
  const TabCaptions& captions_;
  int lanes_;
  int line_ = 0;
  double top_ = 0;
  int lastBar_ = -1;
  std::vector<Sounding> sounding_;
  BassLine bass_;
  bool bassSounding_ = false;
  bool bassPush_ = false;
  int lastBassBar_ = -1;
};

}  // namespace

TablatureLayout layoutTablature(std::span<const Step> steps, const TabCaptions& captions,
                                TabStyle style, double width,
                                const accordion::BassLayout* bassLayout, TabBassText bassText) {
  TablatureLayout out;
  out.style = style;
  out.width = std::max(width, kHeadWidth + kColumnWidth);
  out.lanes = lanesOf(steps);
  const int perLine =
      std::max(1, static_cast<int>(std::floor((out.width - kHeadWidth) / kColumnWidth)));
  const BassLine bass{std::any_of(steps.begin(), steps.end(), holdsBass), bassLayout, bassText};
  Builder builder(out, captions, bass);
  const double pitch = builder.lineHeight() + kLineGap;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const int inLine = i % perLine;
    if (inLine == 0) builder.startLine(i / perLine, i, (i / perLine) * pitch);
    builder.add(steps[static_cast<std::size_t>(i)], i, kHeadWidth + inLine * kColumnWidth);
  }
  // A line's rule ends with its last column.
  for (TabMark& m : out.marks) {
    if (m.kind != TabMarkKind::Rule) continue;
    const TabLine& line = out.lines[static_cast<std::size_t>(m.line)];
    const TabColumn& last =
        out.columns[static_cast<std::size_t>(line.firstColumn + line.columnCount - 1)];
    m.x2 = last.x + last.width;
  }
  out.height = out.lines.empty() ? 0 : out.lines.back().top + out.lines.back().height;
  return out;
}

int TablatureLayout::columnAt(double x, double y) const {
  for (const TabLine& line : lines) {
    if (y < line.top || y >= line.top + line.height) continue;
    for (int c = line.firstColumn; c < line.firstColumn + line.columnCount; ++c) {
      const TabColumn& col = columns[static_cast<std::size_t>(c)];
      if (x >= col.x && x < col.x + col.width) return c;
    }
  }
  return -1;
}

std::vector<std::vector<int>> paginate(const TablatureLayout& layout, double firstHeight,
                                       double height) {
  std::vector<std::vector<int>> pages(1);
  double room = firstHeight;
  double used = 0;
  for (int i = 0; i < static_cast<int>(layout.lines.size()); ++i) {
    const double need = layout.lines[static_cast<std::size_t>(i)].height;
    if (!pages.back().empty() && used + need > room) {
      pages.emplace_back();
      room = height;
      used = 0;
    }
    pages.back().push_back(i);
    used += need + tab::kLineGap;
  }
  return pages;
}

QString instrumentLabel(const Step& step) {
  const QString text = step.columns.buttons.mid(1).trimmed();
  qsizetype digits = 0;
  while (digits < text.size() && text.at(digits).isDigit()) ++digits;
  const QString name = text.mid(digits).trimmed();
  return name.isEmpty() ? text.left(digits) : text.left(digits) + u' ' + name;
}

}  // namespace zondrel::records
