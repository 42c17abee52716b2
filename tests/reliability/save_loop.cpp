// Saves a preferences file through the program's file layer again and again,
// switching between two versions, until it is killed. Prints "saving" once
// the first save has started, and the errno of every failed save.
#include "SaveVersions.h"

#include "platform/FileLayer.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop PATH FIRST_VERSION\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray versions[2] = {savedVersion(0), savedVersion(1)};
    qv::PosixFileLayer files;
    int next = argv[2][0] == '1' ? 1 : 0;
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;;) {
        const qv::FileResult result = files.writeAtomically(path, versions[next]);
        if (!result.ok()) {
            std::fprintf(stdout, "failed %d\n", result.errnoValue);
            std::fflush(stdout);
        }
        next = 1 - next;
    }
}
