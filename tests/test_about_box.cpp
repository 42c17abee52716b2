#include "fakes/FakeClock.h"
#include "fakes/FakeDesktopInfo.h"
#include "fakes/RecordingUrlOpener.h"
#include "platform/DesktopInfo.h"
#include "platform/UrlOpener.h"
#include "ui/AboutBox.h"
#include "ui/WebLinks.h"
#include "ui/WindowFlags.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace qv;

namespace {

// A start time on a whole second: the fake clock begins here, so the splash sees no time pass
// until a test advances the clock.
const QDateTime kStarted(QDate(2026, 3, 9), QTime(14, 5, 9));

AboutFacts facts()
{
    return AboutFacts{
        "Quorvel", "1.05", "0012", "Copyright © 2026 the Quorvel developers", "quorvel.example.org",
        kStarted};
}

// An About box over a main window, on a fake clock, a recording URL opener,
// a described desktop and a dialog service that records how it was asked.
struct AboutEnv {
    FakeDesktopInfo desk;
    FakeClock clock{kStarted};
    RecordingUrlOpener urls;
    QMainWindow main;
    // Read through AboutBox's busy callback; splashStaysWhereItIsWhileBusy flips it to block
    // PlaceSplash.
    bool busy = false;
    // Read through the last callback; it decides whether the main window is topmost again once the
    // splash expires.
    bool onTop = false;
    // One record per dialog runner call. Every field is filled at the append, so the defaults are
    // never what a test sees.
    struct DialogCall {
        QString caption;
        QString tag;
        bool centerOverMain = true;
        bool centerOnScreen = false;
        bool topmost = true;
        bool splashShowing = true;
    };
    QList<DialogCall> dialogs;
    std::function<void(frmMsgBox2&)> operate; // what the user does in the box
    std::unique_ptr<AboutBox> about;

    AboutEnv()
    {
        main.setObjectName(QStringLiteral("frmMain"));
        main.show();
        // Records the caption, tag, placement flags and whether a splash exists at that moment. It
        // then shows the form, lets operate act, and returns the form's Tag if it closed or
        // "<still open>" if it did not. Resetting the reference destroys the form, as a dialog
        // service would.
        AboutBox::DialogRunner run = [this](std::unique_ptr<DialogForm>& form, bool over,
                                            bool screen, bool top) {
            dialogs.append(
                {form->windowTitle(), form->Tag, over, screen, top, about->splash() != nullptr});
            form->show();
            if (operate)
                operate(static_cast<frmMsgBox2&>(*form));
            const QString tag = form->isVisible() ? QStringLiteral("<still open>") : form->Tag;
            form.reset();
            return tag;
        };
        // Built last because the runner reaches the box through about, which is only used once a
        // dialog runs.
        about = std::make_unique<AboutBox>(facts, &main,
                                           AboutBox::Services{urls, clock, desk, run,
                                                              [this] { return busy; },
                                                              [this] {
                                                                  return onTop;
                                                              }});
    }
    // Destroys the About box first, while the main window and the fakes it refers to still exist.
    ~AboutEnv() { about.reset(); }

    // Mode "S" opens the splash directly rather than through the dialog runner, and the splash
    // pointer is returned, or null if none opened.
    frmMsgBox2* showSplash()
    {
        about->ShowAboutBox(QStringLiteral("S"));
        return about->splash();
    }
};

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

QColor panelColour(const QWidget* panel)
{
    return panel->palette().color(QPalette::Window);
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void webAddresses_data();
    void webAddresses();
    void copyrightLine();
    void modes_data();
    void modes();
    void controls();
    void aboutIsCentredModalDialog();
    void splashPlacement();
    void splashStaysWhereItIsWhileBusy();
    void splashTiming_data();
    void splashTiming();
    void splashTimerRunsEveryTenthOfASecond();
    void splashMakesTheMainWindowTopmostAgain_data();
    void splashMakesTheMainWindowTopmostAgain();
    void keys_data();
    void keys();
    void closeRequestFromOutside();
    void splashClosesForKeysAndDialogs();
    void aboutClosesTheSplashFirst();
    void linkColoursOnHover();
    void linkClickOpensTheSiteAndCloses_data();
    void linkClickOpensTheSiteAndCloses();
    void unknownModeShowsNothing();
};

void TestAboutBox::webAddresses_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("address");
    QTest::newRow("home") << "HOME"
                          << "1"
                          << "http://quorvel.example.org/shareware/17/1/";
    QTest::newRow("help") << "HELP"
                          << "1"
                          << "http://quorvel.example.org/shareware/17/1/help.htm";
    QTest::newRow("license") << "LICENSE"
                             << "1"
                             << "http://quorvel.example.org/shareware/17/1/license.htm";
    QTest::newRow("help, version 12") << "HELP"
                                      << "12"
                                      << "http://quorvel.example.org/shareware/17/12/help.htm";
    QTest::newRow("lower-case page") << "help"
                                     << "1"
                                     << "";
    QTest::newRow("unknown page") << "ABOUT"
                                  << "1"
                                  << "";
}

void TestAboutBox::webAddresses()
{
    QFETCH(QString, page);
    QFETCH(QString, major);
    QFETCH(QString, address);
    QCOMPARE(WebPageAddress(page, WebFacts{"quorvel.example.org", "17", major}), address);
    QCOMPARE(WebSiteLinkAddress(QStringLiteral("quorvel.example.org")),
             QStringLiteral("http://quorvel.example.org/shareware/"));
}

void TestAboutBox::copyrightLine()
{
    QCOMPARE(CopyrightLine(QStringLiteral("Copyright © 2026 the Quorvel developers"),
                           QStringLiteral("0012")),
             QStringLiteral("Copyright © 2026 the Quorvel developers (build 0012)"));
    // The product line joins name and version with one space.
    const AboutTexts texts = AboutTextsFor(facts());
    QCOMPARE(texts.product, QStringLiteral("Quorvel 1.05"));
    QCOMPARE(texts.webSite, QStringLiteral("quorvel.example.org"));
}

void TestAboutBox::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<int>("clientHeight");
    // The About box's client area is 5895 x 3090 twips, inside a dialog frame
    // (2 x 45) and a caption (285). The splash is 250 twips lower than that
    // and has no caption, which leaves its client area 35 twips higher.
    QTest::newRow("About box") << "A" << false << 3090 + 90 + 285 << 3090 / 15;
    // The splash is 3465 - 250 = 3215 twips high outside; its client area of 3090 + 35 = 3125
    // twips rounds to (3125 + 7) / 15 = 208 px.
    QTest::newRow("splash") << "S" << true << 3090 + 90 + 285 - 250 << (3125 + 7) / 15;
}

void TestAboutBox::modes()
{
    QFETCH(QString, mode);
    QFETCH(bool, splash);
    QFETCH(int, outerHeight);
    QFETCH(int, clientHeight);
    AboutEnv env;
    // Built without a parent and without AboutBox; only the splash starts tmrUnload.
    frmMsgBox2 form(nullptr, mode, AboutTextsFor(facts()), env.urls, env.clock, kStarted);

    QCOMPARE(form.objectName(), QStringLiteral("frmMsgBox2"));
    QCOMPARE(form.Tag, mode);
    QCOMPARE(form.isSplash(), splash);
    QCOMPARE(form.cmdOK->isVisibleTo(&form), !splash);
    QCOMPARE(form.tmrUnload->isActive(), splash);
    // The outer width is 5895 + 90 = 5985 twips, and the client width is 5895 / 15 = 393 px.
    QCOMPARE(form.outerWidthTwips(), 5895 + 90);
    QCOMPARE(form.outerHeightTwips(), outerHeight);
    QCOMPARE(form.width(), 5895 / 15);
    QCOMPARE(form.height(), clientHeight);
    QCOMPARE(form.windowFlags().testFlag(Qt::WindowTitleHint), !splash);
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    // The splash is a Tool window without a title. Neither mode has close, minimise or maximise
    // buttons.
    QCOMPARE(form.windowType() == Qt::Tool, splash);
}

void TestAboutBox::controls()
{
    AboutEnv env;
    frmMsgBox2 form(nullptr, QStringLiteral("A"), AboutTextsFor(facts()), env.urls, env.clock,
                    kStarted);
    // Control rectangles are in client pixels; the last checks keep the OK button and the link
    // inside the form.
    QCOMPARE(form.Picture1_1->geometry(), QRect(0, 0, 23, 218));
    QCOMPARE(panelColour(form.Picture1_1), QColor(128, 128, 255));
    QCOMPARE(form.lblProduct->geometry(), QRect(47, 18, 320, 19));
    QCOMPARE(form.lblProduct->text(), QStringLiteral("Quorvel 1.05"));
    QCOMPARE(form.lblProduct->font().pointSizeF(), 9.75);
    QCOMPARE(form.Picture1_2->geometry(), QRect(47, 38, 320, 2));
    QCOMPARE(panelColour(form.Picture1_2), QColor(0, 0, 192));
    QCOMPARE(form.lblCopyright->geometry(), QRect(47, 44, 320, 15));
    QCOMPARE(form.lblCopyright->text(),
             QStringLiteral("Copyright © 2026 the Quorvel developers (build 0012)"));
    // The line shows whole in the desktop's font, smaller when it must be.
    QVERIFY(form.lblCopyright->fontMetrics().horizontalAdvance(form.lblCopyright->text()) <=
            form.lblCopyright->width());
    QVERIFY(form.lblCopyright->font().pointSizeF() >= 7.0);
    QCOMPARE(form.lblWebSite->pos(), QPoint(170, 63));
    QCOMPARE(form.lblWebSite->text(), QStringLiteral("quorvel.example.org"));
    // The link label is as large as its text needs, at a fixed top-left corner.
    QCOMPARE(form.lblWebSite->size(), form.lblWebSite->sizeHint());
    QVERIFY(form.lblWebSite->alignment().testFlag(Qt::AlignHCenter));
    QVERIFY(form.lblWebSite->font().underline());
    QCOMPARE(form.lblWebSite->font().pointSizeF(), 8.25);
    QCOMPARE(form.lblWebSite->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(textColour(form.lblWebSite), QColor(0, 0, 255));
    QCOMPARE(form.cmdOK->geometry(), QRect(162, 181, 70, 21));
    QVERIFY(form.rect().contains(form.cmdOK->geometry()));
    QVERIFY(form.rect().contains(form.lblWebSite->geometry()));
    QCOMPARE(form.cmdOK->text(), QStringLiteral("OK"));
}

void TestAboutBox::aboutIsCentredModalDialog()
{
    AboutEnv env;
    bool focused = false;
    // Activates the form to check that OK holds focus, then clicks it so the runner sees the form
    // closed and returns "A".
    env.operate = [&](frmMsgBox2& form) {
        QApplication::setActiveWindow(&form);
        focused = form.cmdOK->hasFocus();
        form.cmdOK->click();
    };
    env.about->ShowAboutBox(QStringLiteral("A"));
    QCOMPARE(env.dialogs.size(), 1);
    // The caption starts with a space before "About".
    QCOMPARE(env.dialogs[0].caption, QStringLiteral(" About Quorvel"));
    QCOMPARE(env.dialogs[0].tag, QStringLiteral("A"));
    // The About box is centred on the screen rather than over the main window, and is not topmost.
    QVERIFY(!env.dialogs[0].centerOverMain);
    QVERIFY(env.dialogs[0].centerOnScreen);
    QVERIFY(!env.dialogs[0].topmost);
    QVERIFY(focused);
}

void TestAboutBox::splashPlacement()
{
    AboutEnv env;
    frmMsgBox2* splash = env.showSplash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QVERIFY(splash->windowTitle().isEmpty());
    QVERIFY(!splash->parentWidget()); // not owned by the main window
    // Centring the 5985 x 3215 twip splash in 19200 x 14400 twips gives left 6607 and top 5592.
    // Adding 7 before dividing by 15 rounds these to 440 and 373 px.
    const int left = (19200 - 5985) / 2;
    const int top = (14400 - 3215) / 2;
    QCOMPARE(splash->pos(), QPoint((left + 7) / 15, (top + 7) / 15));
    QVERIFY(IsTopmost(*splash));
    // The splash never goes through the dialog runner.
    QVERIFY(env.dialogs.isEmpty());
}

void TestAboutBox::splashStaysWhereItIsWhileBusy()
{
    AboutEnv env;
    frmMsgBox2 form(nullptr, QStringLiteral("S"), AboutTextsFor(facts()), env.urls, env.clock,
                    kStarted);
    // Moved to a known spot so that any repositioning shows.
    form.move(5, 6);
    env.busy = true;
    // While busy, PlaceSplash reports false and leaves both position and topmost state alone; once
    // idle it moves the form and makes it topmost.
    QVERIFY(!env.about->PlaceSplash(form));
    QCOMPARE(form.pos(), QPoint(5, 6));
    QVERIFY(!IsTopmost(form));
    env.busy = false;
    QVERIFY(env.about->PlaceSplash(form));
    QVERIFY(form.pos() != QPoint(5, 6));
    QVERIFY(IsTopmost(form));
}

void TestAboutBox::splashTiming_data()
{
    QTest::addColumn<qint64>("startedMs"); // the start, after the whole second
    QTest::addColumn<qint64>("elapsedMs"); // clock at the tick, from the start
    QTest::addColumn<bool>("closes");
    QTest::newRow("at once") << qint64(0) << qint64(0) << false;
    QTest::newRow("2.9 s") << qint64(0) << qint64(2900) << false;
    QTest::newRow("3 whole seconds") << qint64(0) << qint64(3000) << true;
    QTest::newRow("long start-up, first tick") << qint64(0) << qint64(7400) << true;
    QTest::newRow("clock set back a little") << qint64(0) << qint64(-1) << true;
    // A clock earlier than the start closes the splash on the first tick, whether set back by a
    // millisecond or an hour.
    QTest::newRow("clock set back an hour") << qint64(0) << qint64(-3600 * 1000) << true;
    // Whole seconds count the second marks passed, as the start is recorded
    // to the second: 14:05:09.000 to 14:05:11.999 is two.
    QTest::newRow("just under three marks") << qint64(0) << qint64(2999) << false;
    // Starting at 14:05:09.500 and ticking 2.5 s later reaches 14:05:12.000, the third second
    // mark, so it closes.
    QTest::newRow("third mark after 2.5 s") << qint64(500) << qint64(2500) << true;
}

void TestAboutBox::splashTiming()
{
    QFETCH(qint64, startedMs);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, closes);
    AboutEnv env;
    const QDateTime started = kStarted.addMSecs(startedMs);
    // The fake clock is set to the tick's time before the form exists; only the timer slot reads
    // it.
    env.clock.current = started.addMSecs(elapsedMs);
    frmMsgBox2 form(nullptr, QStringLiteral("S"), AboutTextsFor(facts()), env.urls, env.clock,
                    started);
    form.show();
    QSignalSpy expired(&form, &frmMsgBox2::splashExpired);
    // Calls the timer slot once instead of waiting. A close hides the form, emits splashExpired
    // once and stops the timer.
    form.tmrUnload_Timer();
    QCOMPARE(form.isVisible(), !closes);
    QCOMPARE(expired.size(), closes ? 1 : 0);
    QCOMPARE(form.tmrUnload->isActive(), !closes);
}

void TestAboutBox::splashTimerRunsEveryTenthOfASecond()
{
    AboutEnv env;
    QPointer<frmMsgBox2> splash = env.showSplash();
    QVERIFY(splash);
    QCOMPARE(splash->tmrUnload->interval(), 100);
    // 250 ms spans two ticks with the clock unchanged, so the splash is still up.
    QTest::qWait(250);
    QVERIFY(env.about->splash()); // the clock has not moved
    env.clock.advanceMs(3000);
    // After the 3 s advance, a later tick closes it and AboutBox drops its pointer. QTRY then
    // waits for the form's deletion, which may come only during later event processing.
    QTRY_VERIFY_WITH_TIMEOUT(!env.about->splash(), 1000);
    QTRY_VERIFY(!splash); // and the form is gone
}

void TestAboutBox::splashMakesTheMainWindowTopmostAgain_data()
{
    QTest::addColumn<bool>("onTop");
    QTest::newRow("kept on top") << true;
    QTest::newRow("not on top") << false;
}

void TestAboutBox::splashMakesTheMainWindowTopmostAgain()
{
    QFETCH(bool, onTop);
    AboutEnv env;
    env.onTop = onTop;
    frmMsgBox2* splash = env.showSplash();
    // The main window is not topmost while the splash shows; after expiry its topmost state
    // follows the onTop callback.
    QVERIFY(!IsTopmost(env.main));
    env.clock.advanceMs(3000);
    splash->tmrUnload_Timer();
    QCOMPARE(IsTopmost(env.main), onTop);
}

void TestAboutBox::keys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("closes");
    // Esc closes only the About box, and only with no modifier. Alt+F4 closes either mode, while
    // F4 alone does nothing.
    QTest::newRow("Esc, About") << "A" << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("Esc, splash") << "S" << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Shift+Esc, About")
        << "A" << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Alt+F4, About") << "A" << int(Qt::Key_F4) << int(Qt::AltModifier) << true;
    QTest::newRow("Alt+F4, splash") << "S" << int(Qt::Key_F4) << int(Qt::AltModifier) << true;
    QTest::newRow("F4, splash") << "S" << int(Qt::Key_F4) << 0 << false;
}

void TestAboutBox::keys()
{
    QFETCH(QString, mode);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, closes);
    AboutEnv env;
    frmMsgBox2 form(nullptr, mode, AboutTextsFor(facts()), env.urls, env.clock, kStarted);
    form.show();
    // sendEvent delivers the key straight to the form, so keyboard focus does not matter.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods));
    QApplication::sendEvent(&form, &press);
    QCOMPARE(form.isVisible(), !closes);
    if (closes)
        QVERIFY(press.isAccepted());
}

void TestAboutBox::closeRequestFromOutside()
{
    AboutEnv env;
    QPointer<frmMsgBox2> splash = env.showSplash();
    // A close from outside succeeds, and AboutBox forgets the splash at once even though deletion
    // comes later.
    QVERIFY(splash->close());
    QVERIFY(!env.about->splash());
    QTRY_VERIFY(!splash);
}

void TestAboutBox::splashClosesForKeysAndDialogs()
{
    AboutEnv env;
    QPointer<frmMsgBox2> splash = env.showSplash();
    env.about->closeSplash();
    QVERIFY(!env.about->splash());
    QTRY_VERIFY(!splash);
    // A second call with nothing open must do nothing, and closing must never open a URL.
    env.about->closeSplash(); // nothing left to close
    QVERIFY(env.urls.opened.isEmpty());
}

void TestAboutBox::aboutClosesTheSplashFirst()
{
    AboutEnv env;
    QPointer<frmMsgBox2> splash = env.showSplash();
    env.operate = [](frmMsgBox2& form) {
        form.cmdOK->click();
    };
    env.about->ShowAboutBox(QStringLiteral("A"));
    QCOMPARE(env.dialogs.size(), 1);
    // The splash is already gone by the time the runner is asked to show the About box.
    QVERIFY(!env.dialogs[0].splashShowing);
    QTRY_VERIFY(!splash);
}

void TestAboutBox::linkColoursOnHover()
{
    AboutEnv env;
    frmMsgBox2 form(nullptr, QStringLiteral("A"), AboutTextsFor(facts()), env.urls, env.clock,
                    kStarted);
    form.show();
    QEvent enter(QEvent::Enter);
    // Entering turns the link red; a move over the form's background or a Leave turns it back to
    // blue, and hovering opens nothing.
    QApplication::sendEvent(form.lblWebSite, &enter);
    QCOMPARE(textColour(form.lblWebSite), QColor(255, 0, 0));
    QTest::mouseMove(&form, QPoint(100, 150)); // over the form's background
    QCOMPARE(textColour(form.lblWebSite), QColor(0, 0, 255));
    QApplication::sendEvent(form.lblWebSite, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.lblWebSite, &leave);
    QCOMPARE(textColour(form.lblWebSite), QColor(0, 0, 255));
    QVERIFY(env.urls.opened.isEmpty());
}

void TestAboutBox::linkClickOpensTheSiteAndCloses_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("About box") << "A";
    QTest::newRow("splash") << "S";
}

void TestAboutBox::linkClickOpensTheSiteAndCloses()
{
    QFETCH(QString, mode);
    AboutEnv env;
    // On the heap so that it can delete itself; the QPointer shows whether that happened.
    QPointer<frmMsgBox2> form =
        new frmMsgBox2(nullptr, mode, AboutTextsFor(facts()), env.urls, env.clock, kStarted);
    form->show();
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    // A click opens the site's link address and hides the form in both modes.
    QCOMPARE(env.urls.opened, QStringList{"http://quorvel.example.org/shareware/"});
    QVERIFY(form->isHidden());
    // The splash deletes itself, while the About box waits for the dialog service that would
    // normally delete it, so the test does that here.
    if (mode == QLatin1String("S"))
        QTRY_VERIFY(!form); // the splash goes away
    else
        delete form.data(); // the dialog service deletes the About box
}

void TestAboutBox::unknownModeShowsNothing()
{
    AboutEnv env;
    // Only the exact modes "A" and "S" show anything, so an empty mode and lower-case "a" open
    // neither dialog nor splash.
    env.about->ShowAboutBox(QString());
    env.about->ShowAboutBox(QStringLiteral("a"));
    QVERIFY(env.dialogs.isEmpty());
    QVERIFY(!env.about->splash());
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
