/*
 * Runs the command-line merge tool: it parses the arguments with QCommandLineParser, loads one
 * data file into a RecordStore, and then either counts the records, dumps them, or merges them
 * into a search template. Every line of standard output goes through a Writer. The Writer gathers
 * text in a buffer until it reaches 1 MiB, keeps the first write error, and writes nothing after
 * that error. appendStep builds each search line as a bare URL or as a JSON object. Long runs
 * without a limit merge batches on two threads and write each half in record order. runMergeTool
 * flushes the Writer last, and a failed output turns the exit code into 1.
 */
#include "cli/MergeTool.h"

#include "cli/JsonText.h"
#include "data/DataFileLoader.h"
#include "data/StoreRecordSource.h"
#include "data/WordList.h"
#include "errors/ErrorTexts.h"
#include "merge/SearchWalk.h"
#include "options/Options.h"

#include <QCommandLineParser>

#include <cerrno>
#include <thread>

namespace qv {

namespace {

// These are the process exit codes: runCommand and reportLoadFailure choose among them, and
// runMergeTool can override any of them with UsageOrIo.
enum ExitCode { Success = 0, UsageOrIo = 1, DataFormat = 2 };

// Buffers output so that a walk over a million records writes in large blocks.
// The first failed write is kept, and nothing is written after it.
class Writer {
public:
    // The reserve goes past kFlushAt, so the append that crosses the threshold usually fits
    // without regrowing the buffer.
    explicit Writer(std::FILE* file) : m_file(file) { m_buffer.reserve(kFlushAt + 4096); }

    // Callers append to this buffer directly and must then call flushIfFull or endLine; if they
    // don't, the text waits until the next flush.
    QByteArray& buffer() { return m_buffer; }
    void write(const QByteArray& block)
    {
        m_buffer += block;
        flushIfFull();
    }
    void endLine()
    {
        m_buffer += '\n';
        flushIfFull();
    }
    // A buffer holding 1,048,570 bytes that gets a 20-byte line reaches 1,048,590, which is at
    // least 1,048,576, so it is flushed.
    void flushIfFull()
    {
        if (m_buffer.size() >= kFlushAt)
            flush();
    }
    // The buffer is cleared even after a failure, so memory stays bounded. fflush runs on every
    // flush, so a full disk shows up here rather than only at exit.
    void flush()
    {
        if (m_error == 0 && !m_buffer.isEmpty()) {
            // errno is cleared first so that fail() records this call's error and not an older
            // one.
            errno = 0;
            if (std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), m_file) !=
                size_t(m_buffer.size()))
                fail();
        }
        m_buffer.clear();
        if (m_error == 0) {
            errno = 0;
            if (std::fflush(m_file) != 0)
                fail();
        }
    }
    bool failed() const { return m_error != 0; }
    int error() const { return m_error; }

private:
    // fwrite and fflush may fail without setting errno, and then EIO stands in, so error() is
    // never 0 after a failure.
    void fail() { m_error = errno != 0 ? errno : EIO; }

    static constexpr qsizetype kFlushAt = 1 << 20;
    std::FILE* m_file;
    QByteArray m_buffer;
    int m_error = 0;
};

// The message goes out as UTF-8 with the tool's prefix, and it is flushed at once instead of
// waiting in any buffer.
void printError(std::FILE* err, const QString& message)
{
    const QByteArray line = QByteArrayLiteral("quorvel-merge: ") + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), err);
    std::fflush(err);
}

void appendBool(QByteArray& out, bool value)
{
    out += value ? "true" : "false";
}

// Appends a text as UTF-8. URLs are nearly always ASCII, which is copied
// straight into the buffer; anything else takes the full conversion.
void appendUtf8(QByteArray& out, const QString& text)
{
    // The loop ORs all UTF-16 units together, so one unit at 0x80 or above shows in the result.
    // For "ab", 0x61|0x62 gives 0x63, which takes the fast path; "é" (0xE9) takes toUtf8.
    const qsizetype size = text.size();
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i)
        any |= chars[i];
    if (any >= 0x80) {
        out += text.toUtf8();
        return;
    }
    // Every unit is below 0x80 here, so each one narrows to exactly one UTF-8 byte.
    const qsizetype at = out.size();
    out.resize(at + size);
    char* target = out.data() + at;
    for (qsizetype i = 0; i < size; ++i)
        target[i] = char(chars[i]);
}

// One line of output: the URL, or with `json` the whole merge result.
void appendStep(QByteArray& line, bool json, qint64 record, const MergeResult& merge,
                bool withMergedData)
{
    // Plain mode prints only the URL, one per line, with no record number.
    if (!json) {
        appendUtf8(line, merge.strMergedURL);
        line += '\n';
        return;
    }
    // Text values pass through appendJsonString for escaping; numbers and booleans are written
    // bare.
    line += "{\"record\": ";
    line += QByteArray::number(record);
    line += ", \"url\": ";
    appendJsonString(line, merge.strMergedURL);
    line += ", \"preview\": ";
    appendJsonString(line, merge.strMergedPreview);
    line += ", \"clip\": ";
    appendJsonString(line, merge.strClipText);
    line += ", \"url_insert\": ";
    appendBool(line, merge.booURLInsert);
    line += ", \"field\": ";
    line += QByteArray::number(merge.field);
    // merged_data is only written for --each, the one path that prints records with nothing to
    // merge. On the other paths every printed record has it true.
    if (withMergedData) {
        line += ", \"merged_data\": ";
        appendBool(line, merge.booMergedData);
    }
    line += "}\n";
}

void dumpRecords(Writer& out, const RecordStore& store)
{
    // Records are numbered from 1 to recordCount. The loop stops early once a write has failed, so
    // a broken pipe does not run through the whole file.
    for (qint64 r = 1; r <= store.recordCount() && !out.failed(); ++r) {
        QByteArray& line = out.buffer();
        line += "{\"record\": ";
        line += QByteArray::number(r);
        line += ", \"fields\": [";
        // The field count is asked for each record separately, so each array holds exactly that
        // record's fields.
        const qint64 fields = store.fieldsInRecord(r);
        for (qint64 f = 1; f <= fields; ++f) {
            if (f > 1)
                line += ", ";
            appendJsonString(line, store.cellUtf8(r, f));
        }
        line += "]}";
        out.endLine();
    }
}

// Turns a load status into stderr messages and an exit code: Loaded prints nothing and gives 0, a
// missing file or a read error gives 1, and a format error gives 2.
int reportLoadFailure(std::FILE* err, const QString& path, const DataFileLoad& load)
{
    switch (load.status) {
    case DataFileLoad::Loaded:
        return Success;
    case DataFileLoad::Missing:
        printError(err, QStringLiteral("%1: %2").arg(path, errorDescription(53)));
        return UsageOrIo;
    case DataFileLoad::IoError: {
        // The errno from the read is mapped to the program's own error number, which is printed
        // both as a description and as a number.
        const int number = errorNumberForErrno(load.io.errnoValue);
        printError(
            err,
            QStringLiteral("%1: %2 (error %3)").arg(path, errorDescription(number)).arg(number));
        return UsageOrIo;
    }
    case DataFileLoad::FormatError:
        // A format error prints two lines: the general message for the broken rule, then the path
        // with the detail of where it broke.
        printError(err, formatErrorMessage(load.format.rule));
        printError(err, QStringLiteral("%1: %2").arg(path, formatErrorDetail(load.format)));
        return DataFormat;
    }
    return UsageOrIo;
}

// record is the first record to merge, counted from 1. each prints every record from there on, not
// only those with something to merge.
struct SearchRequest {
    QString search;
    qint64 record = 1;
    bool each = false;
    bool json = false;
    qint64 limit = -1; // the most URLs to print; -1 for all
    MergeOptions options;
};

// Merges the records from `first` to `last` and prints them in order: every
// record with `every`, otherwise those with something to merge. Records are
// independent of each other, so each batch is merged as two halves on two
// threads and printed front half first.
void printRecords(Writer& out, const SearchTemplate& search, const RecordSource& table,
                  qint64 first, qint64 last, const SearchRequest& request, bool every)
{
    // A limit needs to know how many lines came before, so this path runs on one thread. A limit
    // of 0 prints nothing.
    if (request.limit >= 0) {
        // A few records: one at a time, stopping at the limit.
        qint64 printed = 0;
        for (qint64 r = first; r <= last && printed < request.limit && !out.failed(); ++r) {
            const MergeResult merge = search.merge(table, r, request.options);
            if (every || merge.booMergedData) {
                appendStep(out.buffer(), request.json, r, merge, every);
                out.flushIfFull();
                ++printed;
            }
        }
        return;
    }
    // Batches of 32,768 records bound the memory to two blocks of output at a time.
    constexpr qint64 kBatch = qint64(1) << 15;
    const auto mergeRange = [&](qint64 from, qint64 to, QByteArray* block) {
        for (qint64 r = from; r <= to; ++r) {
            const MergeResult merge = search.merge(table, r, request.options);
            if (every || merge.booMergedData)
                appendStep(*block, request.json, r, merge, every);
        }
    };
    QByteArray front;
    QByteArray back;
    for (qint64 start = first; start <= last && !out.failed(); start += kBatch) {
        const qint64 end = qMin(last, start + kBatch - 1);
        // For first=1 and last=10: end=10 and middle=5, so the new thread merges records 1 to 5
        // and this thread merges 6 to 10.
        const qint64 middle = start + (end - start) / 2;
        front.clear();
        back.clear();
        {
            // Both threads call search.merge on the same search, table and options at once, so
            // those calls must not change shared state. The jthread joins when the block ends, so
            // both halves are complete before anything is written.
            std::jthread frontHalf(mergeRange, start, middle, &front);
            mergeRange(middle + 1, end, &back);
        }
        // Writing the front block first keeps the output in record order.
        out.write(front);
        out.write(back);
    }
}

int runSearch(Writer& out, const RecordStore& store, const SearchRequest& request)
{
    // table lets the search template and the search walk read the loaded store as a RecordSource.
    StoreRecordSource table(store);
    const SearchTemplate search(request.search, table, IsWysiwygSearch(request.search));

    // --each merges every record from the start record to the last and passes every=true, which
    // also adds merged_data to JSON lines.
    if (request.each) {
        printRecords(out, search, table, request.record, store.recordCount(), request, true);
        return Success;
    }
    if (!search.hasInsert()) {
        // A plain keyword search: one URL, and the cursor never moves.
        const SearchStep step =
            RunSearchWalk(search, table, request.record, false, request.options);
        // Only an OpenUrl outcome prints anything, and a limit of 0 suppresses even that one URL.
        if (step.outcome == SearchStep::OpenUrl && request.limit != 0) {
            appendStep(out.buffer(), request.json, step.record, step.merge, false);
            out.flushIfFull();
        }
        return Success;
    }
    // Search on the first record, then Search Next until the end of the file,
    // opens exactly the records from there on that have something to merge:
    // the walk skips the others and stops after the last record.
    printRecords(out, search, table, request.record, store.recordCount(), request, false);
    return Success;
}

// Runs one command; `out` is flushed and checked by the caller.
int runCommand(FileLayer& files, const QStringList& args, Writer& out, std::FILE* err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Merges the records of a data file into a search string, as Quorvel does.\n"
        "Exit codes: 0 success, 1 bad usage or an I/O error, 2 a data-format error."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("Print the number of records and fields."));
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("Print every record as one JSON object a line."));
    const QCommandLineOption search(QStringLiteral("search"),
                                    QStringLiteral("Print the URLs that Search and Search Next "
                                                   "open, one a line."),
                                    QStringLiteral("TEXT"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("The record to start on (default 1)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption lowerCase(QStringLiteral("lower-case"),
                                       QStringLiteral("Lower-case the merged field values."));
    const QCommandLineOption removeWords(QStringLiteral("remove-words"),
                                         QStringLiteral("Remove the listed words from values."));
    const QCommandLineOption removeWordsList(
        QStringLiteral("remove-words-list"),
        QStringLiteral("The words to remove, comma-separated, phrases in double quotes."),
        QStringLiteral("TEXT"), defaultRemoveWords());
    const QCommandLineOption defaultUrl(QStringLiteral("default-url"),
                                        QStringLiteral("The URL put in front of keywords."),
                                        QStringLiteral("URL"), defaultSearchUrl());
    const QCommandLineOption each(QStringLiteral("each"),
                                  QStringLiteral("Merge every record from N on, skipping none."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON object a line."));
    const QCommandLineOption limit(QStringLiteral("limit"),
                                   QStringLiteral("Print at most N URLs (with --search)."),
                                   QStringLiteral("N"));
    parser.addOptions({help, count, dump, search, record, lowerCase, removeWords, removeWordsList,
                       defaultUrl, each, json, limit});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The data file."));

    // Parsing fails on an unknown option or an option missing its value; parser.errorText() is
    // then printed and the exit code is 1.
    if (!parser.parse(args)) {
        printError(err, parser.errorText());
        return UsageOrIo;
    }
    // Help text goes to the output buffer and is written by the final flush in runMergeTool.
    if (parser.isSet(help)) {
        out.buffer() += parser.helpText().toUtf8();
        return Success;
    }
    // Each set mode adds 1 to the sum, so --count together with --dump gives 2 and is rejected,
    // and no mode at all gives 0.
    const int modes =
        int(parser.isSet(count)) + int(parser.isSet(dump)) + int(parser.isSet(search));
    if (modes != 1) {
        printError(err, QStringLiteral("give exactly one of --count, --dump and --search"));
        return UsageOrIo;
    }
    if (parser.positionalArguments().size() != 1) {
        printError(err, QStringLiteral("give exactly one data file"));
        return UsageOrIo;
    }
    const QString path = parser.positionalArguments().constFirst();
    if (parser.isSet(limit) && !parser.isSet(search)) {
        printError(err, QStringLiteral("--limit goes with --search"));
        return UsageOrIo;
    }

    SearchRequest request;
    // The search-only options (--record, --limit, --each, --json and the merge options) are read
    // only in this block; with --count or --dump they are not checked.
    if (parser.isSet(search)) {
        request.search = parser.value(search);
        if (IsBlankSearch(request.search)) {
            printError(err, QStringLiteral("Please enter keyword(s)."));
            return UsageOrIo;
        }
        bool ok = false;
        // toLongLong sets ok to false for "abc" or an empty value, and "0" fails the check below,
        // so only numbers from 1 upward pass.
        request.record = parser.value(record).toLongLong(&ok);
        if (!ok || request.record < 1) {
            printError(err, QStringLiteral("--record needs a record number from 1"));
            return UsageOrIo;
        }
        if (parser.isSet(limit)) {
            request.limit = parser.value(limit).toLongLong(&ok);
            if (!ok || request.limit < 0) {
                printError(err, QStringLiteral("--limit needs a number of URLs from 0"));
                return UsageOrIo;
            }
        }
        request.each = parser.isSet(each);
        request.json = parser.isSet(json);
        request.options.defaultUrl = parser.value(defaultUrl);
        request.options.lowerCase = parser.isSet(lowerCase);
        request.options.removeWords = parser.isSet(removeWords);
        // Only the word list of the split result is used.
        request.options.removeWordList = splitRemoveWords(parser.value(removeWordsList)).words;
    }

    RecordStore store;
    const DataFileLoad load = loadDataFile(files, path, store);
    // On a format error, --dump still prints the records read before the error. They are flushed
    // before the error message, so when both streams share a terminal the partial dump appears
    // first.
    if (parser.isSet(dump) && load.status == DataFileLoad::FormatError) {
        dumpRecords(out, store);
        out.flush();
    }
    if (load.status != DataFileLoad::Loaded)
        return reportLoadFailure(err, path, load);

    // The output is a single line, for example "3 records, 5 fields".
    if (parser.isSet(count)) {
        out.buffer() += QByteArray::number(store.recordCount()) + " records, " +
                        QByteArray::number(store.fieldCount()) + " fields";
        out.endLine();
        return Success;
    }
    if (parser.isSet(dump)) {
        dumpRecords(out, store);
        return Success;
    }
    // The record count is known only after loading, so this check waits until then: --record 11 on
    // a 10-record file fails here with exit code 1.
    if (request.record > store.recordCount()) {
        printError(err, QStringLiteral("--record %1 is beyond the last record, %2")
                            .arg(request.record)
                            .arg(store.recordCount()));
        return UsageOrIo;
    }
    return runSearch(out, store, request);
}

} // namespace

// The final flush runs whatever runCommand returned, so queued output is still written. If output
// failed, the result becomes 1: a format error, exit 2, also ends with 1 when stdout broke.
int runMergeTool(FileLayer& files, const QStringList& args, std::FILE* outFile, std::FILE* err)
{
    Writer out(outFile);
    const int code = runCommand(files, args, out, err);
    out.flush();
    if (out.failed()) {
        const int number = errorNumberForErrno(out.error());
        printError(err, QStringLiteral("standard output: %1 (error %2)")
                            .arg(errorDescription(number))
                            .arg(number));
        return UsageOrIo;
    }
    return code;
}

} // namespace qv
