#pragma once

#include "platform/FileLayer.h"

#include <QList>

namespace qv {

// Passes everything to the real file system, except that the next calls
// reaching a chosen step fail with a chosen errno.
class FaultyFileLayer : public FileLayer {
public:
    // The next `times` accesses that reach `op` fail with `err`.
    void failAt(FileOp op, int err, int times = 1);
    void reset() { m_faults.clear(); }
    int callCount() const { return m_calls; }

    bool fileExists(const QString& path) override;
    FileResult readAll(const QString& path, QByteArray& out) override;
    FileResult writeAtomically(const QString& path, const QByteArray& bytes) override;
    FileResult append(const QString& path, const QByteArray& bytes) override;
    FileResult remove(const QString& path) override;

private:
    struct Fault {
        FileOp op;
        int err;
        int times;
    };
    // The first pending fault among the steps a call goes through.
    bool takeFault(std::initializer_list<FileOp> steps, FileResult& result);

    PosixFileLayer m_real;
    QList<Fault> m_faults;
    int m_calls = 0;
};

} // namespace qv
