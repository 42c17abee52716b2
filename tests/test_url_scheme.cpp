/*
 * Table tests for two string helpers on URL text, RepairHttpPrefix and LeadingScheme. Each row
 * pairs an input with the exact string expected, so the tables spell out the rules each helper
 * keeps.
 */
#include "util/UrlScheme.h"

#include <QTest>

using namespace qv;

class TestUrlScheme : public QObject {
    Q_OBJECT

private slots:
    void repairHttpPrefix_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("repaired");
        QTest::newRow("no slash") << "http:x"
                                  << "http://x";
        QTest::newRow("one slash") << "http:/x"
                                   << "http://x";
        QTest::newRow("one backslash") << "http:\\x"
                                       << "http://x";
        QTest::newRow("leading blanks") << "  http:example"
                                        << "http://example";
        QTest::newRow("two slashes") << "http://x"
                                     << "http://x";
        QTest::newRow("two backslashes") << "http:\\\\x"
                                         << "http:\\\\x";
        QTest::newRow("mixed") << "http:/\\x"
                               << "http:/\\x";
        QTest::newRow("blanks before a good URL") << "  http://x"
                                                  << "http://x";
        QTest::newRow("scheme only") << "http:"
                                     << "http://";
        QTest::newRow("upper case untouched") << "HTTP:/x"
                                              << "HTTP:/x";
        QTest::newRow("other scheme") << "https:x"
                                      << "https:x";
    }

    void repairHttpPrefix()
    {
        QFETCH(QString, target);
        QFETCH(QString, repaired);
        QCOMPARE(RepairHttpPrefix(target), repaired);
    }

    // The scheme is returned with its colon and must start with a letter, continuing with
    // characters such as letters, digits, '+' and '.'. A digit or dash first, a blank inside, a
    // leading '/' or no colon before the first other character yields an empty string.
    void leadingScheme_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("http") << "http://x"
                              << "http:";
        QTest::newRow("with plus and dot") << "svn+ssh.v2:x"
                                           << "svn+ssh.v2:";
        QTest::newRow("mailto") << "mailto:a@b.example"
                                << "mailto:";
        QTest::newRow("bare host") << "www.example.com/a"
                                   << "";
        QTest::newRow("digit first") << "1http:x"
                                     << "";
        QTest::newRow("leading dash") << "-x:y"
                                      << "";
        QTest::newRow("space inside") << "ht tp:x"
                                      << "";
        QTest::newRow("path") << "/tmp/a:b"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void leadingScheme()
    {
        QFETCH(QString, target);
        QFETCH(QString, scheme);
        QCOMPARE(LeadingScheme(target), scheme);
    }
};

// Runs without any application object.
QTEST_APPLESS_MAIN(TestUrlScheme)
#include "test_url_scheme.moc"
