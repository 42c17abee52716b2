#!/usr/bin/env python3
"""Writes a large data file for the load and search benchmarks.

The file looks like the company list the program ships as sample data, only
longer: a rank, a company name and three whole percentages a line, CR LF line
ends. Every tenth name is quoted and holds a comma. Names are made up from
syllables; the same seed always gives the same bytes.

Usage: generate_data.py [RECORDS [OUTPUT]]
       (defaults: 1000000 records, bench-data.csv in the current folder)
"""

import random
import sys

SEED = 20260101

SYLLABLES = [
    "al", "bar", "cor", "dex", "en", "fal", "gor", "hal", "in", "jor", "kel", "lum",
    "mar", "nor", "ox", "pel", "quin", "ran", "sol", "tor", "ul", "ven", "wes", "xan",
    "yor", "zel", "tri", "bel", "cas", "dor", "mon", "vik",
]
KINDS = [
    "Systems", "Foods", "Energy", "Holdings", "Labs", "Motors", "Networks", "Partners",
    "Logistics", "Media", "Health", "Materials", "Bank", "Works", "Group", "Insurance",
]
SUFFIXES = ["Inc.", "Corp.", "Ltd.", "LLC", "Co."]


def word(rng):
    text = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 3)))
    return text.capitalize()


def company(rng, with_comma):
    name = word(rng)
    roll = rng.random()
    if roll < 0.15:
        name += " & " + word(rng)
    elif roll < 0.25:
        name += "'s"
    name += " " + rng.choice(KINDS)
    if with_comma:
        return '"' + name + ", " + rng.choice(SUFFIXES) + '"'
    return name


def percentage(rng):
    roll = rng.random()
    if roll < 0.2:
        value = rng.randint(-99, -1)
    elif roll < 0.95:
        value = rng.randint(0, 999)
    else:
        value = rng.randint(1000, 99999)
    return "%d%%" % value


def main(argv):
    records = int(argv[1]) if len(argv) > 1 else 1_000_000
    path = argv[2] if len(argv) > 2 else "bench-data.csv"
    rng = random.Random(SEED)
    lines = []
    with open(path, "w", encoding="ascii", newline="") as out:
        for rank in range(1, records + 1):
            lines.append("%d, %s,  %s, %s, %s\r\n" % (
                rank, company(rng, rank % 10 == 0),
                percentage(rng), percentage(rng), percentage(rng)))
            if len(lines) == 10000:
                out.write("".join(lines))
                lines.clear()
        out.write("".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
