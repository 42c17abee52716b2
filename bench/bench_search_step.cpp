// One Search Next step costs the same on a large table as on a small one,
// and the walk over empty records is quick: the main window with the search
// attached, on a recording URL opener and a fake clipboard, offscreen.
//
// Usage: bench_search_step [RECORDS]   (default 1000000)
// Prints the mean microseconds of a step on 100 records and on RECORDS
// records, their ratio (target at most 2), and the time of one press that
// walks across 10,000 empty records (target under 50 ms).

#include "app/AppGlobals.h"
#include "fakes/FakeClipboard.h"
#include "fakes/MemorySettingsStore.h"
#include "platform/UrlOpener.h"
#include "ui/Desktop.h"
#include "ui/SearchController.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Opens nothing; keeps no list, so a long run costs no memory.
class CountingOpener : public qv::UrlOpener {
public:
    bool open(const QString&) override
    {
        ++count;
        return true;
    }
    qint64 count = 0;
};

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::exit(1);
    return path;
}

QByteArray companies(int records)
{
    QByteArray text;
    text.reserve(qsizetype(records) * 40);
    for (int r = 1; r <= records; ++r)
        text += QByteArray::number(r) + ", Company " + QByteArray::number(r) + " Inc,  12%\r\n";
    return text;
}

// Mean microseconds of one Search Next step, each followed by the repaint.
double timeSteps(qv::frmMain& form, qv::SearchController& search, const QString& path)
{
    form.udmLoadCSVFileSuccessful(path, false);
    form.txtSearch->setText(QStringLiteral("employment OR career \"<Field2>\""));
    QApplication::processEvents();
    const int batches = 40;
    const int steps = 50; // stays within the 100-record table
    qint64 nanos = 0;
    QElapsedTimer clock;
    for (int b = 0; b < batches; ++b) {
        form.MoveToRecord(1, true, false);
        QApplication::processEvents();
        clock.start();
        for (int i = 0; i < steps; ++i) {
            search.RunSearch();
            QApplication::processEvents();
        }
        nanos += clock.nsecsElapsed();
    }
    return double(nanos) / 1000.0 / (batches * steps);
}

// Milliseconds of the press that walks from record 1 across 10,000 empty
// records to the record after them; the best of several.
double timeEmptyWalk(qv::frmMain& form, qv::SearchController& search, const QString& path)
{
    form.udmLoadCSVFileSuccessful(path, false);
    form.txtSearch->setText(QStringLiteral("<Field1>"));
    std::vector<double> runs;
    for (int run = 0; run < 7; ++run) {
        form.MoveToRecord(1, true, false);
        form.cmdSearch->setText(QStringLiteral("Search Next"));
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        search.RunSearch();
        QApplication::processEvents();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (form.currentRow() != 10002) {
            std::fprintf(stderr, "the walk ended on record %lld\n",
                         static_cast<long long>(form.currentRow()));
            std::exit(1);
        }
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(200, std::atoi(argv[1])) : 1000000;
    QTemporaryDir dir;
    qv::MemorySettingsStore store;
    qv::frmMain form(store);
    CountingOpener opener;
    qv::FakeClipboard clipboard;
    qv::SearchController search(form, opener, clipboard);
    form.Form_Load();
    qv::g().gbooDisplayTips = false;
    form.show();
    form.Form_Activate();

    const double small = timeSteps(form, search, writeFile(dir, "small.csv", companies(100)));
    const double large = timeSteps(form, search, writeFile(dir, "large.csv", companies(records)));

    QByteArray gap = "first\r\n";
    gap += QByteArray("\r\n").repeated(10000);
    gap += "next\r\n";
    const double walk = timeEmptyWalk(form, search, writeFile(dir, "gap.csv", gap));

    std::printf("records %d\n", records);
    std::printf("step_us_100 %.1f\nstep_us_large %.1f\nstep_ratio %.2f\n", small, large,
                large / small);
    std::printf("empty_walk_10000_ms %.2f\n", walk);
    std::printf("urls_opened %lld\n", static_cast<long long>(opener.count));
    const bool ok = large / small <= 2.0 && walk < 50.0;
    std::printf("%s\n", ok ? "targets met" : "TARGETS MISSED");
    return ok ? 0 : 2;
}
