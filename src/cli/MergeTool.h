#pragma once

#include <QStringList>

#include <cstdio>

namespace qv {

// The command-line face of the merge engine. `args` includes the program
// name. Returns the exit code: 0 success, 1 bad usage or an I/O error,
// 2 a data-format error.
int runMergeTool(const QStringList& args, std::FILE* out, std::FILE* err);

} // namespace qv
