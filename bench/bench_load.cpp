// Loads a data file the way the main window does and reports how long it took
// and how much memory the loaded table holds.
//
// Usage: bench_load FILE [RUNS]
// Prints "key value" lines for bench/run_benchmarks.sh to read.

#include "data/DataFileLoader.h"
#include "data/RecordStore.h"
#include "platform/FileLayer.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: bench_load FILE [RUNS]\n");
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;

    const long rssBefore = peakRssKb();
    double best = 1e30;
    qint64 records = 0;
    qint64 fields = 0;
    qint64 memory = 0;
    long rssAfterFirst = 0;
    qv::PosixFileLayer files;
    for (int run = 0; run < runs; ++run) {
        // A fresh store each run, freed before the next, as when a file is
        // reloaded into an empty table.
        qv::RecordStore store;
        const auto start = std::chrono::steady_clock::now();
        const qv::DataFileLoad load = qv::loadDataFile(files, path, store);
        const auto stop = std::chrono::steady_clock::now();
        if (load.status != qv::DataFileLoad::Loaded) {
            std::fprintf(stderr, "bench_load: %s did not load (status %d)\n", argv[1],
                         int(load.status));
            return 2;
        }
        best = std::min(best, std::chrono::duration<double>(stop - start).count());
        records = store.recordCount();
        fields = store.fieldCount();
        memory = store.memoryBytes();
        if (run == 0)
            rssAfterFirst = peakRssKb();
    }

    std::printf("records %lld\n", static_cast<long long>(records));
    std::printf("fields %lld\n", static_cast<long long>(fields));
    std::printf("runs %d\n", runs);
    std::printf("best_seconds %.6f\n", best);
    std::printf("peak_rss_before_kb %ld\n", rssBefore);
    std::printf("peak_rss_after_first_kb %ld\n", rssAfterFirst);
    std::printf("peak_rss_after_kb %ld\n", peakRssKb());
    std::printf("store_memory_bytes %lld\n", static_cast<long long>(memory));
    return 0;
}
