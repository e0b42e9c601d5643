#!/usr/bin/env python3
"""Writes HanCharTables.txt, the ideograph tables of the word filters, from the Unihan database.

Usage: make_han_tables.py UNIHAN_FOLDER > HanCharTables.txt

UNIHAN_FOLDER holds Unihan_Variants.txt and Unihan_Readings.txt (plain or .bz2), for example
/usr/share/unicode from Debian's unicode-data package. The output is committed; the build only
reads it, so this script runs by hand when the tables are to be regenerated.

One line per ideograph U+4E00..U+9FA5: code, simplified form, traditional form (hexadecimal code
units) and the initial letter of its Mandarin reading.
"""
import bz2
import os
import sys
import unicodedata

FIRST, LAST = 0x4E00, 0x9FA5

# Where the variant data alone would give another form than the game's tables have.
TRADITIONAL_OVERRIDES = {
    0x5E76: 0x5E76,  # 并 is kept: it stands as written in traditional texts too
}


def read_fields(folder, name):
    path = os.path.join(folder, name)
    opener = open
    if not os.path.exists(path):
        path += ".bz2"
        opener = bz2.open
    fields = {}
    with opener(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, key, value = line.rstrip("\n").split("\t", 2)
            fields.setdefault(int(code[2:], 16), {})[key] = value
    return fields


def in_range_codes(value):
    codes = [int(v[2:], 16) for v in value.split()]
    return [c for c in codes if FIRST <= c <= LAST]


def simplified_form(c, fields):
    codes = in_range_codes(fields.get("kSimplifiedVariant", ""))
    if not codes or c in codes:
        return c
    return codes[0]


def traditional_form(c, fields):
    if c in TRADITIONAL_OVERRIDES:
        return TRADITIONAL_OVERRIDES[c]
    others = [t for t in in_range_codes(fields.get("kTraditionalVariant", "")) if t != c]
    return others[0] if others else c


def initial_letter(c, fields):
    reading = fields.get("kMandarin") or fields.get("kCantonese")
    if not reading:
        raise SystemExit(f"no reading for U+{c:04X}")
    letter = unicodedata.normalize("NFD", reading.split()[0])[0].upper()
    if not ("A" <= letter <= "Z") or letter in "IUV":
        raise SystemExit(f"unexpected initial {letter!r} for U+{c:04X}")
    return letter


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    variants = read_fields(folder, "Unihan_Variants.txt")
    readings = read_fields(folder, "Unihan_Readings.txt")
    rows = []
    for c in range(FIRST, LAST + 1):
        rows.append((c, simplified_form(c, variants.get(c, {})), traditional_form(c, variants.get(c, {})),
                     initial_letter(c, readings.get(c, {}))))

    # The rows the filters' behaviour is known by.
    expected = {0x4E00: (0x4E00, 0x4E00, "Y"), 0x4E07: (0x4E07, 0x842C, "W"), 0x4E1F: (0x4E22, 0x4E1F, "D"),
                0x4E2A: (0x4E2A, 0x500B, "G"), 0x56FD: (0x56FD, 0x570B, "G"), 0x570B: (0x56FD, 0x570B, "G"),
                0x5E76: (0x5E76, 0x5E76, "B"), 0x7231: (0x7231, 0x611B, "A"), 0x842C: (0x4E07, 0x842C, "W"),
                0x9F99: (0x9F99, 0x9F8D, "L"), 0x4E2D: (0x4E2D, 0x4E2D, "Z")}
    for c, row in expected.items():
        if rows[c - FIRST][1:] != row:
            raise SystemExit(f"U+{c:04X}: got {rows[c - FIRST][1:]}, expected {row}")

    out = sys.stdout
    out.write("# Ideograph tables of the word filters, U+4E00..U+9FA5, one line each:\n")
    out.write("# code, simplified form, traditional form, initial letter of the Mandarin reading.\n")
    out.write("# Made by make_han_tables.py from the Unihan database (Unicode 15.0); do not edit by hand.\n")
    for c, s, t, py in rows:
        out.write(f"{c:04X} {s:04X} {t:04X} {py}\n")
    simp = sum(1 for r in rows if r[1] != r[0])
    trad = sum(1 for r in rows if r[2] != r[0])
    print(f"{len(rows)} rows, {simp} simplified and {trad} traditional forms differ", file=sys.stderr)


if __name__ == "__main__":
    main()
