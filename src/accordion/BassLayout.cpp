#include "accordion/BassLayout.h"

#include <QRegularExpression>
#include <array>

namespace zondrel::accordion {

namespace {

constexpr std::array<const char*, 12> kPitchNames{"C",  "C#", "D",  "Eb", "E",  "F",
                                                  "F#", "G",  "Ab", "A",  "Bb", "B"};

int wrap(int pitchClass) {
  return ((pitchClass % 12) + 12) % 12;
}

std::vector<int> rootPosition(int root, ChordKind kind) {
  switch (kind) {
    case ChordKind::Major:
      return {root, wrap(root + 4), wrap(root + 7)};
    case ChordKind::Minor:
      return {root, wrap(root + 3), wrap(root + 7)};
    case ChordKind::Seventh:
      return {root, wrap(root + 4), wrap(root + 10)};
  }
  return {root};
}

const char* kindWord(ChordKind kind) {
  switch (kind) {
    case ChordKind::Major:
      return "maj";
    case ChordKind::Minor:
      return "min";
    case ChordKind::Seventh:
      return "7";
  }
  return "maj";
}

std::optional<ChordKind> kindOfWord(const QString& word) {
  if (word.compare(QLatin1String("maj"), Qt::CaseInsensitive) == 0) return ChordKind::Major;
  if (word.compare(QLatin1String("min"), Qt::CaseInsensitive) == 0) return ChordKind::Minor;
  if (word == QLatin1String("7")) return ChordKind::Seventh;
  return std::nullopt;
}

BassFunction bass(int root) {
  return {BassKind::Bass, wrap(root), ChordKind::Major, {}};
}

BassFunction chord(int root, ChordKind kind = ChordKind::Major, std::vector<int> voicing = {}) {
  if (voicing.empty()) voicing = rootPosition(wrap(root), kind);
  return {BassKind::Chord, wrap(root), kind, std::move(voicing)};
}

// Pitch classes of G-C-F's layouts.
constexpr int C = 0, D = 2, E = 4, F = 5, Fs = 6, G = 7, Gs = 8, A = 9, Bb = 10, B = 11, Cs = 1;

std::optional<BassFunction> parseFunction(const QString& token, QString* why) {
  const QStringList parts = token.split(QLatin1Char(':'));
  const std::optional<int> root = pitchClassOf(parts.at(0));
  if (!root) {
    *why = QStringLiteral("\"%1\" is not a note name (C, F#, Bb ...)").arg(parts.at(0));
    return std::nullopt;
  }
  if (parts.size() == 1) return bass(*root);
  const std::optional<ChordKind> kind = kindOfWord(parts.at(1));
  if (!kind || parts.size() > 3) {
    *why = QStringLiteral("\"%1\" is not a chord (write G:maj, A:min or E:7)").arg(token);
    return std::nullopt;
  }
  std::vector<int> voicing;
  if (parts.size() == 3) {
    for (const QString& n : parts.at(2).split(QLatin1Char('-'))) {
      const std::optional<int> pc = pitchClassOf(n);
      if (!pc) {
        *why = QStringLiteral("\"%1\" in \"%2\" is not a note name").arg(n, token);
        return std::nullopt;
      }
      voicing.push_back(*pc);
    }
  }
  return chord(*root, *kind, std::move(voicing));
}

QString functionText(const BassFunction& f) {
  if (f.kind == BassKind::Bass) return pitchName(f.root);
  QString text = pitchName(f.root) + QLatin1Char(':') + QLatin1String(kindWord(f.chord));
  if (f.voicing != rootPosition(f.root, f.chord)) {
    QStringList notes;
    for (const int pc : f.voicing) notes << pitchName(pc);
    text += QLatin1Char(':') + notes.join(QLatin1Char('-'));
  }
  return text;
}

}  // namespace

std::vector<int> BassFunction::midiNotes() const {
  if (kind == BassKind::Bass) return {kBassOctaveBase + root, kBassOctaveBase + 12 + root};
  std::vector<int> notes;
  int previous = -1;
  for (const int pc : voicing) {
    int note = kChordOctaveBase + pc;
    while (note <= previous) note += 12;
    notes.push_back(note);
    previous = note;
  }
  return notes;
}

QString BassFunction::name() const {
  QString text = pitchName(root);
  if (kind == BassKind::Chord && chord == ChordKind::Minor) text += QLatin1Char('m');
  if (kind == BassKind::Chord && chord == ChordKind::Seventh) text += QLatin1Char('7');
  return text;
}

std::optional<int> BassLayout::buttonFor(const BassFunction& function, bool pushing) const {
  for (int i = 0; i < count(); ++i) {
    const BassFunction& f = buttons.at(static_cast<std::size_t>(i)).function(pushing);
    if (f.kind == function.kind && f.root == function.root &&
        (f.kind == BassKind::Bass || f.chord == function.chord)) {
      return i + 1;
    }
  }
  return std::nullopt;
}

std::optional<int> BassLayout::buttonFor(BassKind kind, int root, bool pushing) const {
  for (int i = 0; i < count(); ++i) {
    const BassFunction& f = buttons.at(static_cast<std::size_t>(i)).function(pushing);
    if (f.kind == kind && f.root == wrap(root)) return i + 1;
  }
  return std::nullopt;
}

unsigned BassLayout::directionsOf(BassKind kind, int root) const {
  return (buttonFor(kind, root, false) ? 1u : 0u) | (buttonFor(kind, root, true) ? 2u : 0u);
}

std::optional<int> pitchClassOf(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^([A-Ga-g])([#b]?)$"));
  const QRegularExpressionMatch m = pattern.match(name);
  if (!m.hasMatch()) return std::nullopt;
  constexpr std::array<int, 7> kLetters{A, B, C, D, E, F, G};
  int pc = kLetters.at(static_cast<std::size_t>(m.captured(1).toUpper().at(0).unicode() - 'A'));
  if (m.captured(2) == QLatin1String("#")) ++pc;
  if (m.captured(2) == QLatin1String("b")) --pc;
  return wrap(pc);
}

QString pitchName(int pitchClass) {
  return QString::fromLatin1(kPitchNames.at(static_cast<std::size_t>(wrap(pitchClass))));
}

BassLayoutResult parseBassLayout(const QStringList& lines) {
  BassLayoutResult r;
  BassLayout layout;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines.at(i).trimmed();
    const auto refuse = [&r, i](const QString& why) {
      r.problem = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
      return r;
    };
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1String("LAYOUT:"), Qt::CaseInsensitive)) {
      layout.name = line.mid(7).trimmed();
      continue;
    }
    if (line.startsWith(QLatin1String("TUNING:"), Qt::CaseInsensitive)) {
      layout.tuning = line.mid(7).trimmed();
      continue;
    }
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 4) {
      return refuse(
          QStringLiteral("a button needs row, letter, push and pull, not \"%1\"").arg(line));
    }
    BassButton button;
    if (fields.at(0) == QLatin1String("outer")) {
      button.row = 0;
    } else if (fields.at(0) == QLatin1String("inner")) {
      button.row = 1;
    } else {
      return refuse(QStringLiteral("the row is \"%1\", not outer or inner").arg(fields.at(0)));
    }
    button.letter = fields.at(1);
    if (button.letter.size() > 3) {
      return refuse(QStringLiteral("the letter \"%1\" is too long").arg(button.letter));
    }
    QString why;
    const std::optional<BassFunction> push = parseFunction(fields.at(2), &why);
    if (!push) return refuse(why);
    const std::optional<BassFunction> pull = parseFunction(fields.at(3), &why);
    if (!pull) return refuse(why);
    button.push = *push;
    button.pull = *pull;
    layout.buttons.push_back(std::move(button));
    if (layout.count() > kMaxBassButtons) {
      return refuse(QStringLiteral("more than %1 buttons").arg(kMaxBassButtons));
    }
  }
  if (layout.buttons.empty()) {
    r.problem = QStringLiteral("it names no button");
    return r;
  }
  r.layout = std::move(layout);
  return r;
}

QStringList writeBassLayout(const BassLayout& layout) {
  QStringList lines{
      QStringLiteral("; Bass layout: one line per button, from the end nearest the treble's "
                     "first buttons, the outer row first."),
      QStringLiteral("; row, letter, push, pull. A bass is a note name (G, Bb, F#); a chord is "
                     "root:kind (G:maj, A:min, E:7),"),
      QStringLiteral("; with its notes from the lowest when they are not in root position "
                     "(G:maj:B-D-G)."),
      QStringLiteral("LAYOUT: ") + layout.name, QStringLiteral("TUNING: ") + layout.tuning};
  for (const BassButton& b : layout.buttons) {
    lines << QStringLiteral("%1 %2 %3 %4")
                 .arg(QLatin1String(b.row == 0 ? "outer" : "inner"), b.letter, functionText(b.push),
                      functionText(b.pull));
  }
  return lines;
}

BassLayout alpineLayout() {
  return {QStringLiteral("Alpine"),
          QStringLiteral("G-C-F"),
          {{0, QStringLiteral("a"), chord(G), chord(D)},
           {0, QStringLiteral("A"), bass(G), bass(D)},
           {0, QStringLiteral("b"), chord(C), chord(G)},
           {0, QStringLiteral("B"), bass(C), bass(G)},
           {0, QStringLiteral("c"), chord(F), chord(C)},
           {0, QStringLiteral("C"), bass(F), bass(C)},
           {1, QStringLiteral("g"), chord(D), chord(A)},
           {1, QStringLiteral("G"), bass(D), bass(A)},
           {1, QStringLiteral("d"), chord(E), chord(F)},
           {1, QStringLiteral("D"), bass(E), bass(F)},
           {1, QStringLiteral("e"), chord(A), chord(Bb)},
           {1, QStringLiteral("E"), bass(A), bass(Bb)}}};
}

BassLayout slovenianLayout() {
  using K = ChordKind;
  return {
      QStringLiteral("Slovenian"),
      QStringLiteral("G-C-F"),
      {{0, QStringLiteral("a"), chord(G, K::Major, {B, D, G}), chord(D, K::Major, {D, Fs, A})},
       {0, QStringLiteral("A"), bass(G), bass(D)},
       {0, QStringLiteral("b"), chord(C, K::Major, {C, E, G}), chord(G, K::Major, {B, D, G})},
       {0, QStringLiteral("B"), bass(C), bass(G)},
       {0, QStringLiteral("c"), chord(F, K::Major, {A, C, F}), chord(C, K::Major, {C, E, G})},
       {0, QStringLiteral("C"), bass(F), bass(C)},
       {1, QStringLiteral("G"), bass(D), bass(B)},
       {1, QStringLiteral("d"), chord(E, K::Major, {B, E, Gs}), chord(A, K::Minor, {C, E, A})},
       {1, QStringLiteral("D"), bass(E), bass(A)},
       {1, QStringLiteral("e"), chord(A, K::Major, {Cs, E, A}), chord(Bb, K::Major, {D, F, Bb})},
       {1, QStringLiteral("E"), bass(A), bass(Bb)}}};
}

BassLayout texMexLayout() {
  BassLayout layout = alpineLayout();
  layout.name = QStringLiteral("Tex-Mex");
  const auto set = [&layout](int button, BassFunction push, BassFunction pull) {
    layout.buttons.at(static_cast<std::size_t>(button - 1)).push = std::move(push);
    layout.buttons.at(static_cast<std::size_t>(button - 1)).pull = std::move(pull);
  };
  set(7, chord(E), chord(A, ChordKind::Minor));
  set(8, bass(E), bass(A));
  set(9, chord(A), chord(D, ChordKind::Minor));
  set(10, bass(A), bass(D));
  set(11, chord(Bb), chord(Bb));
  set(12, bass(Bb), bass(Bb));
  return layout;
}

BassLayout transposed(const BassLayout& layout, int semitones, const QString& tuning) {
  BassLayout moved = layout;
  moved.tuning = tuning;
  const auto move = [semitones](BassFunction& f) {
    f.root = wrap(f.root + semitones);
    for (int& pc : f.voicing) pc = wrap(pc + semitones);
  };
  for (BassButton& b : moved.buttons) {
    move(b.push);
    move(b.pull);
  }
  return moved;
}

QString bassLayoutFileName(const QString& tuning, const QString& layout) {
  return QStringLiteral("Bass_%1_%2.txt").arg(tuning, layout);
}

}  // namespace zondrel::accordion
