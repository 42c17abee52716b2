// A data file's bytes: decoded and split on one thread and, as large files
// are, in two halves on two threads. Both must give the same table, and every
// value must be UTF-8.
#include "FuzzCheck.h"

#include "data/RecordStore.h"

#include <QByteArrayView>

using namespace qv;

namespace {

bool sameTable(const RecordStore& a, const RecordStore& b)
{
    if (a.recordCount() != b.recordCount() || a.fieldCount() != b.fieldCount())
        return false;
    for (qint64 r = 1; r <= a.recordCount(); ++r) {
        if (a.fieldsInRecord(r) != b.fieldsInRecord(r))
            return false;
        for (qint64 f = 1; f <= a.fieldsInRecord(r); ++f)
            if (a.cellUtf8(r, f) != b.cellUtf8(r, f))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    RecordStore once;
    const ScanResult onceResult = once.loadFileBytes(bytes, RecordStore::kTwoThreadsFrom);
    // Two threads cost far more than a small load: the halves are compared
    // for one input in four, picked by its last byte.
    if (size > 0 && data[size - 1] % 4 == 0) {
        RecordStore halves;
        const ScanResult halvesResult = halves.loadFileBytes(bytes, 1);
        FUZZ_CHECK(onceResult.rule == halvesResult.rule);
        FUZZ_CHECK(onceResult.record == halvesResult.record);
        FUZZ_CHECK(onceResult.line == halvesResult.line);
        FUZZ_CHECK(onceResult.errorPos == halvesResult.errorPos);
        FUZZ_CHECK(sameTable(once, halves));
    }
    for (qint64 r = 1; r <= once.recordCount(); ++r) {
        FUZZ_CHECK(once.fieldsInRecord(r) >= 1);
        FUZZ_CHECK(once.fieldsInRecord(r) <= once.fieldCount());
        for (qint64 f = 1; f <= once.fieldCount() + 1; ++f)
            FUZZ_CHECK(QByteArrayView(once.cellUtf8(r, f)).isValidUtf8());
    }
    FUZZ_CHECK(once.cellUtf8(once.recordCount() + 1, 1).isEmpty());
    return 0;
}
