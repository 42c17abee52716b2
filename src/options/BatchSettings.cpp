/*
 * Turns stored batch text into checked values and back: each parser trims the text, reads a
 * number, and returns the default for anything unreadable, infinite or out of range.
 */
#include "options/BatchSettings.h"

#include <cmath>

namespace qv {

int parseBatchRecords(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number) || number != std::floor(number) ||
        number < kBatchRecordsMin || number > kBatchRecordsMax)
        return kBatchRecordsDefault;
    return int(number);
}

double parseBatchPause(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0.0 || number > kBatchPauseMax)
        return kBatchPauseDefault;
    // Snaps to the half-second step: 1.3 gives round(2.6) = 3, so 1.5, and 0.2 gives round(0.4) =
    // 0, so 0.
    return std::round(number / kBatchPauseStep) * kBatchPauseStep;
}

QString batchPauseText(double seconds)
{
    return QString::number(seconds, 'g', 6);
}

int batchPauseMs(double seconds)
{
    return int(std::lround(seconds * 1000.0));
}

} // namespace qv
