#include "cli/MergeTool.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-merge"));
    return qv::runMergeTool(QCoreApplication::arguments(), stdout, stderr);
}
