#!/usr/bin/env python3
"""The main job's soundtrack by stage: its length and its loudness in each stage of the tour.

Usage: scripts/soundtrack-stages.py SOUNDTRACK.wav LOG

SOUNDTRACK.wav is the client's --capture-audio file (16-bit PCM), LOG the client's log of the same
run. A stage begins with each "[Tour] ..." line of the log and ends with the next one (the last at
the end of the soundtrack). The sound is rendered in step with the client's frames from the moment
the audio system starts (its "[audio] ... the mix is rendered with the frames" line), so a line's
time since that line is its place in the soundtrack.

Prints one line per stage (its start in the soundtrack, its length, its RMS in dBFS over both
channels) and exits 1, naming them, when the town, the battle or the dialogue is silent: an RMS
below -60 dBFS from "[Tour] town entered" to "[Tour] guild hall entered", from "[Tour] battle
formed" to "[Tour] battle ended", or from the first "[Tour] dialogue: " line to "[Tour] dialogue
ended". A log without those lines (other content) is not checked. Exits 2 when the files cannot
be read.
"""
import array
import datetime
import math
import re
import sys
import wave

SILENT_DBFS = -60.0
MARK = "[Tour] "
START = "[audio] "
START_TEXT = "the mix is rendered with the frames"
LINE = re.compile(r"^\[[A-Za-z]+:(\d+/\d+/\d+ \d+:\d+:\d+(?:\.\d+)?)\](.*)$")
# The stretches that must be heard: a name, the text of the line that begins it, of the one that ends it.
HEARD = [("the town", "[Tour] town entered", "[Tour] guild hall entered"),
         ("the battle", "[Tour] battle formed", "[Tour] battle ended"),
         ("the dialogue", "[Tour] dialogue: ", "[Tour] dialogue ended")]


def when(stamp):
    day, time = stamp.split(" ")
    return datetime.datetime.strptime(day + " " + time.split(".")[0], "%Y/%m/%d %H:%M:%S").timestamp() + \
        (float("0." + time.split(".")[1]) if "." in time else 0.0)


def read_log(path):
    """The first line's time, the audio system's start and the tour's lines: (time, text)."""
    first = start = None
    lines = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            m = LINE.match(raw.rstrip("\n"))
            if not m:
                continue
            t, text = when(m.group(1)), m.group(2)
            if first is None:
                first = t
            if start is None and text.startswith(START) and START_TEXT in text:
                start = t
            # The client's own lines quote stage lines; they begin no stage.
            if text.startswith(MARK):
                lines.append((t, text))
    return (start if start is not None else first), lines


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("not 16-bit PCM")
        rate, channels = w.getframerate(), w.getnchannels()
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return rate, channels, samples


def rms_dbfs(samples, channels, begin, end):
    """The RMS of frames [begin, end) in dBFS (-inf for digital silence or no frames)."""
    part = samples[begin * channels:end * channels]
    if not part:
        return float("-inf")
    total = sum(x * x for x in part)
    return 10 * math.log10(total / len(part) / 32768.0 ** 2) if total else float("-inf")


def dbfs_text(value, frames=1):
    if not frames:
        return "-"
    return "silent" if value == float("-inf") else "%.1f dBFS" % value


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    for path, read in ((argv[1], read_wav), (argv[2], read_log)):
        try:
            got = read(path)
        except (OSError, ValueError, EOFError, wave.Error) as e:
            print("soundtrack-stages: %s cannot be read: %s" % (path, str(e) or ("it is truncated" if isinstance(e, EOFError) else type(e).__name__)), file=sys.stderr)
            return 2
        if read is read_wav:
            rate, channels, samples = got
        else:
            origin, lines = got
    frames = len(samples) // channels
    length = frames / rate
    at = lambda t: min(frames, max(0, int(round((t - origin) * rate))))
    print("main job: the soundtrack by stage (from, length, loudness: RMS of both channels)")
    for i, (t, text) in enumerate(lines):
        begin = at(t)
        end = at(lines[i + 1][0]) if i + 1 < len(lines) else frames
        label = text[len(MARK):]
        print("  %-32s %7.3f s %7.3f s  %s" % (label, begin / rate, (end - begin) / rate,
                                                dbfs_text(rms_dbfs(samples, channels, begin, end), end - begin)))
    silent, heard = [], []
    for name, first, last in HEARD:
        begin = next((t for t, text in lines if text.startswith(first)), None)
        end = next((t for t, text in lines if begin is not None and t >= begin and text.startswith(last)), None)
        if begin is None or end is None:
            continue
        level = rms_dbfs(samples, channels, at(begin), at(end))
        if level < SILENT_DBFS:
            silent.append("%s (%s from %.3f to %.3f s)" % (name, dbfs_text(level), at(begin) / rate, at(end) / rate))
        else:
            heard.append("%s %s" % (name, dbfs_text(level)))
    if heard:
        print("main job: the soundtrack (%.2f s) is heard in %s" % (length, ", ".join(heard)))
    if silent:
        print("main job: the soundtrack is silent in %s" % "; ".join(silent))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
