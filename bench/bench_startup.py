#!/usr/bin/env python3
"""Start-up of the main window with a 1,000,000-record file as the last data file.

Starts `quorvel` on the offscreen platform with a settings folder of its own
whose "Startup" section names the data file, and measures the time from the
process start to the grid's first paint after the first activation (the
program reports it and ends when QUORVEL_EXIT_AFTER_FIRST_ROWS is set), and
the process's peak memory. The same start with no data file stands for the
bare window. The core load of the same file (bench_load) is the yardstick.

Targets:
  start-up with the file <= 2 x core load time + the bare window's start-up
  peak memory above the bare window <= 3 x the file's size

Usage: bench/bench_startup.py [BUILD_DIR]   (default: build)
       QV_BENCH_RECORDS sets the number of records (default 1000000).
"""

import os
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 5


def start_once(quorvel, config_home, data_path):
    """Wall seconds to the first painted rows, the reported ms, peak RSS in KB."""
    folder = os.path.join(config_home, "Quorvel")
    os.makedirs(folder, exist_ok=True)
    app = "Quorvel - " + os.path.basename(os.path.dirname(quorvel))
    with open(os.path.join(folder, app + ".ini"), "w", encoding="utf-8") as ini:
        ini.write("[Startup]\nLastDataFilePath=%s\n" % data_path)
        ini.write("[Options]\nSplashScreen=False\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=config_home,
               QUORVEL_EXIT_AFTER_FIRST_ROWS="1")
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    start = time.perf_counter()
    done = subprocess.run([quorvel], env=env, capture_output=True, text=True, timeout=120)
    seconds = time.perf_counter() - start
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    report = [line for line in done.stderr.splitlines() if line.startswith("first-rows")]
    if done.returncode != 0 or not report:
        sys.exit("bench_startup: quorvel did not report its first paint:\n" + done.stderr)
    words = report[0].split()
    return seconds, int(words[1]), int(words[3]), max(peak, before)


def measure(quorvel, data_path, label):
    """The best wall time of RUNS starts."""
    best = None
    reported = 0
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as config_home:
            seconds, ms, _, _ = start_once(quorvel, config_home, data_path)
        if best is None or seconds < best:
            best, reported = seconds, ms
    print("%-28s %.3f s  (%d ms inside the program)" % (label, best, reported))
    return best


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    quorvel = os.path.abspath(os.path.join(build, "bin", "quorvel"))
    bench_load = os.path.abspath(os.path.join(build, "bin", "bench_load"))
    for tool in (quorvel, bench_load):
        if not os.access(tool, os.X_OK):
            sys.exit("bench_startup: %s is missing; build %s first" % (tool, build))
    records = os.environ.get("QV_BENCH_RECORDS", "1000000")

    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "bench-data.csv")
        print("Generating %s records ..." % records)
        subprocess.run([sys.executable, os.path.join(HERE, "generate_data.py"), records, data],
                       check=True)
        file_bytes = os.path.getsize(data)
        with open(data, "rb") as f:  # into the page cache
            while f.read(1 << 20):
                pass

        report = subprocess.run([bench_load, data, "5"], check=True, capture_output=True,
                                text=True).stdout
        fields = dict(line.split(None, 1) for line in report.splitlines() if line.strip())
        load_seconds = float(fields["best_seconds"])
        print("%-28s %.3f s" % ("core load (bench_load)", load_seconds))

        # Each start in its own measuring process, so that the peaks stay apart.
        bare_seconds = measure(quorvel, os.path.join(work, "none.csv"), "bare window")
        full_seconds = measure(quorvel, data, "window with the file")
        # Peak memory: each start measured by a process of its own, since a
        # process's children's peak is the largest child it ever had.
        probe = [sys.executable, os.path.abspath(__file__), "--peak", quorvel]
        bare_peak = int(subprocess.run(probe + [os.path.join(work, "none.csv")], check=True,
                                       capture_output=True, text=True).stdout)
        full_peak = int(subprocess.run(probe + [data], check=True, capture_output=True,
                                       text=True).stdout)

    limit = 2 * load_seconds + bare_seconds
    memory_ratio = (full_peak - bare_peak) * 1024 / file_bytes
    print()
    print("File: %.1f MB; peak RSS %d KB bare, %d KB with the file" %
          (file_bytes / 1e6, bare_peak, full_peak))
    print("%-44s %-12s %-14s %s" % ("Target", "Measured", "Limit", "Result"))
    print("%-44s %-12s %-14s %s" % ("Start-up to first rows", "%.3f s" % full_seconds,
                                    "<= %.3f s" % limit,
                                    "PASS" if full_seconds <= limit else "MISS"))
    print("%-44s %-12s %-14s %s" % ("Peak memory above the bare window / file",
                                    "%.2fx" % memory_ratio, "<= 3x",
                                    "PASS" if memory_ratio <= 3 else "MISS"))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--peak":
        with tempfile.TemporaryDirectory() as home:
            print(start_once(sys.argv[2], home, sys.argv[3])[3])
    else:
        main()
