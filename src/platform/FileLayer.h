#pragma once

#include <QByteArray>
#include <QString>

namespace qv {

// The step of a file access that failed, so that a retry can name it.
enum class FileOp { Open, EndTest, Read, Write, Delete, Close };

struct FileResult {
    int errnoValue = 0; // 0 on success
    FileOp op = FileOp::Open;
    bool ok() const { return errnoValue == 0; }
    static FileResult failure(FileOp op, int err) { return FileResult{err, op}; }
};

// Every file the program reads or writes goes through this layer, so that
// tests can make any step fail with a chosen errno.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // True when a regular file (or a link to one) exists at the path.
    virtual bool fileExists(const QString& path) = 0;
    virtual FileResult readAll(const QString& path, QByteArray& out) = 0;
    // Replaces the file atomically: a failure leaves the old file whole.
    virtual FileResult writeAtomically(const QString& path, const QByteArray& bytes) = 0;
    // Appends and flushes, creating the file when missing.
    virtual FileResult append(const QString& path, const QByteArray& bytes) = 0;
    virtual FileResult remove(const QString& path) = 0;
};

// The real file system, through POSIX calls so that errno is exact.
class PosixFileLayer : public FileLayer {
public:
    bool fileExists(const QString& path) override;
    FileResult readAll(const QString& path, QByteArray& out) override;
    FileResult writeAtomically(const QString& path, const QByteArray& bytes) override;
    FileResult append(const QString& path, const QByteArray& bytes) override;
    FileResult remove(const QString& path) override;
};

} // namespace qv
