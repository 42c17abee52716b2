#include "platform/FileLayer.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace qv {

namespace {

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// Writes everything or reports the errno of the short write.
int writeFully(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

// A file of many megabytes is read into memory that the kernel would
// otherwise fault in one small page at a time; large pages make that a few
// hundred times fewer faults. Only a hint: without support nothing changes.
void adviseLargeBuffer(char* data, qsizetype size)
{
#if defined(MADV_HUGEPAGE)
    constexpr quintptr kLargePage = quintptr(2) << 20;
    if (size < qsizetype(4 * kLargePage))
        return;
    const quintptr begin = (quintptr(data) + kLargePage - 1) & ~(kLargePage - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(kLargePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// Reads `size` bytes at `offset` whole. False on an error or an early end of
// file, which the caller leaves to its ordinary read loop to report.
bool preadFully(int fd, char* data, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size_t(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Copying a large file out of the page cache, and faulting in the memory it
// goes to, runs at the speed of one core: the second half is read on a
// second thread meanwhile. False when either half came short, with the file
// offset untouched, so that the caller can read the file again as usual.
bool readHalvesAtOnce(int fd, char* data, qsizetype size)
{
    constexpr qsizetype kFrom = qsizetype(8) << 20;
    if (size < kFrom)
        return false;
    const qsizetype half = size / 2;
    bool tailRead = false;
    std::thread worker;
    try {
        worker =
            std::thread([&] { tailRead = preadFully(fd, data + half, size - half, off_t(half)); });
    } catch (const std::system_error&) {
        return false;
    }
    const bool headRead = preadFully(fd, data, half, 0);
    worker.join();
    return headRead && tailRead;
}

} // namespace

bool PosixFileLayer::fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    return ::stat(nativePath(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

FileResult PosixFileLayer::readAll(const QString& path, QByteArray& out)
{
    out.clear();
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileResult::failure(FileOp::Open, errno);

    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return FileResult::failure(FileOp::EndTest, err);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return FileResult::failure(FileOp::Read, EISDIR);
    }

    // Read into a buffer of the file's size, growing it for files whose size
    // is not known in advance (pipes, /proc).
    qsizetype capacity = st.st_size > 0 ? qsizetype(st.st_size) + 1 : 65536;
    out.reserve(capacity); // exactly: resize alone would round a large size up
    out.resize(capacity);
    adviseLargeBuffer(out.data(), capacity);
    qsizetype used = 0;
    // A regular file whose size is known is read in two halves at once; one
    // byte more is asked for below, which finds the file's end or a file that
    // has grown since.
    if (S_ISREG(st.st_mode) && st.st_size > 0 && readHalvesAtOnce(fd, out.data(), st.st_size)) {
        used = qsizetype(st.st_size);
        if (::lseek(fd, off_t(used), SEEK_SET) != off_t(used))
            used = 0;
    }
    for (;;) {
        if (used == capacity) {
            capacity *= 2;
            out.resize(capacity);
        }
        const ssize_t n = ::read(fd, out.data() + used, size_t(capacity - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            out.clear();
            return FileResult::failure(FileOp::Read, err);
        }
        if (n == 0)
            break;
        used += n;
    }
    out.truncate(used);
    if (::close(fd) != 0)
        return FileResult::failure(FileOp::Close, errno);
    return {};
}

FileResult PosixFileLayer::writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(FileOp::Open, errno ? errno : EACCES);
    // Straight to the temporary file's descriptor, so that a short write is
    // seen here: a buffered write reports every byte as written and leaves
    // the shortfall to the commit, which would then replace a good file with
    // a truncated one.
    if (const int err = writeFully(file.handle(), bytes.constData(), bytes.size())) {
        file.cancelWriting();
        return FileResult::failure(FileOp::Write, err);
    }
    errno = 0;
    if (!file.commit())
        return FileResult::failure(FileOp::Close, errno ? errno : EIO);
    return {};
}

FileResult PosixFileLayer::append(const QString& path, const QByteArray& bytes)
{
    const int fd =
        ::open(nativePath(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return FileResult::failure(FileOp::Open, errno);
    if (const int err = writeFully(fd, bytes.constData(), bytes.size())) {
        ::close(fd);
        return FileResult::failure(FileOp::Write, err);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        return FileResult::failure(FileOp::Write, err);
    }
    if (::close(fd) != 0)
        return FileResult::failure(FileOp::Close, errno);
    return {};
}

FileResult PosixFileLayer::remove(const QString& path)
{
    if (::unlink(nativePath(path).constData()) != 0)
        return FileResult::failure(FileOp::Delete, errno);
    return {};
}

} // namespace qv
