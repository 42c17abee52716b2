// URL encoding of merged text and decoding of pasted text at a start
// position, through the entry point the search box uses.
#include "FuzzCheck.h"

#include "merge/ValueTransforms.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool booQuery = input.ConsumeBool();
    const bool booKeepWhole = input.ConsumeBool();
    const int start = input.ConsumeIntegralInRange<int>(-2, 300);
    const QString pasted = QString::fromStdString(input.ConsumeRandomLengthString(256));
    const QString text = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    const QString encoded =
        ConvertURLCodes(QStringLiteral("TO_CODES"), booQuery, text, booKeepWhole, QString(), 0);
    // Encoded text is printable ASCII, unless a query keeps its head as it is.
    if (!booQuery)
        for (const QChar c : encoded)
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() < 0x7F);
    ConvertURLCodes(QStringLiteral("FROM_CODES"), booQuery, text, booKeepWhole, pasted, start);
    ConvertURLCodes(QStringLiteral("FROM_CODES"), booQuery, text, booKeepWhole, QString(), start);
    ConvertURLCodes(QStringLiteral("FROM_CODES"), booQuery, encoded, booKeepWhole, QString(), 0);
    return 0;
}
