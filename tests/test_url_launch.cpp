/*
 * Checks the two ways text reaches the desktop's URL handler: ShellOpen for a single target and
 * OpenMergedURL for text that may need an http prefix. RecordingUrlOpener records, in order, every
 * target handed to it, and it refuses those listed in refused, or all of them when refuseAll is
 * set. The expected lists therefore show exactly what reached the desktop, repeated attempts
 * included. The PosixFileLayer member is passed to every call as its file layer.
 */
#include "fakes/RecordingUrlOpener.h"
#include "merge/UrlLaunch.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qv;

class TestUrlLaunch : public QObject {
    Q_OBJECT

    PosixFileLayer files;

private slots:
    // A target is handed over only when it has a scheme or names an existing file; leading blanks
    // and a missing "//" are repaired first, as in "  http:example". A bare host, text starting
    // with a dash, shell characters and a missing path are all refused before the desktop sees
    // them, and ShellOpen then returns false.
    void shellOpenAcceptsOnlySchemesAndFiles_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("handedOver"); // empty: refused before the desktop
        QTest::newRow("web URL") << "http://a.example/?q=1"
                                 << "http://a.example/?q=1";
        QTest::newRow("repaired") << "  http:example"
                                  << "http://example";
        QTest::newRow("bare host") << "www.a.example"
                                   << "";
        QTest::newRow("option-like") << "--new-window=x"
                                     << "";
        QTest::newRow("dash scheme-like") << "-x:y"
                                          << "";
        QTest::newRow("shell metacharacters") << "$(rm -rf ~);x"
                                              << "";
        QTest::newRow("missing file") << "/no/such/file.txt"
                                      << "";
        QTest::newRow("other scheme") << "mailto:a@b.example"
                                      << "mailto:a@b.example";
    }

    void shellOpenAcceptsOnlySchemesAndFiles()
    {
        QFETCH(QString, target);
        QFETCH(QString, handedOver);
        RecordingUrlOpener opener;
        const bool opened = ShellOpen(opener, files, target);
        QCOMPARE(opened, !handedOver.isEmpty());
        QCOMPARE(opener.opened, handedOver.isEmpty() ? QStringList() : QStringList{handedOver});
    }

    void shellOpenOpensAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        RecordingUrlOpener opener;
        QVERIFY(ShellOpen(opener, files, path));
        QCOMPARE(opener.opened, QStringList{path});
    }

    // A refused open still reaches the desktop once; the false return comes from the desktop's
    // answer, not from the checks.
    void shellOpenReportsTheDesktopsAnswer()
    {
        RecordingUrlOpener opener;
        opener.refuseAll = true;
        QVERIFY(!ShellOpen(opener, files, QStringLiteral("http://x.example")));
        QCOMPARE(opener.opened.size(), 1);
    }

    // OpenMergedURL reports whether the desktop accepted the text, and in refusedText the text the
    // invalid-URL tip should name. That text is empty on success and when there is nothing to
    // open.
    void openMergedUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("urlSwitch");
        QTest::addColumn<QStringList>("refused"); // targets the desktop refuses
        QTest::addColumn<QStringList>("opened");  // what reached the desktop, in order
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("tipNames");

        QTest::newRow("merged URL, one try")
            << "http://s.example/?q=a" << false << QStringList{"http://s.example/?q=a"}
            << QStringList{"http://s.example/?q=a"} << false << "http://s.example/?q=a";
        QTest::newRow("bare host gets http") << "www.a.example" << true << QStringList{}
                                             << QStringList{"http://www.a.example"} << true << "";
        QTest::newRow("bare host refused names the http form")
            << "www.a.example" << true << QStringList{"http://www.a.example"}
            << QStringList{"http://www.a.example"} << false << "http://www.a.example";
        QTest::newRow("bare host without the switch") << "www.a.example" << false << QStringList{}
                                                      << QStringList{} << false << "www.a.example";
        QTest::newRow("http:x tried twice unchanged")
            << "http:x" << true << QStringList{"http://x"} << QStringList{"http://x", "http://x"}
            << false << "http:x";
        QTest::newRow("leading dash never opened")
            << "-incognito" << true << QStringList{} << QStringList{"http://-incognito"} << true
            << "";
        QTest::newRow("empty does nothing")
            << "" << true << QStringList{} << QStringList{} << false << "";
    }

    void openMergedUrl()
    {
        QFETCH(QString, text);
        QFETCH(bool, urlSwitch);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, opened);
        QFETCH(bool, success);
        QFETCH(QString, tipNames);
        RecordingUrlOpener opener;
        opener.refused = refused;
        const OpenOutcome outcome = OpenMergedURL(opener, files, text, urlSwitch);
        QCOMPARE(opener.opened, opened);
        QCOMPARE(outcome.opened, success);
        QCOMPARE(outcome.refusedText, tipNames);
    }

    // The URL follows the fixed line after two carriage returns.
    void tipText()
    {
        QCOMPARE(invalidUrlTipText(QStringLiteral("http://x")),
                 QStringLiteral("The following URL is invalid:\r\rhttp://x"));
    }
};

QTEST_GUILESS_MAIN(TestUrlLaunch)
#include "test_url_launch.moc"
