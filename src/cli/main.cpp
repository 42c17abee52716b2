/*
 * Runs the merge tool on the process arguments with POSIX file access, standard output and
 * standard error.
 */
#include "cli/MergeTool.h"
#include "platform/FileLayer.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-merge"));
    qv::PosixFileLayer files;
    return qv::runMergeTool(files, QCoreApplication::arguments(), stdout, stderr);
}
