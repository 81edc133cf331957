#include "core/Options.h"

namespace zondrel::core {

QString optionsHelpText() {
  return QStringLiteral(
      "Usage: zondrel [options]\n"
      "Practice instrument for the three-row diatonic button accordion.\n"
      "\n"
      "Options:\n"
      "  --midi-out OUT        where notes go: synth (default, the embedded synthesizer),\n"
      "                        none, port:NAME (an external MIDI port whose name contains\n"
      "                        NAME), file:PATH (a Standard MIDI File of everything played)\n"
      "  --midi-in port:NAME   play the buttons from the MIDI input port whose name contains\n"
      "                        NAME (a MIDI keyboard or accordion)\n"
      "  --midi-bellows CC     the MIDI controller 0..127 that gives the bellows direction of\n"
      "                        incoming notes: values from 64 up push, lower ones pull\n"
      "  --soundfont PATH      SoundFont for the embedded synthesizer\n"
      "  --audio-driver NAME   audio driver for the embedded synthesizer (pulseaudio, alsa,\n"
      "                        jack, ...); default: the first that works\n"
      "  --list-midi-ports     print the external MIDI output and input ports and exit\n"
      "  --workdir DIR         working folder with Data/, Notes/ and Records/\n"
      "                        (default: the per-user data folder)\n"
      "  --tablature RECORD OUT.pdf|OUT.svg\n"
      "                        write the tablature of a record file and exit\n"
      "  --style alpine|french tablature style: a bar under push notes (default), or push\n"
      "                        above and pull below a line\n"
      "  --paper a4|letter     page size of the tablature (default a4)\n"
      "  --export-midi RECORD_FILE OUT.mid [--tempo PERCENT]\n"
      "                        write a record as a Standard MIDI File and exit\n"
      "  --import-midi IN.mid --tuning NOTE_TABLE [--track N] [--tempo PERCENT] OUT_RECORD_FILE\n"
      "                        make a record of a MIDI file's melody (or track N), the\n"
      "                        buttons chosen for the tuning, and exit\n"
      "  --help                print this text and exit\n"
      "  --version             print the version and exit\n");
}

OptionsResult parseOptions(const QStringList& arguments) {
  Options o;
  OptionsResult r;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    QString arg = arguments.at(i);
    QString inlineValue;
    bool hasInline = false;
    if (arg.startsWith(QStringLiteral("--")) && arg.contains(u'=')) {
      const qsizetype eq = arg.indexOf(u'=');
      inlineValue = arg.mid(eq + 1);
      arg = arg.left(eq);
      hasInline = true;
    }
    auto value = [&](QString& target) {
      if (hasInline) {
        target = inlineValue;
        return true;
      }
      if (i + 1 >= arguments.size()) {
        r.error = QStringLiteral("option %1 needs a value").arg(arg);
        return false;
      }
      target = arguments.at(++i);
      return true;
    };
    if (arg == QStringLiteral("--midi-out")) {
      if (!value(o.midiOut)) return r;
    } else if (arg == QStringLiteral("--midi-in")) {
      if (!value(o.midiIn)) return r;
      if (!o.midiIn.startsWith(QStringLiteral("port:")) || o.midiIn.size() <= 5) {
        r.error = QStringLiteral("--midi-in takes port:NAME, not \"%1\"").arg(o.midiIn);
        return r;
      }
    } else if (arg == QStringLiteral("--midi-bellows")) {
      QString number;
      if (!value(number)) return r;
      bool ok = false;
      o.bellowsController = number.toInt(&ok);
      if (!ok || o.bellowsController < 0 || o.bellowsController > 127) {
        r.error = QStringLiteral("--midi-bellows takes a controller number 0..127, not \"%1\"")
                      .arg(number);
        return r;
      }
    } else if (arg == QStringLiteral("--soundfont")) {
      if (!value(o.soundFont)) return r;
    } else if (arg == QStringLiteral("--audio-driver")) {
      if (!value(o.audioDriver)) return r;
    } else if (arg == QStringLiteral("--workdir")) {
      if (!value(o.workDir)) return r;
    } else if (arg == QStringLiteral("--tablature") && !hasInline) {
      if (i + 2 >= arguments.size()) {
        r.error = QStringLiteral("--tablature needs a record file and an output file");
        return r;
      }
      o.tablature = true;
      o.tablatureRecord = arguments.at(++i);
      o.tablatureOut = arguments.at(++i);
    } else if (arg == QStringLiteral("--style")) {
      if (!value(o.tabStyle)) return r;
    } else if (arg == QStringLiteral("--paper")) {
      if (!value(o.paper)) return r;
    } else if (arg == QStringLiteral("--export-midi") && !hasInline) {
      if (i + 2 >= arguments.size()) {
        r.error = QStringLiteral("--export-midi needs a record file and an output file");
        return r;
      }
      o.exportRecord = arguments.at(++i);
      o.exportOut = arguments.at(++i);
    } else if (arg == QStringLiteral("--import-midi")) {
      if (!value(o.importMidi)) return r;
    } else if (arg == QStringLiteral("--tuning")) {
      if (!value(o.tuning)) return r;
    } else if (arg == QStringLiteral("--track") || arg == QStringLiteral("--tempo")) {
      QString text;
      if (!value(text)) return r;
      bool ok = false;
      const int n = text.toInt(&ok);
      const bool isTrack = arg == QStringLiteral("--track");
      if (!ok || n < (isTrack ? 1 : 0) || n > (isTrack ? 65535 : 100)) {
        r.error = isTrack
                      ? QStringLiteral("--track takes a number from 1, not \"%1\"").arg(text)
                      : QStringLiteral("--tempo takes a percentage 0..100, not \"%1\"").arg(text);
        return r;
      }
      (isTrack ? o.track : o.tempoPercent) = n;
    } else if (!arg.startsWith(u'-') && o.importOut.isEmpty() && !o.importMidi.isEmpty()) {
      o.importOut = arg;
    } else if (arg == QStringLiteral("--list-midi-ports") && !hasInline) {
      o.listMidiPorts = true;
    } else if ((arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) && !hasInline) {
      o.help = true;
    } else if (arg == QStringLiteral("--version") && !hasInline) {
      o.version = true;
    } else {
      r.error = QStringLiteral("unknown option %1").arg(arguments.at(i));
      return r;
    }
  }
  const QString& m = o.midiOut;
  if (m != QStringLiteral("synth") && m != QStringLiteral("none") &&
      !(m.startsWith(QStringLiteral("port:")) && m.size() > 5) &&
      !(m.startsWith(QStringLiteral("file:")) && m.size() > 5)) {
    r.error =
        QStringLiteral("--midi-out takes synth, none, port:NAME or file:PATH, not \"%1\"").arg(m);
    return r;
  }
  if (o.tabStyle != QStringLiteral("alpine") && o.tabStyle != QStringLiteral("french")) {
    r.error = QStringLiteral("--style takes alpine or french, not \"%1\"").arg(o.tabStyle);
    return r;
  }
  if (o.paper != QStringLiteral("a4") && o.paper != QStringLiteral("letter")) {
    r.error = QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(o.paper);
    return r;
  }
  if (!o.importMidi.isEmpty() && !o.exportRecord.isEmpty()) {
    r.error = QStringLiteral("--export-midi and --import-midi cannot run together");
    return r;
  }
  if (!o.importMidi.isEmpty() && (o.tuning.isEmpty() || o.importOut.isEmpty())) {
    r.error = QStringLiteral("--import-midi needs --tuning NOTE_TABLE and an output record file");
    return r;
  }
  if (o.importMidi.isEmpty() && (!o.tuning.isEmpty() || o.track)) {
    r.error = QStringLiteral("--tuning and --track belong to --import-midi");
    return r;
  }
  if (!o.convertsMidi() && o.tempoPercent) {
    r.error = QStringLiteral("--tempo belongs to --export-midi or --import-midi");
    return r;
  }
  r.options = o;
  return r;
}

}  // namespace zondrel::core
