#!/usr/bin/env python3
"""Writes the hostile data files and a manifest of what each must do.

    generate_hostile.py DIR [--only NAME,NAME...]

DIR/manifest.json lists every file written: "expect" is "load" (with the
records and fields quorvel-merge --count reports), "refuse" (with the rule
the reader names) or "changing" (the runner rewrites the file while it
loads, so either outcome is right, but never a crash or a hang).
"""
import json
import os
import random
import sys

CRLF = b"\r\n"
TABLE = ["caf\u00e9,\u20ac 5", "\u4e2d\u6587,\U0001F600", "\"a, b\",\"say \"\"hi\"\"\""]


def table(encoding, bom=True, line_end="\r\n"):
    text = line_end.join(TABLE) + line_end
    data = text.encode(encoding)
    return (("\ufeff".encode(encoding)) if bom else b"") + data


def binary():
    rng = random.Random(13)
    return bytes(rng.randrange(256) for _ in range(64 * 1024))


def long_line(size=200 * 1000 * 1000):
    # One record of 200 MB: a comma every 1000 bytes.
    field = b"x" * 999
    count = size // 1000
    return b",".join([field] * count) + CRLF, count


def wide_record(fields=100_000):
    return b",".join(b"f%d" % i for i in range(fields)) + CRLF


def lines(end, count=1000):
    return end.join(b"r%d,v%d" % (i, i) for i in range(count)) + end


FILES = {
    # name: (bytes, expectation)
    "binary.bin": (binary, {"expect": "refuse", "rule": "binary"}),
    "nul_bytes.csv": (lambda: b"a,b\r\nc\0d,e\r\n", {"expect": "refuse", "rule": "binary"}),
    "invalid_utf8.csv": (
        lambda: b"caf\xe9,\xc3\x28\r\n\xff\xfe\xfd,\xed\xa0\x80\r\n\xe2\x82,end\r\n",
        {"expect": "load", "records": 3, "fields": 2},
    ),
    "long_line.csv": (
        lambda: long_line()[0],
        {"expect": "load", "records": 1, "fields": 200_000, "big": True},
    ),
    "million_empty_lines.csv": (
        lambda: CRLF * 1_000_000,
        {"expect": "load", "records": 1_000_000, "fields": 1},
    ),
    "wide_record.csv": (wide_record, {"expect": "load", "records": 1, "fields": 100_000}),
    "only_quotes_even.csv": (lambda: b'"' * 1000, {"expect": "load", "records": 1, "fields": 1}),
    "only_quotes_odd.csv": (lambda: b'"' * 999, {"expect": "refuse", "rule": "odd_quotes"}),
    "cr_only.csv": (lambda: lines(b"\r"), {"expect": "load", "records": 1000, "fields": 2}),
    "lf_only.csv": (lambda: lines(b"\n"), {"expect": "load", "records": 1000, "fields": 2}),
    "utf16le_bom.csv": (lambda: table("utf-16-le"), {"expect": "load", "records": 3, "fields": 2}),
    "utf16be_bom.csv": (
        lambda: table("utf-16-be", line_end="\n"),
        {"expect": "load", "records": 3, "fields": 2},
    ),
    "utf32le_bom.csv": (lambda: table("utf-32-le"), {"expect": "load", "records": 3, "fields": 2}),
    "utf32be_bom.csv": (
        lambda: table("utf-32-be", line_end="\r"),
        {"expect": "load", "records": 3, "fields": 2},
    ),
    "utf16le_no_mark.csv": (
        lambda: table("utf-16-le", bom=False),
        {"expect": "refuse", "rule": "utf16"},
    ),
    "utf16be_no_mark.csv": (
        lambda: table("utf-16-be", bom=False),
        {"expect": "refuse", "rule": "utf16"},
    ),
    "changing.csv": (lambda: lines(b"\r\n", 200_000), {"expect": "changing"}),
}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    only = None
    if len(sys.argv) == 4 and sys.argv[2] == "--only":
        only = set(sys.argv[3].split(","))
    os.makedirs(out, exist_ok=True)
    manifest = []
    for name, (make, expectation) in FILES.items():
        if only is not None and name not in only:
            continue
        with open(os.path.join(out, name), "wb") as f:
            f.write(make())
        manifest.append(dict(expectation, name=name))
    with open(os.path.join(out, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)


if __name__ == "__main__":
    main()
