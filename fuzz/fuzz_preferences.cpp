// A data file's preferences file as read at every load, the numbers in its
// lines too.
#include "FuzzCheck.h"

#include "data/PreferencesFormat.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PreferencesSections sections = parsePreferences(bytes);
    for (const QStringList* lines : {&sections.dataFile, &sections.searchString,
                                     &sections.currentRecord, &sections.fieldWidths}) {
        for (const QString& line : *lines) {
            FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
            bool ok = true;
            const qint64 number = leadingNumber(line, &ok);
            if (!ok)
                FUZZ_CHECK(number == 0);
        }
    }
    return 0;
}
