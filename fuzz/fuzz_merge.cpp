// A search string merged with a record of a small fuzzed table, under
// fuzzed options, as Search and Search Next do.
#include "FuzzCheck.h"

#include "data/RecordStore.h"
#include "data/StoreRecordSource.h"
#include "data/WordList.h"
#include "merge/SearchMerge.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    MergeOptions options;
    options.lowerCase = input.ConsumeBool();
    options.removeWords = input.ConsumeBool();
    const bool wysiwyg = input.ConsumeBool();
    options.defaultUrl = QString::fromStdString(input.ConsumeRandomLengthString(256));
    options.removeWordList =
        splitRemoveWords(QString::fromStdString(input.ConsumeRandomLengthString(256))).words;
    const QString search = QString::fromStdString(input.ConsumeRandomLengthString(1024));
    const int recordPick = input.ConsumeIntegralInRange(0, 8);
    const std::string tableBytes = input.ConsumeRemainingBytesAsString();

    RecordStore store;
    store.loadFileBytes(QByteArray(tableBytes.data(), qsizetype(tableBytes.size())));
    StoreRecordSource table(store);
    // Record 0 or one past the end stand for a table without that record.
    table.setCurrentRecord(recordPick);

    const MergeResult result = MergeSearchString(search, table, options, wysiwyg);
    FUZZ_CHECK(result.field >= 0 && result.field <= store.fieldCount() + 1);
    const SearchTemplate compiled(search, table, wysiwyg);
    const MergeResult again = compiled.merge(table, recordPick, options);
    FUZZ_CHECK(again.strMergedURL == result.strMergedURL);
    FUZZ_CHECK(again.strMergedPreview == result.strMergedPreview);
    return 0;
}
