/*
 * Runs the quorvel-merge command-line tool, mostly in process through runMergeTool with temporary
 * files standing in for standard output and error, and twice as a separate binary. Each test
 * writes a small CSV fixture into a temporary directory and checks the exit code and the exact
 * bytes printed. Exit code 0 means success, 1 a usage or I/O error, and 2 a CSV format error. The
 * long-walk test computes its expected output with the library directly (loadDataFile,
 * SearchTemplate, RunSearchWalk), so the tool's batched output must match the interactive Search /
 * Search Next sequence record for record.
 */
#include "cli/MergeTool.h"
#include "data/DataFileLoader.h"
#include "data/StoreRecordSource.h"
#include "merge/SearchWalk.h"
#include "util/BuildSettings.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace qv;

namespace {

// The build's default search URL, as the tool prints it.
const QByteArray kUrl(build::kDefaultSearchUrl);

// Exit code plus everything the tool wrote to its two streams; code stays -1 unless a run sets it.
struct ToolRun {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Flushes the stream, rewinds it, reads all of it, then closes it, so the caller must not use the
// FILE afterwards.
QByteArray readBack(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, qsizetype(n));
    std::fclose(file);
    return bytes;
}

} // namespace

class TestMergeTool : public QObject {
    Q_OBJECT

private:
    // Fixture files live here and are deleted with the test object; writing a name again
    // overwrites the earlier file.
    QTemporaryDir m_dir;

    // Aborts the whole test run with qFatal if the file cannot be opened, since every later check
    // would be meaningless.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the fixture");
        file.write(bytes);
        return path;
    }

    // Prepends the program name as the first argument, as a shell would, and captures both streams
    // in anonymous temporary files.
    ToolRun run(QStringList args)
    {
        args.prepend(QStringLiteral("quorvel-merge"));
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ToolRun result;
        PosixFileLayer files;
        result.code = runMergeTool(files, args, out, err);
        result.out = readBack(out);
        result.err = readBack(err);
        return result;
    }

    // Five CRLF records of three fields each. Record 2 quotes a comma; records 3 and 4 have an
    // empty and an all-blank name; record 5 has non-ASCII letters. Searches on Field2 therefore
    // merge only records 1, 2 and 5.
    QString companies()
    {
        return writeFile(QStringLiteral("companies.csv"), "1,Acme Inc.,5%\r\n"
                                                          "2,\"Smith, Jones\",3\r\n"
                                                          "3,,\r\n"
                                                          "4,   ,\r\n"
                                                          "5,Café Ünal,7\r\n");
    }

private slots:
    // The field count is the widest record, three here.
    void count()
    {
        const ToolRun r = run({QStringLiteral("--count"), companies()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("5 records, 3 fields\n"));
    }

    void dumpPrintsEveryRecord()
    {
        // A one-field record, an escaped doubled quote, an empty line, and a quoted value spanning
        // two lines followed by a tab.
        const QString path =
            writeFile(QStringLiteral("ragged.csv"), "a\n\"x\"\"y\",b,c\n\n\"l1\nl2\",\t\n");
        const ToolRun r = run({QStringLiteral("--dump"), path});
        QCOMPARE(r.code, 0);
        // The empty line still counts as a record with one empty field, and the line break inside
        // the quoted value is printed as \r.
        QCOMPARE(r.out, QByteArray("{\"record\": 1, \"fields\": [\"a\"]}\n"
                                   "{\"record\": 2, \"fields\": [\"x\\\"y\", \"b\", \"c\"]}\n"
                                   "{\"record\": 3, \"fields\": [\"\"]}\n"
                                   "{\"record\": 4, \"fields\": [\"l1\\rl2\", \"\\t\"]}\n"));
    }

    // Each row gives bad CSV, the records the dump prints before stopping, and the record-and-line
    // location the error must name.
    void formatErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("where");

        QTest::newRow("text before a quote")
            << QByteArray("a,b\r\nc,d\r\nx\"y\",z\r\n")
            << QByteArray("{\"record\": 1, \"fields\": [\"a\", \"b\"]}\n"
                          "{\"record\": 2, \"fields\": [\"c\", \"d\"]}\n")
            << QByteArray("record 3, line 3: text before an opening quote");
        QTest::newRow("text after a quote")
            << QByteArray("a\n\"b\"c\n") << QByteArray("{\"record\": 1, \"fields\": [\"a\"]}\n")
            << QByteArray("record 2, line 2: text after a closing quote");
        QTest::newRow("line of a multi-line value")
            << QByteArray("\"a\nb\",x\ny,\"z\" q\n")
            << QByteArray("{\"record\": 1, \"fields\": [\"a\\rb\", \"x\"]}\n"
                          "{\"record\": 2, \"fields\": [\"y\"]}\n")
            << QByteArray("record 2, line 3: text after a closing quote");
        // With CRLF endings the line number is counted in the file as written, the same as the
        // record number here.
        QTest::newRow("line counted in the original text")
            << QByteArray("a,b\r\nc,d\r\ne,\"f\"x\r\n")
            << QByteArray("{\"record\": 1, \"fields\": [\"a\", \"b\"]}\n"
                          "{\"record\": 2, \"fields\": [\"c\", \"d\"]}\n"
                          "{\"record\": 3, \"fields\": [\"e\"]}\n")
            << QByteArray("record 3, line 3: text after a closing quote");
        // An odd quote count is caught before any record is printed, so stdout stays empty and no
        // location is given.
        QTest::newRow("odd quote count prints nothing")
            << QByteArray("a,b\nc\"d\n") << QByteArray() << QByteArray("odd number of quotes");
    }

    void formatErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, where);
        const QString path = writeFile(QStringLiteral("bad.csv"), content);

        // Exit code 2 marks a format error, distinct from the 1 for usage and I/O errors.
        const ToolRun dump = run({QStringLiteral("--dump"), path});
        QCOMPARE(dump.code, 2);
        QCOMPARE(dump.out, records);
        QVERIFY(dump.err.contains(
            "This file is not in proper CSV data format.  The load has been canceled."));
        QVERIFY2(dump.err.contains(where), dump.err.constData());

        // A search on the same file fails the same way and prints no URL, not even for the good
        // leading records.
        const ToolRun search = run({QStringLiteral("--search"), QStringLiteral("<Field1>"), path});
        QCOMPARE(search.code, 2);
        QVERIFY(search.out.isEmpty());
    }

    // With --lower-case the merged field is lowercased before URL encoding. Records 3 and 4 have
    // no Field2 text, so they give no URL and the walk yields three lines.
    void searchWalksAndSkipsEmptyRecords()
    {
        const ToolRun r =
            run({QStringLiteral("--search"), QStringLiteral("employment OR career \"<Field2>\""),
                 QStringLiteral("--lower-case"), companies()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, kUrl + "employment+OR+career+%22acme+inc.%22\n" + kUrl +
                            "employment+OR+career+%22smith%2C+jones%22\n" + kUrl +
                            "employment+OR+career+%22caf%E9+%FCnal%22\n");
    }

    // --record 4 starts the walk at record 4, so only records 4 and 5 are printed, each against
    // the given --default-url.
    void searchStartsOnRecord()
    {
        const ToolRun r =
            run({QStringLiteral("--search"), QStringLiteral("<Field1>"), QStringLiteral("--record"),
                 QStringLiteral("4"), QStringLiteral("--default-url"),
                 QStringLiteral("https://s.example/?q="), companies()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("https://s.example/?q=4\nhttps://s.example/?q=5\n"));
    }

    // --limit caps how many URLs are printed.
    void limitStopsTheWalk_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        const QString url = QStringLiteral("https://s.example/?q=");
        const QStringList walk{QStringLiteral("--search"), QStringLiteral("<Field1>"),
                               QStringLiteral("--default-url"), url};
        QTest::newRow("first two")
            << (walk + QStringList{"--limit", "2"})
            << QByteArray("https://s.example/?q=1\nhttps://s.example/?q=2\n");
        // Starting at record 2, the limit of 2 is used by records 2 and 5; the empty records 3 and
        // 4 are skipped without counting.
        QTest::newRow("skipped records do not count")
            << QStringList{"--search", "<Field2>", "--default-url", url,
                           "--record", "2",        "--limit",       "2"}
            << QByteArray(
                   "https://s.example/?q=Smith%2C+Jones\nhttps://s.example/?q=Caf%E9+%DCnal\n");
        // A limit larger than the walk just prints all five.
        QTest::newRow("more than there are") << (walk + QStringList{"--limit", "50"})
                                             << QByteArray("https://s.example/?q=1\n"
                                                           "https://s.example/?q=2\n"
                                                           "https://s.example/?q=3\n"
                                                           "https://s.example/?q=4\n"
                                                           "https://s.example/?q=5\n");
        QTest::newRow("none") << (walk + QStringList{"--limit", "0"}) << QByteArray();
        // With --each every record from the start record counts, so --record 3 --limit 1 prints
        // record 3 alone.
        QTest::newRow("each") << (walk + QStringList{"--each", "--record", "3", "--limit", "1"})
                              << QByteArray("https://s.example/?q=3\n");
        // A search with no field tags prints one URL at most, and none with --limit 0.
        QTest::newRow("keyword search, none")
            << QStringList{"--search", "news", "--default-url", url, "--limit", "0"}
            << QByteArray();
        QTest::newRow("keyword search, one")
            << QStringList{"--search", "news", "--default-url", url, "--limit", "3"}
            << QByteArray("https://s.example/?q=news\n");
    }

    void limitStopsTheWalk()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        // The data file is always last on the command line.
        const ToolRun r = run(args + QStringList{companies()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, out);
        // A stopped walk is not an error, so nothing goes to standard error.
        QVERIFY(r.err.isEmpty());
    }

    void helpListsTheLimit()
    {
        const ToolRun r = run({QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("--limit <N>"));
    }

    // The file has only three fields, so <Field9> names no field; the text is searched as
    // keywords, with brackets dropped, spaces as + and the ampersand kept, giving one URL.
    void keywordSearchPrintsOneUrl()
    {
        const ToolRun r =
            run({QStringLiteral("--search"), QStringLiteral("AT&T <Field9>"), companies()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, kUrl + "AT&T+Field9\n");
    }

    // The remove-words list is comma-separated with quotes protecting a word's own comma. Matching
    // ignores case, so inc. removes Inc. and the quoted word removes Smith, from the two first
    // records.
    void removeWords()
    {
        const ToolRun r =
            run({QStringLiteral("--search"), QStringLiteral("<Field2>"),
                 QStringLiteral("--remove-words"), QStringLiteral("--remove-words-list"),
                 QStringLiteral("inc., \"smith,\""), QStringLiteral("--each"), companies()});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines.value(0), kUrl + "Acme");
        QCOMPARE(lines.value(1), kUrl + "Jones");
    }

    // --each --json prints one object per record from 2 to 5, including ones with nothing to
    // merge.
    void eachPrintsEveryRecordAsJson()
    {
        const ToolRun r = run({QStringLiteral("--search"), QStringLiteral("<Field2:CLIP> x"),
                               QStringLiteral("--each"), QStringLiteral("--json"),
                               QStringLiteral("--record"), QStringLiteral("2"), companies()});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        // url is percent-encoded with spaces as +, preview keeps the plain text, and clip holds
        // the :CLIP field's value.
        QCOMPARE(lines[0], "{\"record\": 2, \"url\": \"" + kUrl + "Smith%2C+Jones+x\", " +
                               "\"preview\": \"" + kUrl + "Smith, Jones x\", " +
                               "\"clip\": \"Smith, Jones\", \"url_insert\": false, \"field\": 2, "
                               "\"merged_data\": true}");
        // Record 3 has an empty Field2: the URL keeps only the literal text, clip is empty and
        // merged_data is false.
        QCOMPARE(lines[1], "{\"record\": 3, \"url\": \"" + kUrl + "+x\", " + "\"preview\": \"" +
                               kUrl + " x\", " +
                               "\"clip\": \"\", \"url_insert\": false, \"field\": 2, "
                               "\"merged_data\": false}");
        // Non-ASCII letters stay readable in the preview even though the url is encoded.
        QVERIFY(lines[3].contains("\"preview\": \"" + kUrl + "Café Ünal x\""));
    }

    // A :URL field is opened as it stands, not appended to the default search URL, so url_insert
    // is true. The empty record 2 is skipped and walk-mode JSON has no merged_data key.
    void jsonWalkMarksUrlInserts()
    {
        const QString path =
            writeFile(QStringLiteral("urls.txt"), "www.one.example\n\nhttp://two.example/a b\n");
        const ToolRun r = run({QStringLiteral("--search"), QStringLiteral("<Field1:URL>"),
                               QStringLiteral("--json"), path});
        QCOMPARE(r.code, 0);
        QCOMPARE(
            r.out,
            QByteArray(
                "{\"record\": 1, \"url\": \"www.one.example\", \"preview\": \"www.one.example\", "
                "\"clip\": \"\", \"url_insert\": true, \"field\": 1}\n"
                "{\"record\": 3, \"url\": \"http://two.example/a b\", "
                "\"preview\": \"http://two.example/a b\", \"clip\": \"\", "
                "\"url_insert\": true, \"field\": 1}\n"));
    }

    // A long file is merged in batches on two threads; what it prints must be
    // exactly what pressing Search and then Search Next would open, in order.
    void longWalkMatchesSearchNext_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("walk") << QStringList{};
        QTest::newRow("walk from a later record") << QStringList{"--record", "31000"};
        QTest::newRow("walk as json") << QStringList{"--json"};
        QTest::newRow("each") << QStringList{"--each", "--json"};
    }

    // Compares the tool's output for a 70001-record file with a record-by-record replay of the
    // library's own search logic.
    void longWalkMatchesSearchNext()
    {
        QFETCH(QStringList, options);
        // Fixed seed, so the file and hence the expected output are the same on every run.
        QRandomGenerator random(42);
        QByteArray text;
        // About a quarter of records have nothing to merge, and about half of the rest carry a
        // third field for the :CLIP tag.
        for (int r = 1; r <= 70001; ++r) {
            if (random.bounded(4) == 0)
                text += ",\r\n"; // nothing to merge
            else
                text += QByteArray::number(r) + ",name " +
                        QByteArray::number(random.bounded(1000)) +
                        (random.bounded(2) ? ",x\r\n" : "\r\n");
        }
        const QString path = writeFile(QStringLiteral("long.csv"), text);
        const QString search = QStringLiteral("<Field2> <Field3:CLIP>");

        QByteArray expected;
        RecordStore store;
        PosixFileLayer files;
        // Loads the same file through the library, so expected and actual output come from one
        // parse.
        QCOMPARE(loadDataFile(files, path, store).status, DataFileLoad::Loaded);
        StoreRecordSource table(store);
        const SearchTemplate compiled(search, table, false);
        const bool json = options.contains(QStringLiteral("--json"));
        const bool each = options.contains(QStringLiteral("--each"));
        // 31000 matches the --record value in the data row above; a mismatch would start the
        // replay elsewhere.
        const qint64 first = options.contains(QStringLiteral("--record")) ? 31000 : 1;
        MergeOptions defaults;
        defaults.defaultUrl = QString::fromUtf8(kUrl);
        auto line = [&](qint64 record, const MergeResult& merge) {
            if (!json)
                return merge.strMergedURL.toUtf8() + '\n';
            return QStringLiteral("{\"record\": %1, \"url\": \"%2\", \"preview\": \"%3\", "
                                  "\"clip\": \"%4\", \"url_insert\": false, \"field\": %5%6}\n")
                .arg(record)
                .arg(merge.strMergedURL, merge.strMergedPreview, merge.strClipText)
                .arg(merge.field)
                .arg(each ? (merge.booMergedData ? QStringLiteral(", \"merged_data\": true")
                                                 : QStringLiteral(", \"merged_data\": false"))
                          : QString())
                .toUtf8();
        };
        // --each merges every record from the first one, empty or not; otherwise the walk skips
        // records as Search Next does.
        if (each) {
            for (qint64 r = first; r <= store.recordCount(); ++r)
                expected += line(r, compiled.merge(table, r, defaults));
        } else {
            qint64 current = first;
            bool next = false;
            // Each step starts from the last opened record with the searchNext flag it returned,
            // until a step no longer opens a URL.
            for (;;) {
                const SearchStep step = RunSearchWalk(compiled, table, current, next, defaults);
                if (step.outcome != SearchStep::OpenUrl)
                    break;
                expected += line(step.record, step.merge);
                current = step.record;
                next = step.searchNext;
            }
        }

        QStringList args{QStringLiteral("--search"), search};
        args += options;
        args.append(path);
        const ToolRun r = run(args);
        QCOMPARE(r.code, 0);
        QVERIFY(!expected.isEmpty());
        // Sizes are checked first, and the full comparison uses QVERIFY so a mismatch does not
        // print megabytes of output.
        QCOMPARE(r.out.size(), expected.size());
        QVERIFY(r.out == expected);
    }

    // Each row is a bad command line and a fragment the error message must contain; the data file
    // is appended to every row.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty search")
            << QStringList{QStringLiteral("--search"), QStringLiteral("  ")}
            << QByteArray("Please enter keyword(s).");
        QTest::newRow("wysiwyg only")
            << QStringList{QStringLiteral("--search"), QStringLiteral(" :wysiwyg ")}
            << QByteArray("Please enter keyword(s).");
        // Exactly one of the modes must be given; none or two is a usage error.
        QTest::newRow("no mode") << QStringList{} << QByteArray("exactly one of");
        QTest::newRow("two modes")
            << QStringList{QStringLiteral("--count"), QStringLiteral("--dump")}
            << QByteArray("exactly one of");
        // Records are numbered from 1, so 0 is rejected, and 99 is past the fifth and last record.
        QTest::newRow("bad record") << QStringList{QStringLiteral("--search"), QStringLiteral("x"),
                                                   QStringLiteral("--record"), QStringLiteral("0")}
                                    << QByteArray("--record");
        QTest::newRow("record beyond the end")
            << QStringList{QStringLiteral("--search"), QStringLiteral("x"),
                           QStringLiteral("--record"), QStringLiteral("99")}
            << QByteArray("beyond the last record");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--frobnicate")} << QByteArray("frobnicate");
        // --limit is only accepted with --search, and its value must be a whole number of zero or
        // more.
        QTest::newRow("limit without search")
            << QStringList{"--count", "--limit", "2"} << QByteArray("--limit goes with --search");
        QTest::newRow("negative limit")
            << QStringList{"--search", "x", "--limit", "-1"} << QByteArray("--limit needs");
        QTest::newRow("limit word")
            << QStringList{"--search", "x", "--limit", "few"} << QByteArray("--limit needs");
        QTest::newRow("limit without number")
            << QStringList{"--search", "x", "--limit"} << QByteArray("exactly one data file");
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        // A real fixture file is appended so each failure comes from argument checking, not from a
        // missing file.
        args.append(companies());
        const ToolRun r = run(args);
        // Usage errors exit with 1 and print nothing to standard output.
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message), r.err.constData());
    }

    void missingFileIsAnIoError()
    {
        const ToolRun r =
            run({QStringLiteral("--count"), m_dir.filePath(QStringLiteral("none.csv"))});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("File not found"));
    }

    void unreadableFileIsAnIoError()
    {
        // A directory path exists but cannot be read as a data file, which is also reported as an
        // I/O error with code 1.
        const ToolRun r = run({QStringLiteral("--count"), m_dir.path()});
        QCOMPARE(r.code, 1);
    }

    // Output that cannot be written is an I/O error, whichever path writes it.
    void writeErrorsAreIoErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString search = QStringLiteral("--search");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("count") << QStringList{QStringLiteral("--count"), companies()};
        QTest::newRow("dump") << QStringList{QStringLiteral("--dump"), companies()};
        QTest::newRow("dump before a format error") << QStringList{
            QStringLiteral("--dump"), writeFile(QStringLiteral("bad.csv"), "a,b\r\nx\"y\",z\r\n")};
        QTest::newRow("keyword search") << QStringList{search, QStringLiteral("news"), companies()};
        QTest::newRow("walk") << QStringList{search, QStringLiteral("<Field2>"), companies()};
        QTest::newRow("walk as json") << QStringList{search, QStringLiteral("<Field2>"),
                                                     QStringLiteral("--json"), companies()};
        QTest::newRow("each") << QStringList{search, QStringLiteral("<Field2>"),
                                             QStringLiteral("--each"), companies()};
        QByteArray text;
        for (int r = 1; r <= 70001; ++r)
            text += "name " + QByteArray::number(r) + "\r\n";
        QTest::newRow("long walk on two threads")
            << QStringList{search, QStringLiteral("<Field1>"), QStringLiteral("--json"),
                           writeFile(QStringLiteral("long.csv"), text)};
    }

    // /dev/full accepts the open but fails every write with no space left, so each row's first
    // write of output must end in an I/O error.
    void writeErrorsAreIoErrors()
    {
        QFETCH(QStringList, args);
        args.prepend(QStringLiteral("quorvel-merge"));
        std::FILE* full = std::fopen("/dev/full", "w");
        QVERIFY(full);
        std::FILE* err = std::tmpfile();
        PosixFileLayer files;
        // Standard output is the full device here, not a temporary file, so only the error stream
        // is read back.
        const int code = runMergeTool(files, args, full, err);
        std::fclose(full);
        const QByteArray message = readBack(err);
        QCOMPARE(code, 1);
        QVERIFY2(message.contains("quorvel-merge: standard output: Disk full (error 61)\n"),
                 message.constData());
    }

    // Same full-disk check against the built binary, where output goes through the process's real
    // standard output.
    void binaryReportsAFullDisk_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("search") << QStringList{QStringLiteral("--search"), QStringLiteral("x")};
        QTest::newRow("count") << QStringList{QStringLiteral("--count")};
    }

    void binaryReportsAFullDisk()
    {
        QFETCH(QStringList, args);
        QProcess tool;
        // The child's stdout is redirected to /dev/full, so any output it writes fails.
        tool.setStandardOutputFile(QStringLiteral("/dev/full"));
        tool.start(QStringLiteral(QUORVEL_MERGE_BINARY), args << companies());
        QVERIFY(tool.waitForFinished(30000));
        // The tool must exit normally with code 1 rather than crash or be killed by the failed
        // write.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(tool.readAllStandardError().contains("Disk full"));
    }

    // Runs the built binary twice with one QProcess; each run is waited for before the next start.
    void binaryRunsAsACommand()
    {
        QProcess tool;
        tool.start(QStringLiteral(QUORVEL_MERGE_BINARY), {QStringLiteral("--help")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(tool.readAllStandardOutput().contains("--search"));

        // The binary gives the same count line as the in-process run of the same fixture.
        tool.start(QStringLiteral(QUORVEL_MERGE_BINARY), {QStringLiteral("--count"), companies()});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(tool.readAllStandardOutput(), QByteArray("5 records, 3 fields\n"));
    }
};

QTEST_GUILESS_MAIN(TestMergeTool)
#include "test_merge_tool.moc"
