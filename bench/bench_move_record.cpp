// Moving the current record on a large table costs what it costs on a small
// one: Go To (MoveToRecord) and the Down arrow, timed on a 100-record and a
// 1,000,000-record table in the same main window.
//
// Usage: bench_move_record [RECORDS]   (default 1000000; runs offscreen)
// Prints the mean microseconds per move for both tables and their ratio.

#include "fakes/MemorySettingsStore.h"
#include "ui/Desktop.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QString writeTable(const QTemporaryDir& dir, int records)
{
    const QString path = dir.filePath(QStringLiteral("t%1.csv").arg(records));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    QByteArray text;
    for (int r = 1; r <= records; ++r)
        text += "r" + QByteArray::number(r) + ",Company " + QByteArray::number(r) + ",12%\r\n";
    file.write(text);
    return path;
}

struct Timing {
    double goToMicros;
    double arrowMicros;
};

Timing timeMoves(qv::frmMain& form, const QString& path, int records)
{
    form.udmLoadCSVFileSuccessful(path, false);
    QApplication::processEvents();
    // Go To between two records far apart, so that every move scrolls on
    // either table; the Down and Up arrows over the first rows, which scroll
    // on neither.
    const int moves = 2000;
    const qint64 targets[] = {qint64(records) * 2 / 5, qint64(records) * 9 / 10};
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < moves; ++i) {
        form.MoveToRecord(targets[i % 2], true, false);
        QApplication::processEvents(); // the repaint of what changed
    }
    const double goTo = double(clock.nsecsElapsed()) / 1000.0 / moves;

    form.MoveToRecord(1, true, false);
    form.flxCSV->setFocus();
    clock.restart();
    for (int i = 0; i < moves; ++i) {
        const Qt::Key key = (i / 5) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form.flxCSV, &press);
        QApplication::processEvents();
    }
    const double arrow = double(clock.nsecsElapsed()) / 1000.0 / moves;
    return {goTo, arrow};
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(200, std::atoi(argv[1])) : 1000000;
    QTemporaryDir dir;
    qv::MemorySettingsStore store;
    store.write(QStringLiteral("Quorvel - bench"), QStringLiteral("Options"),
                QStringLiteral("SplashScreen"), QStringLiteral("False"));
    qv::frmMain form(store);
    form.Form_Load();
    form.show();
    form.Form_Activate();

    const Timing small = timeMoves(form, writeTable(dir, 100), 100);
    const Timing large = timeMoves(form, writeTable(dir, records), records);
    std::printf("records %d\n", records);
    std::printf("goto_us_small %.1f\ngoto_us_large %.1f\n", small.goToMicros, large.goToMicros);
    std::printf("arrow_us_small %.1f\narrow_us_large %.1f\n", small.arrowMicros, large.arrowMicros);
    std::printf("goto_ratio %.2f\narrow_ratio %.2f\n", large.goToMicros / small.goToMicros,
                large.arrowMicros / small.arrowMicros);
    return 0;
}
