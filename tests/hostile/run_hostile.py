#!/usr/bin/env python3
"""Runs every hostile data file through quorvel-merge --count.

    run_hostile.py QUORVEL_MERGE [WORK_DIR]

Each run has its address space bounded and a time limit: a crash, a signal,
a hang, running out of the bound or an outcome other than the manifest's
fails the test. The file marked "changing" is rewritten, grown and cut short
by a second process while it is loaded over and over.
"""
import json
import os
import resource
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
MEMORY_LIMIT = 1536 << 20  # bytes of address space; the largest file is 200 MB
TIME_LIMIT = 120  # seconds a run may take
CHANGING_RUNS = 30
RULE_TEXTS = {
    "binary": "NUL bytes (binary data)",
    "utf16": "UTF-16 without a byte-order mark",
    "odd_quotes": "odd number of quotes",
}


# AddressSanitizer reserves terabytes of address space for its shadow memory,
# so a sanitized build is bounded by its resident size instead, which the
# sanitizer itself enforces.
SANITIZED = os.environ.get("QUORVEL_SANITIZED") == "1"


def bounded():
    if not SANITIZED:
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def run(merge, path):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if SANITIZED:
        env["ASAN_OPTIONS"] = ":".join(
            o for o in (env.get("ASAN_OPTIONS", ""), "hard_rss_limit_mb=%d" % (MEMORY_LIMIT >> 20)) if o)
    return subprocess.run([merge, "--count", path], capture_output=True, timeout=TIME_LIMIT,
                          preexec_fn=bounded, env=env)


def check(entry, proc):
    """Returns a complaint, or None when the run did what the manifest says."""
    out = proc.stdout.decode("utf-8", "replace").strip()
    err = proc.stderr.decode("utf-8", "replace").strip()
    said = "exit %d, out %r, err %r" % (proc.returncode, out[:200], err[:400])
    if proc.returncode < 0:
        return "killed by signal %d: %s" % (-proc.returncode, said)
    if "AddressSanitizer" in err or "runtime error" in err:
        return "sanitizer report: " + said
    expect = entry["expect"]
    if expect == "load":
        wanted = "%d records, %d fields" % (entry["records"], entry["fields"])
        if proc.returncode != 0 or out != wanted:
            return "wanted %r: %s" % (wanted, said)
    elif expect == "refuse":
        if proc.returncode != 2 or RULE_TEXTS[entry["rule"]] not in err:
            return "wanted a refusal naming %r: %s" % (RULE_TEXTS[entry["rule"]], said)
    elif proc.returncode not in (0, 2):
        return "wanted a load or a designed refusal: " + said
    return None


def keep_changing(path, stop):
    """Rewrites the file in turn whole, cut short, grown and half-written."""
    with open(path, "rb") as f:
        original = f.read()
    step = 0
    while not stop.is_set():
        step += 1
        with open(path, "r+b" if os.path.exists(path) else "wb") as f:
            kind = step % 4
            if kind == 0:
                f.truncate(0)
                f.write(original)
            elif kind == 1:
                f.truncate(len(original) // 3)
            elif kind == 2:
                f.seek(0, os.SEEK_END)
                f.write(b'"half,open\r\n' * 500)
            else:
                f.truncate(0)
                f.write(original[: len(original) // 2])


def main():
    merge = sys.argv[1]
    with tempfile.TemporaryDirectory(dir=sys.argv[2] if len(sys.argv) > 2 else None) as work:
        subprocess.run([sys.executable, os.path.join(HERE, "generate_hostile.py"), work],
                       check=True)
        with open(os.path.join(work, "manifest.json")) as f:
            manifest = json.load(f)
        failures = []
        for entry in manifest:
            path = os.path.join(work, entry["name"])
            runs = 1
            stop = threading.Event()
            writer = None
            if entry["expect"] == "changing":
                runs = CHANGING_RUNS
                writer = threading.Thread(target=keep_changing, args=(path, stop))
                writer.start()
            try:
                outcomes = set()
                for _ in range(runs):
                    try:
                        proc = run(merge, path)
                    except subprocess.TimeoutExpired:
                        failures.append("%s: no answer within %d s" % (entry["name"], TIME_LIMIT))
                        break
                    complaint = check(entry, proc)
                    if complaint:
                        failures.append("%s: %s" % (entry["name"], complaint))
                        break
                    outcomes.add(proc.returncode)
            finally:
                stop.set()
                if writer:
                    writer.join()
            print("%-26s %-9s exits %s" % (entry["name"], entry["expect"], sorted(outcomes)))
            if entry.get("big"):
                os.remove(path)  # the temporary folder need not hold it for long
        for failure in failures:
            print("FAIL " + failure)
        sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
