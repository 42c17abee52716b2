#pragma once

#include <QStringList>

#include <cstdio>

namespace qv {

class FileLayer;

// The command-line face of the merge engine, reading through `files`. `args`
// includes the program
// name. Returns the exit code: 0 success, 1 bad usage or an I/O error,
// 2 a data-format error.
int runMergeTool(FileLayer& files, const QStringList& args, std::FILE* out, std::FILE* err);

} // namespace qv
