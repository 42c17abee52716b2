#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text format of a data file's preferences file (".qv"): four sections,
// each a header line followed by value lines up to an empty line.
namespace qv {

inline constexpr char kPrefsExt[] = ".qv";

// What a preferences file holds, as written.
struct PreferencesData {
    QString dataFilePath;
    QString searchString;
    qint64 currentRecord = 1;
    QList<qint64> columnWidths; // twips, column 0 (record numbers) first
};

// The file's bytes: UTF-8, every line ending in CR LF.
QByteArray formatPreferences(const PreferencesData& data);

// The preferences file of a data file: the program folder (ending in "/"),
// the data file's name without folder and extension, and ".qv".
QString preferencesPathFor(const QString& appPath, const QString& dataFilePath);

// The value lines of each section as read, in file order. Headers are
// trimmed and compared without regard to case; each section is found in a
// pass of its own, so their order in the file does not matter.
struct PreferencesSections {
    QStringList dataFile;      // trimmed
    QStringList searchString;  // untrimmed
    QStringList currentRecord; // untrimmed
    QStringList fieldWidths;   // trimmed
};

// Reads the file's bytes (UTF-8, or Windows-1252 when not valid UTF-8; any
// line end).
PreferencesSections parsePreferences(const QByteArray& bytes);

// The number a line starts with (leading spaces skipped, 0 when there is
// none), rounded to an integer with halves to the even neighbour. `ok` is
// false when the number is too large to be a record or a width.
qint64 leadingNumber(const QString& line, bool* ok = nullptr);

} // namespace qv
