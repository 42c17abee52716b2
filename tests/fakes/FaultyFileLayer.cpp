/*
 * Each faultable operation first passes takeFault() the steps it would go through. If a pending
 * fault matches one of them, the operation returns that failure and never reaches the disk.
 * Otherwise the call goes on to the real PosixFileLayer. fileExists() is never faulted or counted.
 */
#include "fakes/FaultyFileLayer.h"

namespace qv {

void FaultyFileLayer::failAt(FileOp op, int err, int times)
{
    m_faults.append(Fault{op, err, times});
}

bool FaultyFileLayer::takeFault(std::initializer_list<FileOp> steps, FileResult& result)
{
    // Counted for every faultable call, whether it fails or passes through.
    ++m_calls;
    // Steps are tried in the order given, so the earliest step wins. With faults queued at Close
    // and then Open, readAll fails at Open. Within one step, the fault queued first is used.
    for (FileOp step : steps) {
        for (qsizetype i = 0; i < m_faults.size(); ++i) {
            Fault& fault = m_faults[i];
            if (fault.op != step)
                continue;
            result = FileResult::failure(step, fault.err);
            // A fault queued with times 0 or less still fires once: 0 becomes -1 and the fault is
            // removed.
            if (--fault.times <= 0)
                m_faults.removeAt(i);
            return true;
        }
    }
    return false;
}

bool FaultyFileLayer::fileExists(const QString& path)
{
    return m_real.fileExists(path);
}

FileResult FaultyFileLayer::readAll(const QString& path, QByteArray& out)
{
    FileResult result;
    if (takeFault({FileOp::Open, FileOp::EndTest, FileOp::Read, FileOp::Close}, result)) {
        // Cleared so the caller never sees old bytes alongside a failure result.
        out.clear();
        return result;
    }
    return m_real.readAll(path, out);
}

FileResult FaultyFileLayer::writeAtomically(const QString& path, const QByteArray& bytes)
{
    FileResult result;
    if (takeFault({FileOp::Open, FileOp::Write, FileOp::Close}, result))
        return result;
    return m_real.writeAtomically(path, bytes);
}

FileResult FaultyFileLayer::append(const QString& path, const QByteArray& bytes)
{
    FileResult result;
    if (takeFault({FileOp::Open, FileOp::Write, FileOp::Close}, result))
        return result;
    return m_real.append(path, bytes);
}

FileResult FaultyFileLayer::remove(const QString& path)
{
    FileResult result;
    if (takeFault({FileOp::Delete}, result))
        return result;
    return m_real.remove(path);
}

} // namespace qv
