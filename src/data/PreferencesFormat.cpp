/*
 * Writes and reads the per-data-file preferences text. formatPreferences writes four headed
 * sections, each ended by an empty line. parsePreferences decodes the bytes like a data file,
 * splits them into lines, and makes one sectionValues pass for each header, which collects the
 * lines up to the first empty one. leadingNumber turns a value line into an integer for the record
 * or width sections.
 */
#include "data/PreferencesFormat.h"

#include "data/DataText.h"
#include "data/SplitPath.h"
#include "util/TextHelpers.h"

#include <cmath>

namespace qv {

namespace {

// CR LF, a lone CR and a lone LF each end a line. "a\r\nb\n" gives ["a","b"] and "a\r\r" gives
// ["a",""], and a final line end adds no empty line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool isHeader(const QString& line, const QString& header)
{
    return TrimSpaces(line).compare(header, Qt::CaseInsensitive) == 0;
}

// One pass over the file for one section: the lines after its header up to
// the first empty line; a repeated header line is skipped.
QStringList sectionValues(const QStringList& lines, const QString& header, bool trimmed)
{
    QStringList values;
    bool inside = false;
    for (const QString& raw : lines) {
        if (isHeader(raw, header)) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        // Untrimmed sections keep a line of spaces as a value, while trimmed ones treat it as the
        // end. Another section's header met before an empty line is read as a value.
        const QString line = trimmed ? TrimSpaces(raw) : raw;
        if (line.isEmpty())
            break;
        values.append(line);
    }
    return values;
}

} // namespace

QByteArray formatPreferences(const PreferencesData& data)
{
    QString text;
    auto line = [&](const QString& s) {
        text += s;
        text += QStringLiteral("\r\n");
    };
    line(QStringLiteral("[Data File]"));
    // An empty path or search string writes an empty line right after the header, so that section
    // reads back with no values.
    line(data.dataFilePath);
    line(QString());
    line(QStringLiteral("[Search String]"));
    line(data.searchString);
    line(QString());
    line(QStringLiteral("[Current Record]"));
    line(QString::number(data.currentRecord));
    line(QString());
    line(QStringLiteral("[Field Widths]"));
    for (qint64 width : data.columnWidths)
        line(QString::number(width));
    line(QString());
    return text.toUtf8();
}

QString preferencesPathFor(const QString& appPath, const QString& dataFilePath)
{
    return appPath + SplitPath(dataFilePath, QStringLiteral("FILE"), true) +
           QLatin1String(kPrefsExt);
}

PreferencesSections parsePreferences(const QByteArray& bytes)
{
    // A copy is made because decodeFileText rewrites its argument in place.
    QByteArray text = bytes;
    decodeFileText(text);
    const QStringList lines = splitLines(QString::fromUtf8(text));

    PreferencesSections sections;
    sections.dataFile = sectionValues(lines, QStringLiteral("[DATA FILE]"), true);
    sections.searchString = sectionValues(lines, QStringLiteral("[SEARCH STRING]"), false);
    sections.currentRecord = sectionValues(lines, QStringLiteral("[CURRENT RECORD]"), false);
    sections.fieldWidths = sectionValues(lines, QStringLiteral("[FIELD WIDTHS]"), true);
    return sections;
}

qint64 leadingNumber(const QString& line, bool* ok)
{
    if (ok)
        *ok = true;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    const QStringView rest = QStringView(line).mid(i);
    const qsizetype length = LeadingNumberLength(rest);
    if (length == 0)
        return 0;
    const double value = rest.left(length).toDouble();
    // Values above 9e15 in size, infinities and NaN are rejected before the cast, so the value is
    // exact as a double and fits in qint64. "1e16" gives 0 with ok false, while a line with no
    // number gives 0 with ok true.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) {
        if (ok)
            *ok = false;
        return 0;
    }
    return qint64(std::nearbyint(value));
}

} // namespace qv
