// The remove-words option split into words, and the words removed from a
// value, as every merge does.
#include "FuzzCheck.h"

#include "data/WordList.h"
#include "merge/ValueTransforms.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string option = input.ConsumeRandomLengthString(4096);
    const std::string value = input.ConsumeRemainingBytesAsString();
    const WordListSplit split = splitRemoveWords(QString::fromUtf8(option));
    FUZZ_CHECK(!split.words.isEmpty());
    const QString text = QString::fromUtf8(value);
    const QString removed = RemoveWords(text, split.words);
    FUZZ_CHECK(removed.size() <= text.size());
    return 0;
}
