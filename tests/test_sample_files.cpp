/*
 * Tests the first start, in which four sample data files are written into the app folder and the
 * first of them is loaded with its saved place and search. Each test builds a fresh DataFilesEnv
 * and may queue a dialog handler, answers for message boxes, or a file failure on t.files. It then
 * calls t.start. A true second argument gives the first-start run, while the default call writes
 * nothing. Afterwards the test checks the bytes on disk, the grid, the search box, the boxes that
 * were shown and whether the program was ended.
 */
#include "DataFilesTestEnv.h"

#include "app/TipFlags.h"
#include "data/SampleFiles.h"
#include "fakes/FakeClipboard.h"
#include "fakes/RecordingUrlOpener.h"
#include "ui/RecordTableModel.h"
#include "ui/SearchController.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cerrno>

using namespace qv;

namespace {

// These names are the same four files that sampleFiles is expected to return. Each name becomes a
// data row, so every file in turn can be made to exist before the start.
QStringList sampleNames()
{
    return {QStringLiteral("sample1.csv"), QStringLiteral("sample1.qv"),
            QStringLiteral("sample2.txt"), QStringLiteral("sample2.qv")};
}

} // namespace

class TestSampleFiles : public QObject {
    Q_OBJECT

private slots:
    // No file exists beforehand, so all four are written byte for byte and sample1.csv is opened.
    // Exactly one tip is shown, and it hides its stop-showing checkbox.
    void firstStartWritesAndLoadsTheSamples()
    {
        DataFilesEnv t;
        bool checkBoxShown = true;
        // The handler is queued before start because the tip opens inside start. It records the
        // tip's text, caption and checkbox state, then clicks OK so that start can go on.
        t.env.runner.onNextDialog([&](QDialog& dialog) {
            auto& tip = static_cast<frmMsgTip&>(dialog);
            t.tipTexts << tip.lblTip->text();
            t.tipCaptions << tip.windowTitle();
            checkBoxShown = tip.chkStopMsg->isVisible();
            tip.cmdOK->click();
        });
        t.start(QString(), true, true);

        const QList<SampleFile> expected = sampleFiles(t.appDir);
        QCOMPARE(expected.size(), 4);
        for (const SampleFile& file : expected)
            QCOMPARE(DataFilesEnv::readAt(t.appDir + file.name), file.bytes);

        const QString sample1 = t.appDir + QStringLiteral("sample1.csv");
        QCOMPARE(session(t.form).startup.strLastDataFilePath, sample1);
        QCOMPARE(t.env.startup(QStringLiteral("LastDataFilePath")), sample1);
        // Grid row 0 and column 0 hold no record data, hence the minus one. That leaves 31 records
        // of 5 fields.
        QCOMPARE(t.form->rowCount() - 1, qint64(31));
        QCOMPARE(t.form->colCount() - 1, qint64(5));
        // Row 6, column 2 and marked record 6 come from sample1.qv. A user's sample1.qv naming
        // record 2 moves the start to row 2, as the data-driven test shows.
        QCOMPARE(t.form->currentRow(), qint64(6));
        QCOMPARE(t.form->currentCol(), qint64(2));
        QCOMPARE(t.form->table().markedRecord(), qint64(6));
        QVERIFY(t.form->table().headerUsed(2));
        QVERIFY(!t.form->table().headerUsed(1));
        QVERIFY(t.form->windowTitle().endsWith(QStringLiteral("sample1")));
        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("employment OR career \"<Field2>\""));
        // There are six widths, one for each grid column including column 0, so colCount() gives
        // 6.
        QCOMPARE(t.widths(), (QList<qint64>{915, 930, 3240, 1110, 1485, 1140}));
        QCOMPARE(ui(t.form).lblCurrentRecord->text(), QStringLiteral("6"));

        QCOMPARE(t.tipTexts.size(), 1);
        QCOMPARE(t.tipCaptions[0], QStringLiteral(" Quorvel"));
        QVERIFY(t.tipTexts[0].startsWith(QStringLiteral("Thank you for downloading Quorvel.")));
        QVERIFY(!checkBoxShown);
        // The flag is cleared by the run, and processEnds stays 0 because nothing ended the
        // program.
        QVERIFY(!session(t.form).firstStart);
        QCOMPARE(t.processEnds, 0);
    }

    // As the program composes it: the search attached beside the data files.
    void firstStartWithTheSearchAttached()
    {
        DataFilesEnv t;
        // A false third argument gives the same saved place and marked record. The search tool tip
        // is expected to name Northwind, and nothing is handed to the URL opener during start.
        t.start(QString(), true, false);

        QCOMPARE(t.form->currentRow(), qint64(6));
        QCOMPARE(t.form->currentCol(), qint64(2));
        QVERIFY(t.form->table().headerUsed(2));
        QVERIFY(!t.form->table().headerUsed(3));
        QCOMPARE(t.form->table().markedRecord(), qint64(6));
        QVERIFY(ui(t.form).txtSearch->toolTip().contains(QStringLiteral("Northwind")));
        QCOMPARE(t.env.test.opener.opened.size(), 0);
    }

    void onlyMissingFilesAreWritten_data()
    {
        QTest::addColumn<QString>("existing");
        for (const QString& name : sampleNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void onlyMissingFilesAreWritten()
    {
        QFETCH(QString, existing);
        DataFilesEnv t;
        // A .qv file gets a place record, and any other file gets three CSV rows. This makes a
        // file that was already there distinguishable from the sample bytes.
        const QByteArray mine = existing.endsWith(QLatin1String(".qv"))
                                    ? QByteArray("[Current Record]\r\n2\r\n")
                                    : QByteArray("mine,1\r\nmine,2\r\nmine,3\r\n");
        DataFilesEnv::writeAt(t.appDir + existing, mine);
        t.start(QString(), true);

        for (const SampleFile& file : sampleFiles(t.appDir)) {
            const QByteArray now = DataFilesEnv::readAt(t.appDir + file.name);
            if (file.name == existing)
                QCOMPARE(now, mine);
            else
                QCOMPARE(now, file.bytes);
        }
        // A file that is already present raises no box; it is simply kept as it is.
        QCOMPARE(t.env.runner.boxes.size(), 0);
        if (existing == QLatin1String("sample1.csv")) {
            // The user's own file is loaded, its place clamped to its size.
            QCOMPARE(t.form->rowCount() - 1, qint64(3));
            QCOMPARE(t.form->table().cellText(1, 1), QStringLiteral("mine"));
            QCOMPARE(t.form->currentRow(), qint64(3));
        } else if (existing == QLatin1String("sample1.qv")) {
            QCOMPARE(t.form->currentRow(), qint64(2));
        } else {
            // Any other file that already exists leaves sample1 and its saved place at row 6.
            QCOMPARE(t.form->currentRow(), qint64(6));
        }
    }

    void sample2RestoresItsSearch()
    {
        DataFilesEnv t;
        t.start(QString(), true);
        const QString sample2 = t.appDir + QStringLiteral("sample2.txt");
        // The tip and a file choice for sample2.txt are queued, and load then opens that file. Its
        // .qv restores the search text, row 1 and two widths.
        t.expectTip();
        t.nextDialog(sample2, 3);
        t.load();
        QCOMPARE(session(t.form).startup.strLastDataFilePath, sample2);
        QCOMPARE(t.form->rowCount() - 1, qint64(25));
        QCOMPARE(t.form->colCount() - 1, qint64(1));
        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("<Field1:URL>"));
        QCOMPARE(t.form->currentRow(), qint64(1));
        QCOMPARE(t.widths(), (QList<qint64>{915, 5085}));
    }

    void writeErrorIsRetried()
    {
        DataFilesEnv t;
        // One failed write with ENOSPC raises one box. Answering OK retries the write, after which
        // all four files match their bytes and sample1 loads as usual.
        t.files.failAt(FileOp::Write, ENOSPC);
        t.env.runner.answerNextBox(vbOK);
        t.start(QString(), true);

        QCOMPARE(t.env.runner.boxes.size(), 1);
        const MsgBoxRequest& box = t.env.runner.boxes[0];
        QCOMPARE(box.title, QStringLiteral(" Quorvel - ERROR"));
        QVERIFY(box.text.contains(QStringLiteral("This error has occured while:    Creating sample "
                                                 "data files")));
        QVERIFY(box.text.contains(t.appDir + QStringLiteral("sample1.csv")));
        for (const SampleFile& file : sampleFiles(t.appDir))
            QCOMPARE(DataFilesEnv::readAt(t.appDir + file.name), file.bytes);
        QCOMPARE(t.form->currentRow(), qint64(6));
        QCOMPARE(t.processEnds, 0);
    }

    void cancelledWriteErrorEndsTheProgram()
    {
        DataFilesEnv t;
        DataFilesEnv::writeAt(t.appDir + QStringLiteral("sample1.csv"), "mine\r\n");
        // sample1.csv already exists, so sample1.qv is the first write, and it fails twice. OK on
        // the first box retries into the second failure, and Cancel on the second ends the run.
        t.files.failAt(FileOp::Write, EACCES, 2);
        t.env.runner.answerNextBox(vbOK);
        t.env.runner.answerNextBox(vbCancel);
        t.start(QString(), true);

        QCOMPARE(t.processEnds, 1);
        QCOMPARE(t.env.runner.boxes.size(), 2);
        for (const MsgBoxRequest& box : t.env.runner.boxes)
            QVERIFY(box.text.contains(t.appDir + QStringLiteral("sample1.qv")));
        // Nothing more was written, loaded or saved.
        QVERIFY(!QFile::exists(t.appDir + QStringLiteral("sample1.qv")));
        QVERIFY(!QFile::exists(t.appDir + QStringLiteral("sample2.txt")));
        QVERIFY(!QFile::exists(t.appDir + QStringLiteral("sample2.qv")));
        QVERIFY(!session(t.form).dataLoaded());
        QCOMPARE(session(t.form).startup.strLastDataFilePath, QString());
        QCOMPARE(t.env.startup(QStringLiteral("LastDataFilePath")), QString());
    }

    void noSamplesOnALaterStart()
    {
        DataFilesEnv t;
        t.start();
        // A start without the first-start flag leaves the folder empty and loads nothing.
        QCOMPARE(QDir(t.appDir).entryList(QDir::Files), QStringList());
        QVERIFY(!session(t.form).dataLoaded());
    }
};

QTEST_MAIN(TestSampleFiles)
#include "test_sample_files.moc"
