/*
 * Qt Test cases for the options dialog, frmOptions, run against an OptionsEnv fixture that
 * supplies its message boxes, commands, options tab and settings store, and records what the
 * dialog does. Each case builds a fresh OptionsEnv. It then either builds the form directly to
 * inspect layout and controls, or opens it through env.open with a callback that edits controls
 * and closes it. Afterwards the case checks the fixture's state: the options object, stored
 * settings via stored() and store.read, the parsed remove-words list, the log of merge and save
 * calls, and the hot key grabber's log and registrations. The last case also wires a HotKeyPress
 * to the fixture to check hot key handling while the dialog is open.
 */
#include "OptionsDialogTestEnv.h"

#include "options/HotKeyPress.h"
#include "ui/ComboLists.h"
#include "ui/UserDialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace qv;

// QTEST_MAIN runs each private slot as one test; a slot ending in _data supplies table rows for
// the slot of the same name without that suffix.
class TestOptionsDialog : public QObject {
    Q_OBJECT

private slots:
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void formAndButtonsAsDesigned();
    void captionsTakeOnlyFreeRoom();
    void tabOrder();
    void hotKeyListsFilledByName();
    void controlsRoundTrip_data();
    void controlsRoundTrip();
    void updateOptionsTakesTheControlsWithoutSaving();
    void applyWithEverythingTicked();
    void emptyUrlIsStoredEmpty();
    void okWithAKeyAloneRegistersItAndCloses();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void resetAnsweredCancelChangesNothing();
    void resetAnsweredOkShowsAndReleasesTheDefaults();
    void codesMissingFromTheListsAreKept();
    void hotKeyDoesNotSearchWhileTheDialogIsOpen();
};

void TestOptionsDialog::controlsAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    // A caption given as QString() is null and tells controlsAsDesigned to skip the caption check,
    // while a null tip must match an empty tooltip. Tips keep their leading and trailing spaces
    // and are compared exactly.
    QTest::newRow("splash") << "chkSplashScreen"
                            << "&Display splash screen on startup"
                            << " show/hide the splash screen ";
    QTest::newRow("hot key") << "chkHotKeySearch"
                             << "Assign a &Hot Key to the Search/Search Next button"
                             << " tip:  execute a search from within your browser using this "
                                "Hot Key ";
    QTest::newRow("modifier") << "cboHotKeyModSearch" << QString()
                              << " tip:  leave blank (by pressing spacebar) to use a single key "
                                 "as the Hot Key ";
    QTest::newRow("plus") << "lblPlus"
                          << "+" << QString();
    QTest::newRow("key") << "cboHotKeyKeySearch" << QString()
                         << " tip:  press the key that you want to use for this portion of the "
                            "Hot Key ";
    QTest::newRow("URL label") << "lblDefaultURL"
                               << "Default Search Engine &URL:" << QString();
    QTest::newRow("URL") << "txtDefaultURL" << QString()
                         << " if a valid URL is not specified in the search box, this option "
                            "will be used as the portion of the URL preceding the search terms  "
                            "(use Shift+Click to reset to default) ";
    const QString merged =
        " changes merged field data dynamically when the search is being submitted ";
    QTest::newRow("lower case") << "chkLowerCase"
                                << "&Convert to lower case" << merged;
    QTest::newRow("remove words") << "chkRemoveWords"
                                  << "&Remove the following words:" << merged;
    QTest::newRow("words") << "txtRemoveWords" << QString()
                           << " separate each word/phrase with a comma - put phrases in double "
                              "quotes  (use Shift+Click to reset to default) ";
    QTest::newRow("reset") << "cmdReset"
                           << "Reset All Options to Default"
                           << " reset all options to what they were at installation ";
    QTest::newRow("OK") << "cmdOK"
                        << "OK"
                        << " apply changes and close this dialog box  (Enter) ";
    QTest::newRow("Cancel") << "cmdCancel"
                            << "Cancel"
                            << " close this dialog box without applying changes  (Esc) ";
    QTest::newRow("Apply") << "cmdApply"
                           << "&Apply"
                           << " apply changes now  (Alt+A) ";
}

void TestOptionsDialog::controlsAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    OptionsEnv env;
    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    auto* w = f.findChild<QWidget*>(name);
    QVERIFY(w);
    // isNull rather than isEmpty, so a row can still demand an empty caption by passing "" instead
    // of QString().
    if (!caption.isNull())
        QCOMPARE(w->property("text").toString(), caption);
    QCOMPARE(w->toolTip(), tip);
}

void TestOptionsDialog::formAndButtonsAsDesigned()
{
    OptionsEnv env;
    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    QCOMPARE(f.windowTitle(), QStringLiteral(" Quorvel - Options"));
    QCOMPARE(f.tabOptions->count(), 2);
    QCOMPARE(f.tabOptions->tabText(0), QStringLiteral("General"));
    QCOMPARE(f.tabOptions->tabText(1), QStringLiteral("Data"));
    QCOMPARE(f.tabOptions->tabData(1).toInt(), 2);
    QCOMPARE(f.fraHotKey->title(), QStringLiteral("Hot Key"));
    QCOMPARE(f.fraMergedFields->title(), QStringLiteral("Merged Fields"));
    QVERIFY(f.lblPlus->font().bold());
    QCOMPARE(f.lblDefaultURL->buddy(), f.txtDefaultURL);
    QVERIFY(f.cmdOK->isDefault());

    // Default frame metrics: 3-pixel dialog frame, 19-pixel caption.
    const int width = 7050 + 225 + (90 - 90);
    const int height = 3375 + 375 + 990;
    QCOMPARE(f.outerWidthTwips(), width);
    QCOMPARE(f.outerHeightTwips(), height);
    // Buttons sit on one row at twip 3375 + 630 = 4005, converted by px.
    const int top = px(3375 + 630);
    // Reset's caption may take room up to OK in a wide desktop font.
    QCOMPARE(f.cmdReset->pos(), QPoint(px(60), top));
    QCOMPARE(f.cmdReset->height(), px(315));
    QVERIFY(f.cmdReset->width() >= px(2175));
    QVERIFY(f.cmdReset->geometry().right() < f.cmdOK->x());
    // OK starts at 7275 - 3495 = 3780 twips, Cancel at 4920 and Apply at 6060; each is 1050 wide,
    // leaving 90-twip gaps, and Apply ends at 7110, inside the 7275 width.
    QCOMPARE(f.cmdOK->geometry(), QRect(px(width - 3495), top, px(1050), px(315)));
    QCOMPARE(f.cmdCancel->geometry(), QRect(px(width - 2355), top, px(1050), px(315)));
    QCOMPARE(f.cmdApply->geometry(), QRect(px(width - 1215), top, px(1050), px(315)));
    QVERIFY(f.cmdApply->geometry().right() < f.width());
    QVERIFY(f.cmdApply->geometry().bottom() < f.height());
}

void TestOptionsDialog::captionsTakeOnlyFreeRoom()
{
    // The offscreen font is wider than the design's: captions grow, but
    // never over another control or out of their frame.
    OptionsEnv env;
    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    // Each group holds controls that must not overlap one another; a control is also checked
    // against its own parent's rect, so it cannot spill out of a frame.
    const QList<QList<QWidget*>> groups{
        {f.chkSplashScreen, f.fraHotKey, f.lblDefaultURL, f.txtDefaultURL},
        {f.chkHotKeySearch, f.cboHotKeyModSearch, f.lblPlus, f.cboHotKeyKeySearch},
        {f.chkLowerCase, f.chkRemoveWords, f.txtRemoveWords},
        {f.cmdReset, f.cmdOK, f.cmdCancel, f.cmdApply}};
    for (const QList<QWidget*>& group : groups) {
        for (QWidget* w : group) {
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
                     qPrintable(w->objectName()));
            for (QWidget* other : group)
                QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                         qPrintable(w->objectName() + " over " + other->objectName()));
        }
    }
    // Every caption shows whole: wider where there is room, else smaller.
    for (QWidget* w :
         QList<QWidget*>{f.chkSplashScreen, f.chkHotKeySearch, f.chkLowerCase, f.chkRemoveWords})
        QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
}

void TestOptionsDialog::tabOrder()
{
    OptionsEnv env;
    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    const QList<QWidget*> expected{
        f.chkSplashScreen, f.chkHotKeySearch, f.cboHotKeyModSearch, f.cboHotKeyKeySearch,
        f.txtDefaultURL,   f.chkLowerCase,    f.chkRemoveWords,     f.txtRemoveWords,
        f.cmdReset,        f.cmdOK,           f.cmdCancel,          f.cmdApply};
    QList<QWidget*> order;
    // Walks the focus chain a full circle from the first control, keeping only the listed widgets
    // so labels, frames and tab internals in between are ignored.
    QWidget* w = f.chkSplashScreen;
    do {
        if (expected.contains(w))
            order << w;
        w = w->nextInFocusChain();
    } while (w != f.chkSplashScreen);
    QCOMPARE(order, expected);
}

void TestOptionsDialog::hotKeyListsFilledByName()
{
    OptionsEnv env;
    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    // Both combos must hold the shared lists from ComboLists, in the same order.
    QCOMPARE(comboEntries(*f.cboHotKeyModSearch), hotKeyModifierList());
    QCOMPARE(comboEntries(*f.cboHotKeyKeySearch), hotKeyKeyList());
}

void TestOptionsDialog::controlsRoundTrip_data()
{
    // The eight values follow optionValues' order, which controlsRoundTrip relies on when it maps
    // values[0] to values[7] onto clsOptions fields.
    QTest::addColumn<QList<QVariant>>("values");
    QTest::newRow("defaults") << optionValues(clsOptions{});
    QTest::newRow("everything changed") << optionValues(everythingChanged());
    // Empty texts with modifier 0 and key 120 cover a key with no modifier; controlsRoundTrip
    // expects these to survive the trip.
    clsOptions blank;
    blank.strDefaultURL.clear();
    blank.strRemoveWords.clear();
    blank.intHotKeyModSearch = 0;
    blank.intHotKeyKeySearch = 120;
    QTest::newRow("empty texts, key alone") << optionValues(blank);
    clsOptions spaces = everythingChanged();
    // Leading and trailing blanks, a semicolon and quotes in the URL must come back unchanged, so
    // the text box must not trim or escape them.
    spaces.strDefaultURL = QStringLiteral("  http://x/?a=1;b=\"2\"  ");
    spaces.intHotKeyModSearch = 8;
    spaces.intHotKeyKeySearch = 38;
    QTest::newRow("blanks and quotes kept, last entries") << optionValues(spaces);
}

void TestOptionsDialog::controlsRoundTrip()
{
    QFETCH(QList<QVariant>, values);
    OptionsEnv env;
    clsOptions in;
    in.booSplashScreen = values[0].toBool();
    in.booHotKeySearch = values[1].toBool();
    in.intHotKeyModSearch = values[2].toInt();
    in.intHotKeyKeySearch = values[3].toInt();
    in.strDefaultURL = values[4].toString();
    in.booLowerCase = values[5].toBool();
    in.booRemoveWords = values[6].toBool();
    in.strRemoveWords = values[7].toString();

    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    // loadControls fills every control from in; each control is then compared with its own field.
    f.loadControls(in);
    QCOMPARE(f.chkSplashScreen->isChecked(), in.booSplashScreen);
    QCOMPARE(f.chkHotKeySearch->isChecked(), in.booHotKeySearch);
    QCOMPARE(f.cboHotKeyModSearch->currentData().toInt(), in.intHotKeyModSearch);
    QCOMPARE(f.cboHotKeyKeySearch->currentData().toInt(), in.intHotKeyKeySearch);
    QCOMPARE(f.txtDefaultURL->text(), in.strDefaultURL);
    QCOMPARE(f.chkLowerCase->isChecked(), in.booLowerCase);
    QCOMPARE(f.chkRemoveWords->isChecked(), in.booRemoveWords);
    QCOMPARE(f.txtRemoveWords->text(), in.strRemoveWords);
    // Back, over options that differ in everything.
    clsOptions other = everythingChanged();
    other.booSplashScreen = !in.booSplashScreen;
    other.intHotKeyKeySearch = 65;
    QCOMPARE(optionValues(f.controlsToOptions(other)), values);
}

void TestOptionsDialog::updateOptionsTakesTheControlsWithoutSaving()
{
    OptionsEnv env;
    frmOptions f(nullptr, env.dialogs, env.commands, env.optionsTab, kTitle);
    // LoadAndOrRefresh fills the controls first, so only the two edits below differ from the
    // options.
    f.udmOptions(OptionsMode::LoadAndOrRefresh);
    f.chkHotKeySearch->setChecked(true);
    f.txtRemoveWords->setText(QStringLiteral("one, \"two three\""));
    // UpdateOptions copies controls into env.options and splits the words on commas, trimming
    // blanks and keeping the quoted phrase as one entry without its quotes. It logs only "merge":
    // nothing is stored and the grabber is untouched.
    f.udmOptions(OptionsMode::UpdateOptions);
    QVERIFY(env.options.booHotKeySearch);
    QCOMPARE(env.removeWords, (QStringList{"one", "two three"}));
    QCOMPARE(env.log, QStringList{"merge"});
    QVERIFY(env.stored().isEmpty());
    QVERIFY(env.grabber.log.isEmpty());
}

void TestOptionsDialog::applyWithEverythingTicked()
{
    OptionsEnv env;
    bool visibleAfterApply = false;
    env.open([&](frmOptions& f) {
        f.chkSplashScreen->setChecked(true);
        // click() runs the check box's click handling, where setChecked would change only its
        // state.
        f.chkHotKeySearch->click();
        choose(f.cboHotKeyModSearch, QStringLiteral("Ctrl"));
        choose(f.cboHotKeyKeySearch, QStringLiteral("F5"));
        f.txtDefaultURL->setText(QStringLiteral("http://search.example.org/find?q="));
        f.chkLowerCase->setChecked(true);
        f.chkRemoveWords->setChecked(true);
        f.txtRemoveWords->setText(QStringLiteral("gmbh, \"and sons\""));
        // Apply must leave the dialog open; the Cancel that follows must not undo what Apply
        // saved.
        f.cmdApply->click();
        visibleAfterApply = f.isVisible();
        f.cmdCancel->click();
    });
    QVERIFY(visibleAfterApply);
    // The test expects Ctrl to be stored as 2 and F5 as 116, and booleans as "True".
    const SettingsEntries expected{{"SplashScreen", "True"},
                                   {"HotKeySearch", "True"},
                                   {"HotKeyModSearch", "2"},
                                   {"HotKeyKeySearch", "116"},
                                   {"DefaultURL", "http://search.example.org/find?q="},
                                   {"DataLowerCase", "True"},
                                   {"DataRemoveWords", "True"},
                                   {"DataRemoveWordsWords", "gmbh, \"and sons\""},
                                   // The batch's values, untouched by this dialog.
                                   {"BatchRecords", "5"},
                                   {"BatchPause", "2"}};
    QCOMPARE(env.stored(), expected);
    QCOMPARE(env.options.intHotKeyKeySearch, 116);
    QCOMPARE(env.removeWords, (QStringList{"gmbh", "and sons"}));
    // The merge is logged before the save of tab 1.
    QCOMPARE(env.log, (QStringList{"merge", "saveINI tab 1"}));
    // The grabber first gets its handler, then a registration with id 1, modifier 2 and key 116.
    QCOMPARE(env.grabber.log, (QStringList{"handler set", "register 1 2 116"}));
}

void TestOptionsDialog::emptyUrlIsStoredEmpty()
{
    OptionsEnv env;
    env.open([](frmOptions& f) {
        f.txtDefaultURL->clear();
        f.cmdOK->click();
    });
    // The "<missing>" default tells an absent key from one written empty; "" proves the key was
    // written with an empty value.
    QCOMPARE(env.store.read(env.app, "Options", "DefaultURL", "<missing>"), QString(""));
    QCOMPARE(env.options.strDefaultURL, QString(""));
}

void TestOptionsDialog::okWithAKeyAloneRegistersItAndCloses()
{
    OptionsEnv env;
    bool visibleAfterOK = true;
    env.open([&](frmOptions& f) {
        f.chkHotKeySearch->click();
        // The blank modifier entry, which the tooltip says is picked with the spacebar, must be
        // stored as 0.
        choose(f.cboHotKeyModSearch, QStringLiteral(" "));
        choose(f.cboHotKeyKeySearch, QStringLiteral("F9"));
        f.cmdOK->click();
        visibleAfterOK = f.isVisible();
    });
    QVERIFY(!visibleAfterOK);
    QCOMPARE(env.store.read(env.app, "Options", "HotKeyModSearch", ""), QStringLiteral("0"));
    // The test expects F9 to be stored as 120.
    QCOMPARE(env.store.read(env.app, "Options", "HotKeyKeySearch", ""), QStringLiteral("120"));
    QCOMPARE(env.grabber.registered, (QMap<int, FakeHotKeyGrabber::Combination>{{1, {0, 120}}}));
}

void TestOptionsDialog::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Alt+F4") << "altf4";
    QTest::newRow("close box") << "close";
}

void TestOptionsDialog::cancelChangesNothing()
{
    QFETCH(QString, way);
    OptionsEnv env;
    // Options are saved and started first so there is a baseline to compare against after the
    // dialog closes.
    env.savedAndStarted(everythingChanged());
    const SettingsEntries before = env.stored();
    bool visible = true;
    env.open([&](frmOptions& f) {
        // Every control is edited, so any leak of an edit into options, storage or the grabber
        // would show.
        editEverything(f);
        // Each row closes the dialog a different way: the Cancel button, Esc in a text box,
        // Alt+F4, or close() as the close box does.
        if (way == "button")
            f.cmdCancel->click();
        else if (way == "esc")
            QTest::keyClick(f.txtRemoveWords, Qt::Key_Escape);
        else if (way == "altf4")
            QTest::keyClick(f.chkSplashScreen, Qt::Key_F4, Qt::AltModifier);
        else
            f.close();
        visible = f.isVisible();
    });
    QVERIFY(!visible);
    // Options, stored settings, the merge and save log and the grabber must all be as before, and
    // the runner must report no unscripted boxes.
    QCOMPARE(optionValues(env.options), optionValues(everythingChanged()));
    QCOMPARE(env.stored(), before);
    QVERIFY(env.log.isEmpty());
    QVERIFY(env.grabber.log.isEmpty());
    QCOMPARE(env.runner.unscripted, 0);
}

void TestOptionsDialog::resetAnsweredCancelChangesNothing()
{
    OptionsEnv env;
    env.savedAndStarted(everythingChanged());
    const SettingsEntries before = env.stored();
    // The next confirmation box is scripted to answer Cancel, so Reset must back out.
    env.runner.answerNextBox(vbCancel);
    QString urlShown;
    env.open([&](frmOptions& f) {
        f.cmdReset->click();
        urlShown = f.txtDefaultURL->text();
        f.cmdCancel->click();
    });
    QCOMPARE(env.runner.boxes.size(), 1);
    const MsgBoxRequest box = env.runner.boxes.first();
    // The prompt uses carriage returns as line breaks, and the test pins its flags and title as
    // well as its text.
    QCOMPARE(box.text, QStringLiteral("Reset all Options to default ?\r\rThe default options will "
                                      "be Applied automatically.\r\rNote:  This operation will "
                                      "not effect any settings changed outside of the Options "
                                      "dialog box."));
    QCOMPARE(box.flags, 257);
    QCOMPARE(box.title, QStringLiteral(" Quorvel - Options"));
    // The URL control still shows the saved value, so a cancelled Reset leaves the controls alone
    // too.
    QCOMPARE(urlShown, everythingChanged().strDefaultURL);
    QCOMPARE(optionValues(env.options), optionValues(everythingChanged()));
    QCOMPARE(env.stored(), before);
    QVERIFY(env.grabber.log.isEmpty());
}

void TestOptionsDialog::resetAnsweredOkShowsAndReleasesTheDefaults()
{
    OptionsEnv env;
    env.savedAndStarted(everythingChanged());
    // Answering OK lets Reset apply the defaults at once, with the dialog still open.
    env.runner.answerNextBox(vbOK);
    bool visible = false;
    bool modEnabled = true;
    bool keyEnabled = true;
    clsOptions shown;
    env.open([&](frmOptions& f) {
        f.cmdReset->click();
        visible = f.isVisible();
        modEnabled = f.cboHotKeyModSearch->isEnabled();
        keyEnabled = f.cboHotKeyKeySearch->isEnabled();
        // Reading the controls over everythingChanged() shows they now hold the defaults.
        shown = f.controlsToOptions(everythingChanged());
        f.cmdCancel->click();
    });
    QVERIFY(visible);
    QVERIFY(!modEnabled);
    QVERIFY(!keyEnabled);
    QCOMPARE(optionValues(shown), optionValues(clsOptions{}));
    QCOMPARE(optionValues(env.options), optionValues(clsOptions{}));
    // The stored settings are emptied, the default word list parses to 10 entries, and the hot key
    // registered at start is unregistered and its handler removed.
    QVERIFY(env.stored().isEmpty());
    QCOMPARE(env.removeWords.size(), 10);
    QCOMPARE(env.grabber.log, (QStringList{"unregister 1", "handler removed"}));
    QVERIFY(env.grabber.registered.isEmpty());
    QVERIFY(env.log.isEmpty()); // nothing saved, nothing merged
}

void TestOptionsDialog::codesMissingFromTheListsAreKept()
{
    // A hand-edited settings file.
    OptionsEnv env;
    clsOptions o;
    o.booHotKeySearch = true;
    // Codes 99 and 999 appear in neither combo list.
    o.intHotKeyModSearch = 99;
    o.intHotKeyKeySearch = 999;
    env.options = o;
    QList<int> indexes;
    env.open([&](frmOptions& f) {
        // Both combos report index -1 since no entry matches their codes.
        indexes << f.cboHotKeyModSearch->currentIndex() << f.cboHotKeyKeySearch->currentIndex();
        // Apply with nothing changed must not lose 99 and 999; after F5 is picked, the untouched
        // modifier keeps 99 while the key becomes 116.
        f.cmdApply->click();
        choose(f.cboHotKeyKeySearch, QStringLiteral("F5"));
        f.cmdOK->click();
    });
    QCOMPARE(indexes, (QList<int>{-1, -1}));
    QCOMPARE(env.options.intHotKeyModSearch, 99);
    QCOMPARE(env.options.intHotKeyKeySearch, 116);
    QCOMPARE(env.store.read(env.app, "Options", "HotKeyModSearch", ""), QStringLiteral("99"));
    QCOMPARE(env.store.read(env.app, "Options", "HotKeyKeySearch", ""), QStringLiteral("116"));
}

void TestOptionsDialog::hotKeyDoesNotSearchWhileTheDialogIsOpen()
{
    OptionsEnv env;
    QStringList calls;
    HotKeyPressHooks hooks;
    // Hooks record timer switches and searches, and read the dialog and message box flags from the
    // fixture's session, so HotKeyPress sees that the options dialog is open.
    hooks.udmTimersEnabled = [&](bool on) {
        calls << (on ? "timers on" : "timers off");
    };
    hooks.msgBoxShowing = [&env] {
        return env.session.app.gbooMsgBoxShowing;
    };
    hooks.dialogShowing = [&env] {
        return env.session.app.gbooDialogShowing;
    };
    hooks.ShowMsgBox = [&env](const QString& text, int flags, const QString& title) {
        return env.dialogs.ShowMsgBox(text, flags, title);
    };
    hooks.RunSearch = [&] {
        calls << "search";
    };
    HotKeyPress press(QStringLiteral("Quorvel"), kTitle, hooks);
    // Key presses the grabber receives are passed to HotKeyPress.
    env.onHotKey = [&](const QString& d) {
        press.udmProcessHotKey(d);
    };

    // Scripted answer for the box HotKeyPress shows when the key is pressed while the dialog is
    // open.
    env.runner.answerNextBox(vbOK);
    env.open([&](frmOptions& f) {
        f.chkHotKeySearch->click();
        choose(f.cboHotKeyModSearch, QStringLiteral("Ctrl"));
        choose(f.cboHotKeyKeySearch, QStringLiteral("F5"));
        f.cmdApply->click();
        // Pressed while the dialog is open, after Apply has registered modifier 2 and key 116.
        env.grabber.press(2, 116);
        f.cmdOK->click();
    });
    QCOMPARE(env.runner.boxes.size(), 1);
    // Only one box appears, with the padded title, and the only call is "timers off", so no search
    // runs while the dialog is open.
    QCOMPARE(env.runner.boxes.first().title, QStringLiteral(" Quorvel     "));
    QCOMPARE(calls, QStringList{"timers off"});

    // After the dialog has closed, the same press must reach the search, with timers switched off
    // before it and back on after.
    QVERIFY(env.grabber.press(2, 116));
    QCOMPARE(calls, (QStringList{"timers off", "timers off", "search", "timers on"}));
}

QTEST_MAIN(TestOptionsDialog)
#include "test_options_dialog.moc"
