/*
 * Tests the main window's data-file Load and Reload commands through DataFilesEnv. That
 * environment owns temporary data and app folders, queues the answer for the next file dialog,
 * records the dialogs and message boxes shown, and can make a file operation fail. LoadFixture
 * starts a window with first.csv already loaded and second.csv on disk. Each test queues a dialog
 * answer or changes a file, calls load or reload, and then checks the session's startup settings,
 * the table cells, the window title, the timers, the boxes shown and the saved files.
 */
#include "DataFilesTestEnv.h"

#include "ui/RecordTableModel.h"

#include <QLineEdit>
#include <QTest>

#include <cerrno>

using namespace qv;

namespace {

// The two files differ in shape: first has 3 records of 2 fields, second has 2 records of 3. So a
// cell such as (1,3) = "z1" exists only after second.csv is loaded.
const QByteArray kFirst = "a1,b1\r\na2,b2\r\na3,b3\r\n";
const QByteArray kSecond = "x1,y1,z1\r\nx2,y2,z2\r\n";

// A window with first.csv loaded and second.csv ready to be picked.
struct LoadFixture : DataFilesEnv {
    QString first;
    QString second;
    LoadFixture()
    {
        first = dataFile(QStringLiteral("first.csv"), kFirst);
        second = dataFile(QStringLiteral("second.csv"), kSecond);
        start(first);
    }
    void expectFirstStillLoaded()
    {
        // The double negation turns dataLoaded()'s result into a plain bool for QVERIFY.
        QVERIFY(!!session(form).dataLoaded());
        QCOMPARE(session(form).startup.strLastDataFilePath, first);
        QCOMPARE(form->table().cellText(1, 1), QStringLiteral("a1"));
        // The title carries the data file's base name without its extension.
        QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel - first"));
    }
    void expectTimersOn()
    {
        // The dialog is shown with both timers stopped (see timersRunning below). These checks
        // confirm they are running again afterwards.
        QVERIFY(ui(form).tmr1sec->isActive());
        QVERIFY(ui(form).tmr60sec->isActive());
    }
};

} // namespace

class TestLoadCommands : public QObject {
    Q_OBJECT

private slots:
    void dialogIsSetUpAsDesigned_data()
    {
        QTest::addColumn<int>("storedFilter");
        QTest::addColumn<int>("shownFilter");
        QTest::addColumn<bool>("folderExists");
        // Filters are numbered from 1. A stored 9 is out of range and falls back to 4, the last
        // filter. A missing folder falls back to the current directory.
        QTest::newRow("first filter, remembered folder") << 1 << 1 << true;
        QTest::newRow("the .qv filter") << 4 << 4 << true;
        QTest::newRow("filter out of range") << 9 << 4 << true;
        QTest::newRow("folder gone") << 2 << 2 << false;
    }
    void dialogIsSetUpAsDesigned()
    {
        QFETCH(int, storedFilter);
        QFETCH(int, shownFilter);
        QFETCH(bool, folderExists);
        DataFilesEnv t;
        const QString folder = folderExists ? t.dataDir : t.dataDir + QStringLiteral("gone/");
        t.env.setStartup(QStringLiteral("DataFileBrowsePath"), folder);
        t.env.setStartup(QStringLiteral("DataFileBrowseFilter"), QString::number(storedFilter));
        t.start();
        // An empty answer cancels the dialog.
        t.nextDialog(QString());
        t.load();

        QCOMPARE(t.dialogs.size(), 1);
        const DataFilesEnv::DialogSeen& seen = t.dialogs[0];
        QCOMPARE(seen.objectName, QStringLiteral("CommonDialog1"));
        QCOMPARE(seen.title, QStringLiteral(" Quorvel - Data File Browse"));
        QVERIFY(!seen.native);
        QCOMPARE(seen.filters, loadDialogFilters(QStringLiteral("Quorvel"), QStringLiteral(".qv")));
        // selectedFilter is the display text alone. The filter at index shownFilter - 1 must begin
        // with it plus " (".
        QVERIFY2(
            seen.filters[shownFilter - 1].startsWith(seen.selectedFilter + QStringLiteral(" (")),
            qPrintable(seen.selectedFilter));
        if (folderExists)
            QCOMPARE(seen.directory + u'/', t.dataDir);
        else
            QCOMPARE(seen.directory, QDir::currentPath());
        QVERIFY(!seen.timersRunning);
        // The first filter, shown as "*.*", applies the pattern "*", so files without an extension
        // are listed too.
        const QStringList patterns[] = {{"*"}, {"*.csv"}, {"*.txt"}, {"*.qv"}};
        QCOMPARE(seen.patterns, patterns[shownFilter - 1]);
    }

    void filtersReadAsDesignedAndMatchTheirFiles()
    {
        const QStringList filters = loadDialogFilters(QStringLiteral("Quorvel"), ".qv");
        QCOMPARE(filters.size(), 4);
        // What the dialog shows of each, and the patterns it applies.
        const QStringList shown{"All Files (*.*)", "Comma Separated Values (*.csv)",
                                "Text Files (*.txt)", "Quorvel (*.qv)"};
        const QStringList patterns{"*", "*.csv", "*.txt", "*.qv"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(filters[i].startsWith(shown[i] + QStringLiteral(" (")));
            QVERIFY(filters[i].endsWith(QStringLiteral("(") + patterns[i] + QStringLiteral(")")));
        }
    }

    void cancelKeepsEverything()
    {
        LoadFixture t;
        // Odd values are stored on purpose, so any overwrite by a cancelled load would be visible.
        session(t.form).startup.intDataFileBrowseFilter = 3;
        session(t.form).startup.strDataFileBrowsePath = t.dataDir;
        t.nextDialog(QString());
        t.load();

        t.expectFirstStillLoaded();
        t.expectTimersOn();
        QCOMPARE(session(t.form).startup.intDataFileBrowseFilter, 3);
        QCOMPARE(session(t.form).startup.strDataFileBrowsePath, t.dataDir);
        QCOMPARE(t.env.runner.boxes.size(), 0);
        // The closing menu step saved the settings.
        QCOMPARE(t.env.startup(QStringLiteral("LastDataFilePath")), t.first);
    }

    void currentPreferencesAreSavedBeforeTheDialog()
    {
        LoadFixture t;
        ui(t.form).txtSearch->setText(QStringLiteral("changed <Field2>"));
        t.nextDialog(QString());
        t.load();
        // The preferences file is written before the dialog opens, so it already holds the edited
        // search text as a CRLF-delimited line.
        QVERIFY(t.dialogs[0].prefsAtDialog.contains("\r\nchanged <Field2>\r\n"));
    }

    void pickingADataFileLoadsIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");
        QTest::newRow("csv") << QStringLiteral("second.csv") << 2;
        QTest::newRow("other extension") << QStringLiteral("second.dat") << 1;
        QTest::newRow("no extension") << QStringLiteral("second") << 1;
        QTest::newRow("name with spaces") << QStringLiteral("my second list.txt") << 3;
    }
    void pickingADataFileLoadsIt()
    {
        QFETCH(QString, name);
        QFETCH(int, filter);
        LoadFixture t;
        // The pick sits in a subfolder, so the remembered browse folder visibly changes. It is
        // stored without the trailing slash, hence the appended '/'.
        const QString sub = t.dataDir + QStringLiteral("sub/");
        QDir().mkpath(sub);
        const QString picked = DataFilesEnv::writeAt(sub + name, kSecond);
        t.nextDialog(picked, filter);
        t.load();

        QCOMPARE(t.env.runner.boxes.size(), 0);
        QCOMPARE(session(t.form).startup.strLastDataFilePath, picked);
        QCOMPARE(session(t.form).startup.strDataFileBrowsePath + u'/', sub);
        QCOMPARE(session(t.form).startup.intDataFileBrowseFilter, filter);
        QCOMPARE(t.form->table().cellText(1, 3), QStringLiteral("z1"));
        QVERIFY(t.form->windowTitle().startsWith(QStringLiteral("Quorvel - ")));
        t.expectTimersOn();
        QCOMPARE(t.env.startup(QStringLiteral("LastDataFilePath")), picked);
        QCOMPARE(t.env.startup(QStringLiteral("DataFileBrowseFilter")), QString::number(filter));
        // Loading also leaves a preferences file for the newly picked data file in the app folder.
        QVERIFY(QFile::exists(preferencesPathFor(t.appDir, picked)));
    }

    void pickingAPreferencesFileLoadsItsDataFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << QStringLiteral("saved.qv");
        QTest::newRow("capitals") << QStringLiteral("saved.QV");
        QTest::newRow("mixed") << QStringLiteral("saved.Qv");
    }
    void pickingAPreferencesFileLoadsItsDataFile()
    {
        QFETCH(QString, name);
        LoadFixture t;
        const QString elsewhere = t.dataDir + QStringLiteral("kept/");
        QDir().mkpath(elsewhere);
        // The .qv file lives in a different folder from the data file it names. The rows vary only
        // the extension's case, and each must still be treated as a preferences file.
        const QString picked = DataFilesEnv::writeAt(
            elsewhere + name,
            DataFilesEnv::prefsBytes(t.second, QStringLiteral("<Field3>"), 2, {900, 900}));
        t.nextDialog(picked, 4);
        t.load();

        QCOMPARE(t.env.runner.boxes.size(), 0);
        QCOMPARE(session(t.form).startup.strLastDataFilePath, t.second);
        // The folder of the picked file, not of the data file.
        QCOMPARE(session(t.form).startup.strDataFileBrowsePath + u'/', elsewhere);
        QCOMPARE(session(t.form).startup.intDataFileBrowseFilter, 4);
        QCOMPARE(t.form->table().cellText(1, 1), QStringLiteral("x1"));
        QCOMPARE(t.form->windowTitle(), QStringLiteral("Quorvel - second"));
    }

    void typedNameThatDoesNotExist()
    {
        LoadFixture t;
        session(t.form).startup.strDataFileBrowsePath = t.dataDir;
        const QString typed = t.dataDir + QStringLiteral("nothing here.csv");
        t.nextDialog(typed, 2);
        t.load();

        // The box text uses '\r' line breaks and ends with the typed path followed by '\r'.
        QCOMPARE(t.boxTexts(),
                 QStringList{QStringLiteral("The specified file does not exist.  Please choose "
                                            "another file.\r\rFile:    ") +
                             typed + QStringLiteral("\r")});
        QCOMPARE(t.env.runner.boxes[0].flags, vbOKOnly);
        QCOMPARE(t.env.runner.boxes[0].title, QStringLiteral(" Quorvel"));
        t.expectFirstStillLoaded();
        t.expectTimersOn();
        // The filter is the user's choice; the folder changes only with a load.
        QCOMPARE(session(t.form).startup.intDataFileBrowseFilter, 2);
        QCOMPARE(session(t.form).startup.strDataFileBrowsePath, t.dataDir);
    }

    void preferencesFileWithoutItsDataFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A missing data file, a missing [Data File] section and an empty value all lead to the
        // same box.
        QTest::newRow("data file gone") << QByteArray("[Data File]\r\n/no/such/data.csv\r\n");
        QTest::newRow("no section") << QByteArray("[Search String]\r\nx\r\n");
        QTest::newRow("empty value") << QByteArray("[Data File]\r\n\r\n");
    }
    void preferencesFileWithoutItsDataFile()
    {
        QFETCH(QByteArray, content);
        LoadFixture t;
        const QString picked = t.dataFile(QStringLiteral("orphan.qv"), content);
        t.nextDialog(picked, 4);
        t.load();

        QCOMPARE(t.boxTexts(),
                 QStringList{QStringLiteral("The data file identified in this .qv file cannot be "
                                            "found.  Please choose another file.")});
        QCOMPARE(t.env.runner.boxes[0].title, QStringLiteral(" Quorvel"));
        t.expectFirstStillLoaded();
        t.expectTimersOn();
    }

    void cancelledErrorReadingThePickedFile()
    {
        LoadFixture t;
        const QString picked = t.dataFile(QStringLiteral("saved.qv"),
                                          DataFilesEnv::prefsBytes(t.second, QString(), 1, {}));
        t.nextDialog(picked);
        // The read fails with EIO and the error box is answered with Cancel. The table ends up
        // empty, yet the last data file setting still names first.csv.
        t.files.failAt(FileOp::Read, EIO);
        t.env.runner.answerNextBox(vbCancel);
        t.load();

        // The error box only; the table is empty and nothing else is loaded.
        QCOMPARE(t.env.runner.boxes.size(), 1);
        QCOMPARE(t.env.runner.boxes[0].title, QStringLiteral(" Quorvel - ERROR"));
        QVERIFY(!session(t.form).dataLoaded());
        QCOMPARE(session(t.form).startup.strLastDataFilePath, t.first);
        t.expectTimersOn();
    }

    void tipComesFirst()
    {
        DataFilesEnv t;
        // Started with nothing loaded and set up so that the load tip is shown first.
        t.start(QString(), false, true);
        t.expectTip();
        t.nextDialog(QString());
        t.load();
        QCOMPARE(t.tipTexts.size(), 1);
        QCOMPARE(t.tipCaptions[0], QStringLiteral(" Quorvel - TIP"));
        // The tip form must come before the file dialog in the recorded order.
        QCOMPARE(t.env.runner.dialogs,
                 (QStringList{QStringLiteral("frmMsgTip"), QStringLiteral("CommonDialog1")}));
        QVERIFY(t.tipTexts[0].startsWith(QStringLiteral("Quorvel can load any CSV")));
        // loadTipText builds its text from the program name and extension it is given, here "Q"
        // and ".qv".
        QVERIFY(loadTipText(QStringLiteral("Q"), QStringLiteral(".qv"))
                    .endsWith(QStringLiteral("\r\rIf you have previously loaded a file, your "
                                             "preferences (search terms, field widths, and current "
                                             "record) will be saved in a corresponding .qv file.  "
                                             "To reload the same data file in the future you can "
                                             "either select the .qv file, or the data file.")));
    }

    void keyboardShortcutWithHiddenMenu()
    {
        LoadFixture t;
        // With the menu hidden, Ctrl+L on the grid must still open the dialog, so the shortcut
        // does not depend on a visible menu.
        session(t.form).startup.booMenuVisible = false;
        t.form->ApplyMenuVisibility(QStringLiteral("mnu"));
        t.nextDialog(t.second);
        t.form->activateWindow();
        QTest::keyClick(ui(t.form).flxCSV, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(t.dialogs.size(), 1);
        QCOMPARE(session(t.form).startup.strLastDataFilePath, t.second);
    }

    void reloadKeepsThePlace_data()
    {
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("col");
        // The place before reload is record 3, field 2. Records are clamped after reload: with 1
        // record left the row becomes 1, with 1 field left the column becomes 1, and a file that
        // grew keeps (3,2).
        QTest::newRow("unchanged") << kSecond + "x3,y3,z3\r\n" << qint64(3) << qint64(2);
        QTest::newRow("lost records") << QByteArray("x1,y1,z1\r\n") << qint64(1) << qint64(2);
        QTest::newRow("lost columns")
            << QByteArray("x1\r\nx2\r\nx3\r\nx4\r\n") << qint64(3) << qint64(1);
        QTest::newRow("lost both") << QByteArray("only\r\n") << qint64(1) << qint64(1);
        QTest::newRow("grew") << kSecond + "x3,y3,z3\r\nx4,y4,z4,w4\r\n" << qint64(3) << qint64(2);
    }
    void reloadKeepsThePlace()
    {
        QFETCH(QByteArray, changed);
        QFETCH(qint64, row);
        QFETCH(qint64, col);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("list.csv"), kSecond + "x3,y3,z3\r\n");
        t.start(path);
        ui(t.form).txtSearch->setText(QStringLiteral("find <Field2> now"));
        // Selection starts at 5, just past "find ", and runs 8 characters, exactly "<Field2>".
        // Reload must keep both the text and this selection.
        ui(t.form).txtSearch->setSelection(5, 8);
        t.form->setCurrentCell(3, 2);
        DataFilesEnv::writeAt(path, changed);
        t.reload();

        QCOMPARE(t.env.runner.boxes.size(), 0);
        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("find <Field2> now"));
        QCOMPARE(ui(t.form).txtSearch->selectionStart(), 5);
        QCOMPARE(ui(t.form).txtSearch->selectedText(), QStringLiteral("<Field2>"));
        QCOMPARE(t.form->currentRow(), row);
        QCOMPARE(t.form->currentCol(), col);
        QCOMPARE(t.form->table().markedRecord(), row);
        QCOMPARE(ui(t.form).lblCurrentRecord->text(), QString::number(row));
        QCOMPARE(ui(t.form).lblTotalRecords->text(),
                 QStringLiteral("/ ") + QString::number(t.form->rowCount() - 1));
        // The header for field 2 is used only when the reloaded file still has more than two
        // columns.
        QCOMPARE(t.form->table().headerUsed(2), t.form->colCount() > 2);
        QVERIFY(t.form->isRowVisible(row));
    }

    void reloadKeepsTheCaret()
    {
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("list.csv"), kSecond);
        t.start(path);
        ui(t.form).txtSearch->setText(QStringLiteral("abc <Field1>"));
        // Only a caret, with no selection, must survive reload at position 2.
        ui(t.form).txtSearch->setCursorPosition(2);
        t.reload();
        QVERIFY(!ui(t.form).txtSearch->hasSelectedText());
        QCOMPARE(ui(t.form).txtSearch->cursorPosition(), 2);
    }

    void reloadWithNothingLoadedDoesNothing()
    {
        DataFilesEnv t;
        t.start();
        QVERIFY(!session(t.form).dataLoaded());
        // Called directly, as the menu would. No box is shown, and the empty app folder shows no
        // preferences file is written.
        t.data->mnuFileReLoad_Click();
        QVERIFY(!session(t.form).dataLoaded());
        QCOMPARE(QDir(t.appDir).entryList(QDir::Files), QStringList());
        QCOMPARE(t.env.runner.boxes.size(), 0);
    }

    void reloadAfterTheFileVanished()
    {
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("list.csv"), kSecond);
        t.start(path);
        ui(t.form).txtSearch->setText(QStringLiteral("kept <Field1>"));
        // The data file is deleted before reload. The table falls back to the please-load message,
        // while the preferences saved just before the load still hold the typed search.
        QFile::remove(path);
        t.reload();
        QVERIFY(!session(t.form).dataLoaded());
        QCOMPARE(t.form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
        // The save before the load kept what the user had typed.
        QVERIFY(t.prefs(QStringLiteral("list")).contains("\r\nkept <Field1>\r\n"));
    }
};

// A full application object is created here, because the tests build widgets and send key clicks.
QTEST_MAIN(TestLoadCommands)
#include "test_load_commands.moc"
