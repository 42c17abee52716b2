#pragma once

#include "data/RecordReader.h"

#include <QString>

namespace qv {

// The message shown when a data file breaks the comma-separated rules.
QString formatErrorMessage();

// The message for a data file the reader refused before splitting it: the
// designed one, except for text that looks like UTF-16 without its
// byte-order mark, where the message says so.
QString formatErrorMessage(FormatRule rule);

// A short description of where and why the reader stopped, for scripts.
QString formatErrorDetail(const ScanResult& result);

// The program's error number for a failed file access (errno).
int errorNumberForErrno(int err);

// The description of one of the program's error numbers.
QString errorDescription(int number);

// The line of a file-error box that says what the program was doing.
QString fileErrorActivity(const QString& activity);

} // namespace qv
