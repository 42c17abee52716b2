// Tools > Search Next Batch in the running program: the dialog, the paced
// presses on a fake clock, and every way the batch stops.
#include "SearchTestEnv.h"

#include "ui/SearchBatchController.h"
#include "ui/frmSearchBatch.h"

#include <QApplication>
#include <QSpinBox>

using namespace qv;

namespace {

// Ten records, "r1" to "r10".
QByteArray tenRecords()
{
    // Each record is a single field on its own CRLF line.
    QByteArray data;
    for (int i = 1; i <= 10; ++i)
        data += "r" + QByteArray::number(i) + "\r\n";
    return data;
}

// Records 1 "a", 2 and 3 empty, 4 "b", 5 and 6 empty.
const QByteArray kGappy = "a\r\n\r\n\r\nb\r\n\r\n\r\n";

// The search window with "<Field1>" in the search box and the batch at hand.
struct BatchEnv : SearchTestEnv {
    explicit BatchEnv(const QByteArray& data = tenRecords(), bool tips = false)
        : SearchTestEnv(data, tips)
    {
        // With the search box set and record 1 current, the first step opens r1.
        ui(form).txtSearch->setText(QStringLiteral("<Field1>"));
        setCurrent(1);
    }

    SearchBatchController& batch() { return form.program().batch(); }
    FakeClock& clock() { return env.test.clock; }
    // The clock moves on in the timer's steps, the batch looking each time.
    void wait(qint64 ms)
    {
        // The loop rounds up, so an ms that is not a multiple of kTickMs still gets a final full
        // tick.
        for (qint64 t = 0; t < ms; t += SearchBatchController::kTickMs) {
            clock().advanceMs(SearchBatchController::kTickMs);
            batch().tick();
        }
    }
    // The value is appended to the prefix as it is given. Words in keyword searches show as joined
    // by '+' in the opened URL.
    QString url(const QString& value) const { return defaultUrl() + value; }
    QStringList urls(const QStringList& values) const
    {
        QStringList all;
        for (const QString& v : values)
            all << url(v);
        return all;
    }
    QString counter() const
    {
        // The two strip labels are joined with a space so that the tests can compare one string.
        // It reads "Batch 2 of 5" during a batch and "3 / 10" otherwise.
        return ui(form).lblCurrentRecord->text() + u' ' + ui(form).lblTotalRecords->text();
    }
    QString prefs() const
    {
        QFile file(env.appFolder() + QStringLiteral("data.qv"));
        // A missing file gives an empty string, which lets a test tell whether data.qv was saved.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

class TestSearchBatchWindow : public QObject {
    Q_OBJECT

private slots:
    void opensTheRecordsInOrderWithThePauses();
    void stripShowsProgressAndButtonReadsStop();
    void stopsAfterTheCurrentStep_data();
    void stopsAfterTheCurrentStep();
    void endOfFileInTheMiddle();
    void emptyRecordsAreSkipped();
    void keywordSearchOpensOnce();
    void clipValueGoesWithEachStep();
    void refusedUrlTipPausesTheBatch();
    void boxOpenBetweenStepsHoldsTheBatch();
    void minuteTimerWaitsForTheBatch();
    void closingTheWindowStopsTheBatchFirst();
    void dialogStartsTheBatchAndKeepsItsValues();
    void dialogCancelled_data();
    void dialogCancelled();
    void dialogControlsRefuseValuesOutOfRange();
    void dialogLayoutShowsEveryControl();
    void hiddenMenuKeyOpensTheDialog();
    void noDialogWithoutData();
    void secondBatchIsRefusedWhileOneRuns();
};

void TestSearchBatchWindow::opensTheRecordsInOrderWithThePauses()
{
    BatchEnv t;
    QVERIFY(t.batch().start(3, 2000));
    // No further press comes before a full 2000 ms has passed: the second is at 2000 and the third
    // at 4000.
    QCOMPARE(t.opener.opened, t.urls({"r1"})); // the first one at once
    t.wait(1950);
    QCOMPARE(t.opener.opened.size(), 1);
    t.wait(50);
    QCOMPARE(t.opener.opened, t.urls({"r1", "r2"}));
    t.wait(2000);
    QCOMPARE(t.opener.opened, t.urls({"r1", "r2", "r3"}));
    QVERIFY(!t.batch().running());
    t.wait(10000);
    QCOMPARE(t.opener.opened.size(), 3);
    // The window as after three single presses.
    QCOMPARE(t.row(), 3);
    QCOMPARE(t.form->table().markedRecord(), 3);
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QCOMPARE(t.counter(), QStringLiteral("3 / 10"));
    QVERIFY(t.env.runner.boxes.isEmpty());

    // The next batch goes on from there.
    QVERIFY(t.batch().start(2, 0));
    t.wait(50);
    QCOMPARE(t.opener.opened.mid(3), t.urls({"r4", "r5"}));
}

void TestSearchBatchWindow::stripShowsProgressAndButtonReadsStop()
{
    BatchEnv t;
    t.batch().start(5, 1000);
    // While a batch runs, the strip shows its progress and the search button reads Stop.
    QCOMPARE(t.counter(), QStringLiteral("Batch 1 of 5"));
    QCOMPARE(t.caption(), QStringLiteral("Stop"));
    t.wait(1000);
    QCOMPARE(t.counter(), QStringLiteral("Batch 2 of 5"));
    // A grid move during the batch keeps the progress in the strip.
    t.form->setCurrentCell(7, 1);
    t.form->RefreshSearchStatus();
    QCOMPARE(t.counter(), QStringLiteral("Batch 2 of 5"));
    // The current cell is moved back to row 2. The presses at 2000, 3000 and 4000 ms then open r3,
    // r4 and r5, because each step goes on from the current row.
    t.form->setCurrentCell(2, 1);
    t.wait(3000);
    QCOMPARE(t.counter(), QStringLiteral("5 / 10"));
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
}

void TestSearchBatchWindow::stopsAfterTheCurrentStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Search button") << "button";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("hot key") << "hotkey";
}

void TestSearchBatchWindow::stopsAfterTheCurrentStep()
{
    QFETCH(QString, how);
    BatchEnv t;
    t.batch().start(5, 1000);
    t.wait(1000);
    QCOMPARE(t.opener.opened.size(), 2);
    // Each way of stopping is tried after the press at 1000 ms, while the batch waits for its
    // third step.
    if (how == QLatin1String("button"))
        ui(t.form).cmdSearch->click();
    else if (how == QLatin1String("esc"))
        QTest::keyClick(ui(t.form).flxCSV, Qt::Key_Escape);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(ui(t.form).flxCSV, Qt::Key_Return);
    else
        program(t.form).udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    QVERIFY(!t.batch().running());
    t.wait(10000);
    // The stop searches nothing itself.
    QCOMPARE(t.opener.opened, t.urls({"r1", "r2"}));
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QCOMPARE(t.counter(), QStringLiteral("2 / 10"));
    QVERIFY(t.env.runner.boxes.isEmpty());
    // Afterwards the same keys search again.
    if (how == QLatin1String("button"))
        ui(t.form).cmdSearch->click();
    else if (how == QLatin1String("hotkey"))
        program(t.form).udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    else
        QTest::keyClick(ui(t.form).flxCSV, Qt::Key_Return);
    // The single search after the stop opens r3, the record after the last one opened.
    QCOMPARE(t.opener.opened.size(), 3);
}

void TestSearchBatchWindow::endOfFileInTheMiddle()
{
    BatchEnv t;
    // Five steps are asked for but only r8 to r10 remain. The fourth step reaches the end of the
    // file and shows one box, and the batch ends.
    t.setCurrent(8);
    qsizetype openedAtBox = -1;
    t.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        // The number of URLs opened when the box appears shows whether the box came after the last
        // URL.
        openedAtBox = t.opener.opened.size();
        return 1;
    });
    t.batch().start(5, 500);
    t.wait(5000);
    QCOMPARE(t.opener.opened, t.urls({"r8", "r9", "r10"}));
    QCOMPARE(t.boxTexts(), QStringList({"End of file."}));
    QCOMPARE(openedAtBox, 3); // after the last URL
    QVERIFY(!t.batch().running());
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QCOMPARE(t.counter(), QStringLiteral("10 / 10"));
}

void TestSearchBatchWindow::emptyRecordsAreSkipped()
{
    // Records 2, 3, 5 and 6 are empty. The steps open a and b, and the next one hits the end, so
    // the batch stops on row 6.
    BatchEnv t(kGappy);
    t.batch().start(5, 0);
    t.wait(1000);
    QCOMPARE(t.opener.opened, t.urls({"a", "b"}));
    QCOMPARE(t.boxTexts(), QStringList({"End of file."}));
    QVERIFY(!t.batch().running());
    QCOMPARE(t.row(), 6);
}

void TestSearchBatchWindow::keywordSearchOpensOnce()
{
    BatchEnv t;
    // Without a field tag every step would open the same URL, so only one is opened and the batch
    // ends. The button caption then reads Search.
    ui(t.form).txtSearch->setText(QStringLiteral("same words"));
    t.batch().start(4, 0);
    t.wait(1000);
    QCOMPARE(t.opener.opened, QStringList({t.url(QStringLiteral("same+words"))}));
    QVERIFY(!t.batch().running());
    QCOMPARE(t.caption(), QStringLiteral("Search"));
}

void TestSearchBatchWindow::clipValueGoesWithEachStep()
{
    BatchEnv t;
    // The clipboard is expected to hold each record's value at the moment its URL is opened.
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1:CLIP> x"));
    t.setCurrent(1);
    t.batch().start(3, 500);
    t.wait(1000);
    QCOMPARE(t.opener.clipboardAtOpen, QStringList({"r1", "r2", "r3"}));
}

void TestSearchBatchWindow::refusedUrlTipPausesTheBatch()
{
    BatchEnv t(tenRecords(), true);
    // A refused URL still counts as opened, and it brings up the tip dialog on the second press.
    t.opener.refused << t.url(QStringLiteral("r2"));
    bool tipSeen = false;
    t.env.runner.onNextDialog([&](QDialog& dialog) {
        tipSeen = true;
        QCOMPARE(dialog.objectName(), QStringLiteral("frmMsgTip"));
        // The user reads the tip for a while; the batch does not go on.
        t.wait(10000);
        QCOMPARE(t.opener.opened.size(), 2);
        QVERIFY(t.batch().running());
        static_cast<frmMsgTip&>(dialog).cmdOK->click();
    });
    t.batch().start(3, 1000);
    t.wait(1000);
    QVERIFY(tipSeen);
    // A whole pause after the tip closed.
    t.wait(950);
    QCOMPARE(t.opener.opened.size(), 2);
    t.wait(50);
    QCOMPARE(t.opener.opened, t.urls({"r1", "r2", "r3"}));
    QVERIFY(!t.batch().running());
}

void TestSearchBatchWindow::boxOpenBetweenStepsHoldsTheBatch()
{
    BatchEnv t;
    t.batch().start(3, 1000);
    t.wait(500);
    // This box comes from elsewhere, between steps. The clock moves 5000 ms while it is open, and
    // the batch must not press during that time.
    t.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        t.wait(5000);
        return 1;
    });
    program(t.form).dialogs().ShowMsgBox(QStringLiteral("Something else."), vbOKOnly,
                                         QStringLiteral("Quorvel"));
    QCOMPARE(t.opener.opened.size(), 1);
    // A whole pause from the first look after the box closed.
    t.wait(1000);
    QCOMPARE(t.opener.opened.size(), 1);
    // The first tick after the box closed was at 5550 ms. A full pause from that tick ends at 6550
    // ms, the time of this tick.
    t.wait(50);
    QCOMPARE(t.opener.opened, t.urls({"r1", "r2"}));
}

void TestSearchBatchWindow::minuteTimerWaitsForTheBatch()
{
    BatchEnv t;
    t.batch().start(5, 1000);
    t.wait(1000);
    // Removing data.qv means any save by the minute timer would show as a new file.
    QFile::remove(t.env.appFolder() + QStringLiteral("data.qv"));
    program(t.form).tmr60sec_Timer();
    // While a batch runs, the timer saves nothing.
    QCOMPARE(t.prefs(), QString());
    t.batch().stop();
    program(t.form).tmr60sec_Timer();
    // After stop, the same timer writes data.qv, and the file contains the search text.
    QVERIFY(t.prefs().contains(QStringLiteral("<Field1>")));
}

void TestSearchBatchWindow::closingTheWindowStopsTheBatchFirst()
{
    BatchEnv t;
    t.batch().start(5, 1000);
    t.wait(1000);
    // The close is accepted while the batch runs. The batch is stopped first, so no press follows.
    QVERIFY(t.form->close());
    QVERIFY(!t.batch().running());
    t.wait(10000);
    QCOMPARE(t.opener.opened.size(), 2);
    // The record reached is saved with the file's preferences.
    QFile file(t.env.appFolder() + QStringLiteral("data.qv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY(lines.contains(QStringLiteral("2")));
}

void TestSearchBatchWindow::dialogStartsTheBatchAndKeepsItsValues()
{
    BatchEnv t;
    // These options seed the dialog. The handler checks them, changes them to 4 and 1.5, and then
    // confirms with OK.
    t.state().options().intBatchRecords = 3;
    t.state().options().dblBatchPause = 0.5;
    t.env.runner.onNextDialog([](QDialog& dialog) {
        auto& f = static_cast<frmSearchBatch&>(dialog);
        QCOMPARE(f.windowTitle(), QStringLiteral(" Quorvel - Search Next Batch"));
        QCOMPARE(f.lblRecords->text(), QStringLiteral("Records:"));
        QCOMPARE(f.lblPause->text(), QStringLiteral("Pause between them:"));
        QCOMPARE(f.spnRecords->value(), 3);
        QCOMPARE(f.spnPause->value(), 0.5);
        f.spnRecords->setValue(4);
        f.spnPause->setValue(1.5);
        f.cmdOK->click();
    });
    ui(t.form).mnuTools->actions(); // the menu as built
    QAction* item = t.form->findChild<QAction*>(QStringLiteral("mnuToolsSearchBatch"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Search Next &Batch..."));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    item->trigger();

    QCOMPARE(t.env.runner.dialogs, QStringList({"frmSearchBatch"}));
    QVERIFY(t.batch().running());
    QCOMPARE(t.opener.opened, t.urls({"r1"}));
    QCOMPARE(t.counter(), QStringLiteral("Batch 1 of 4"));
    // This reads a key from the Options section with an empty default, so a key that was never
    // written compares as empty.
    const auto stored = [&](const char* key) {
        return t.env.store.read(t.env.app, QStringLiteral("Options"), QLatin1String(key),
                                QString());
    };
    QCOMPARE(stored("BatchRecords"), QStringLiteral("4"));
    QCOMPARE(stored("BatchPause"), QStringLiteral("1.5"));
    // The chosen 1.5 s pause applies at once: there is no press at 1450 ms and the second comes at
    // 1500 ms.
    t.wait(1450);
    QCOMPARE(t.opener.opened.size(), 1);
    t.wait(50);
    QCOMPARE(t.opener.opened.size(), 2);
}

void TestSearchBatchWindow::dialogCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("closed") << "close";
}

void TestSearchBatchWindow::dialogCancelled()
{
    QFETCH(QString, how);
    BatchEnv t;
    t.env.runner.onNextDialog([how](QDialog& dialog) {
        auto& f = static_cast<frmSearchBatch&>(dialog);
        // A changed value must not leak out when the dialog is dismissed without OK.
        f.spnRecords->setValue(9);
        if (how == QLatin1String("cancel"))
            f.cmdCancel->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            f.close();
    });
    program(t.form).batch().mnuToolsSearchBatch_Click();
    QVERIFY(!t.batch().running());
    QVERIFY(t.opener.opened.isEmpty());
    // The options keep 5, and no BatchRecords key is written, so the placeholder default is what
    // comes back.
    QCOMPARE(t.state().options().intBatchRecords, 5);
    QCOMPARE(t.env.store.read(t.env.app, QStringLiteral("Options"), QStringLiteral("BatchRecords"),
                              QStringLiteral("<missing>")),
             QStringLiteral("<missing>"));
}

void TestSearchBatchWindow::dialogControlsRefuseValuesOutOfRange()
{
    // The dialog is built on its own. Its spin boxes limit the record count to 1 to 100 and the
    // pause to 0 to 60 seconds.
    frmSearchBatch f(nullptr, BatchChoice{5, 2.0}, QStringLiteral("Quorvel"));
    f.spnRecords->setValue(0);
    QCOMPARE(f.spnRecords->value(), 1);
    f.spnRecords->setValue(101);
    QCOMPARE(f.spnRecords->value(), 100);
    f.spnPause->setValue(-1);
    QCOMPARE(f.spnPause->value(), 0.0);
    f.spnPause->setValue(61);
    QCOMPARE(f.spnPause->value(), 60.0);

    // Typed text: a pause off the half-second steps is taken to the nearest.
    QString text = QStringLiteral("1.3");
    int pos = 3;
    QCOMPARE(f.spnPause->validate(text, pos), QValidator::Intermediate);
    f.spnPause->fixup(text);
    QCOMPARE(text, QStringLiteral("1.5"));
    text = QStringLiteral("2.5");
    QCOMPARE(f.spnPause->validate(text, pos), QValidator::Acceptable);
    text = QStringLiteral("75");
    pos = 2;
    // 75 is above the 60-second maximum, so it is refused outright instead of being fixed up.
    QCOMPARE(f.spnPause->validate(text, pos), QValidator::Invalid);

    // Typing into the boxes: a count over 100 is refused at its last digit.
    auto* records = f.spnRecords->findChild<QLineEdit*>();
    auto* pause = f.spnPause->findChild<QLineEdit*>();
    records->selectAll();
    QTest::keyClicks(records, QStringLiteral("150"));
    QCOMPARE(records->text(), QStringLiteral("15"));
    pause->selectAll();
    // The pause box is left holding 0.7. Pressing OK fixes it up to the nearest half second, 0.5,
    // and puts it into the dialog's Tag together with the 15 records.
    QTest::keyClicks(pause, QStringLiteral("0.7"));
    f.cmdOK_Click();
    QCOMPARE(parseBatchChoiceTag(f.Tag), std::optional<BatchChoice>(BatchChoice{15, 0.5}));
}

void TestSearchBatchWindow::dialogLayoutShowsEveryControl()
{
    frmSearchBatch f(nullptr, BatchChoice{5, 2.0}, QStringLiteral("Quorvel"));
    // Every control must lie inside the dialog's client area, and no two of the seven may overlap.
    // That is 21 pairs in all.
    const QRect client(QPoint(0, 0), f.size());
    const QList<QWidget*> controls = {f.lblRecords, f.spnRecords, f.lblPause, f.spnPause,
                                      f.lblSeconds, f.cmdOK,      f.cmdCancel};
    for (QWidget* w : controls)
        QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + u' ' + controls[j]->objectName()));
    QVERIFY(f.cmdOK->isDefault());
    QCOMPARE(f.spnPause->singleStep(), 0.5);
}

void TestSearchBatchWindow::hiddenMenuKeyOpensTheDialog()
{
    BatchEnv t;
    // With the menu hidden, Ctrl+B pressed in the grid must still open the dialog.
    t.state().startup.booMenuVisible = false;
    t.form->ApplyMenuVisibility(QStringLiteral("test"));
    t.env.runner.onNextDialog(
        [](QDialog& dialog) { static_cast<frmSearchBatch&>(dialog).cmdOK->click(); });
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(t.env.runner.dialogs, QStringList({"frmSearchBatch"}));
    QVERIFY(t.batch().running());
    QCOMPARE(t.batch().running(), true);
    // The key does nothing more while the batch runs.
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(t.env.runner.dialogs.size(), 1);
}

void TestSearchBatchWindow::noDialogWithoutData()
{
    // With no data the menu item is disabled, the click handler shows no dialog and start is
    // refused.
    BatchEnv t(QByteArray(), false);
    QAction* item = t.form->findChild<QAction*>(QStringLiteral("mnuToolsSearchBatch"));
    QVERIFY(!item->isEnabled());
    program(t.form).batch().mnuToolsSearchBatch_Click();
    QVERIFY(t.env.runner.dialogs.isEmpty());
    QVERIFY(!t.batch().start(3, 0));
    QVERIFY(t.opener.opened.isEmpty());
}

void TestSearchBatchWindow::secondBatchIsRefusedWhileOneRuns()
{
    BatchEnv t;
    QVERIFY(t.batch().start(2, 1000));
    // The refused second start leaves the first batch's count and pause in force, so only r1 and
    // r2 open.
    QVERIFY(!t.batch().start(5, 0));
    t.wait(5000);
    QCOMPARE(t.opener.opened, t.urls({"r1", "r2"}));
}

QTEST_MAIN(TestSearchBatchWindow)
#include "test_search_batch_window.moc"
