/*
 * Checks MissingDisplayMessage against made-up environments. FakeEnvironment turns "NAME=value"
 * entries and a set of existing paths into the two lookups the check takes. Each data row says
 * whether the program may start, which means no message comes back. The rows cover DISPLAY,
 * WAYLAND_DISPLAY, the Wayland socket under XDG_RUNTIME_DIR, QT_QPA_PLATFORM with options and
 * lists, and the -platform argument. A last test checks the wording of the message itself.
 */
#include "platform/DisplayCheck.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace qv;

namespace {

// An environment given as "NAME=value" entries, and the files that exist.
struct FakeEnvironment {
    QHash<QString, QString> variables;
    QSet<QString> files;

    explicit FakeEnvironment(const QStringList& entries, const QStringList& existing = {})
    {
        // Only the first '=' splits, so "QT_QPA_PLATFORM=vnc:size=800x600" gives the value
        // "vnc:size=800x600". An entry without '=' gives an empty value, and a repeated name keeps
        // its last value.
        for (const QString& entry : entries)
            variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        files = QSet<QString>(existing.begin(), existing.end());
    }

    std::optional<QString> check(const QStringList& arguments) const
    {
        // An unset variable reads as an empty string, so the check cannot tell it from one that is
        // set but empty. Only the listed paths exist.
        return MissingDisplayMessage(
            arguments,
            [this](const char* name) { return variables.value(QString::fromLatin1(name)); },
            [this](const QString& path) { return files.contains(path); });
    }
};

} // namespace

class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    void decides_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("canStart");
        const QStringList none;

        QTest::newRow("nothing set") << none << none << none << false;
        QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << none << none << false;
        QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland session")
            << QStringList{"WAYLAND_DISPLAY=wayland-1"} << none << none << true;
        QTest::newRow("xcb asked, no X server")
            << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-0"} << none << none
            << false;
        QTest::newRow("xcb asked with options")
            << QStringList{"QT_QPA_PLATFORM=xcb:nomitshm", "DISPLAY=:3"} << none << none << true;
        QTest::newRow("wayland asked, only X11")
            << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << none << none << false;
        // No WAYLAND_DISPLAY is set here: the socket is found as wayland-0 under XDG_RUNTIME_DIR.
        // The next row shows that without that file the start is refused.
        QTest::newRow("wayland asked, default socket")
            << QStringList{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=/run/user/7"}
            << QStringList{"/run/user/7/wayland-0"} << none << true;
        QTest::newRow("wayland asked, no socket")
            << QStringList{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=/run/user/7"} << none << none
            << false;
        QTest::newRow("wayland-egl asked")
            << QStringList{"QT_QPA_PLATFORM=wayland-egl", "WAYLAND_DISPLAY=w"} << none << none
            << true;
        QTest::newRow("list, second reachable")
            << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << none << none << true;
        QTest::newRow("list, none reachable")
            << QStringList{"QT_QPA_PLATFORM=wayland;xcb"} << none << none << false;
        QTest::newRow("offscreen needs no display")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << none << none << true;
        QTest::newRow("vnc needs no display")
            << QStringList{"QT_QPA_PLATFORM=vnc:size=800x600"} << none << none << true;
        // A value made only of separators names no platform, and with no display set the start is
        // refused.
        QTest::newRow("blank QT_QPA_PLATFORM is Qt's default")
            << QStringList{"QT_QPA_PLATFORM=;"} << none << none << false;
        // The argument pair wins: xcb is asked for and no DISPLAY is set, so offscreen in the
        // variable does not help.
        QTest::newRow("-platform beats the variable")
            << QStringList{"QT_QPA_PLATFORM=offscreen"} << none << QStringList{"-platform", "xcb"}
            << false;
        QTest::newRow("-platform offscreen")
            << none << none << QStringList{"-platform", "offscreen"} << true;
        // A trailing -platform with no name falls back to what the environment offers, here
        // DISPLAY.
        QTest::newRow("-platform without a name")
            << QStringList{"DISPLAY=:1"} << none << QStringList{"-platform"} << true;
        // Without -platform before it, a bare word is an ordinary argument and names no platform.
        QTest::newRow("a data file named like an option")
            << none << none << QStringList{"offscreen"} << false;
    }

    void decides()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, files);
        QFETCH(QStringList, arguments);
        QFETCH(bool, canStart);
        // canStart holds exactly when the check returns no message.
        QCOMPARE(!FakeEnvironment(environment, files).check(arguments).has_value(), canStart);
    }

    // The text the user reads: one sentence that says what to do.
    void messageIsOneSentence()
    {
        // Nothing set and no arguments is the plain case where a message must come.
        const std::optional<QString> message = FakeEnvironment({}).check({});
        QVERIFY(message.has_value());
        QVERIFY(!message->contains(u'\n'));
        QVERIFY(message->endsWith(u'.'));
        QVERIFY(message->contains(QLatin1String("xvfb-run")));
        // No ". " inside means the text holds one sentence, ended by its final full stop.
        QCOMPARE(message->count(QLatin1String(". ")), 0);
    }
};

QTEST_APPLESS_MAIN(TestDisplayCheck)
#include "test_display_check.moc"
