/*
 * Builds error-log records as fixed sets of text lines and appends them through the file layer.
 * The date line, the log path and the record builder are separate so that callers can compose or
 * test them one at a time.
 */
#include "errors/ErrorLog.h"

#include <QLocale>
#include <QStringList>

namespace qv {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A line break inside a value (a file name may hold one) would split the
// record's fixed ten lines.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

QString ErrorLogDateLine(const QDateTime& when)
{
    // The C locale fixes the weekday abbreviation and the digits regardless of the user's locale
    // settings.
    return QStringLiteral("-- ") +
           QLocale::c().toString(when, QStringLiteral("ddd MM/dd/yyyy HH:mm:ss")) +
           QStringLiteral(" --");
}

QByteArray ErrorLogRecord(const QDateTime& when, const QString& code, const QString& problem,
                          const QString& locals, const QString& appPath, const ErrorLogState& state)
{
    // The leading empty string puts a blank line before the date line, which separates each
    // appended record from the previous one.
    const QStringList lines = {
        QString(),
        ErrorLogDateLine(when),
        QStringLiteral("Error Code:  ") + code,
        QStringLiteral("Problem:  ") + problem,
        QStringLiteral("Locals:  ") + locals,
        QStringLiteral("0000001 = ") + boolText(state.activated),
        QStringLiteral("0000002 = ") + appPath,
        QStringLiteral("0000003 = ") + appPath,
        QStringLiteral("0000004 = ") + boolText(state.menuVisible),
        QStringLiteral("0000005 = ") + QString::number(state.lastAnswer),
    };
    QByteArray record;
    // Every line is flattened before it is encoded, so a CR or LF inside a value cannot add an
    // extra line to the record.
    for (const QString& line : lines)
        record += oneLine(line).toUtf8() + "\r\n";
    return record;
}

FileResult WriteErrorLog(FileLayer& files, const QString& logPath, const QByteArray& record)
{
    return files.append(logPath, record);
}

QString ErrorLogPath(const QString& appPath)
{
    // The two strings are joined directly, so appPath must already end in "/".
    return appPath + QStringLiteral("Error.log");
}

} // namespace qv
