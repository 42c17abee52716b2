/*
 * Builds the settings store, the main form, the controllers and the platform services, then runs
 * the Qt event loop. When QUORVEL_EXIT_AFTER_FIRST_ROWS is set, FirstPaintProbe watches the grid's
 * viewport and, at its first paint after activation, prints the elapsed milliseconds and the
 * record figure to standard error, then quits.
 */
#include "platform/DesktopUrlOpener.h"
#include "platform/QtClipboard.h"
#include "platform/SettingsStore.h"
#include "ui/DataFilesController.h"
#include "ui/SearchController.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <cstdio>

namespace {

// For the start-up benchmark: report the time to the grid's first paint after
// the first activation (which loads the last data file) on standard error,
// then end.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(qv::frmMain& form, QElapsedTimer& clock) : m_form(form), m_clock(clock)
    {
        // Activation asks for a repaint so that a paint follows even when the grid's contents did
        // not change.
        connect(&form, &qv::frmMain::activated, this, [this] {
            m_activated = true;
            m_form.flxCSV->viewport()->update();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_done limits the report to one; paints before activation are ignored.
        if (event->type() == QEvent::Paint && m_activated && !m_done) {
            m_done = true;
            // The report and exit are queued so the paint under way completes before the loop is
            // left.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fprintf(stderr, "first-rows-painted-ms %lld records %lld\n",
                                 static_cast<long long>(m_clock.elapsed()),
                                 static_cast<long long>(m_form.rowCount() - 1));
                    QApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qv::frmMain& m_form;
    QElapsedTimer& m_clock;
    bool m_activated = false;
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[])
{
    // The clock starts before QApplication is built, so the measured time includes Qt's own
    // start-up.
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    qv::IniSettingsStore store;
    qv::frmMain form(store);
    qv::DataFilesController dataFiles(form, store);
    qv::DesktopUrlOpener urlOpener;
    qv::QtClipboard clipboard;
    qv::SearchController search(form, urlOpener, clipboard);

    // The probe always exists and repaints on activation, but it reports only when installed as
    // the viewport's filter.
    FirstPaintProbe probe(form, clock);
    if (qEnvironmentVariableIsSet("QUORVEL_EXIT_AFTER_FIRST_ROWS"))
        form.flxCSV->viewport()->installEventFilter(&probe);

    // A false Form_Load ends the program with code 0 before the event loop starts.
    if (!form.Form_Load())
        return 0;
    qv::frmMain::Main(form);
    return app.exec();
}
