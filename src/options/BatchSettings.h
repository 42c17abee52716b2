#pragma once

#include <QString>

namespace qv {

// The batch of Search Next presses: how many, and the pause between them.
inline constexpr int kBatchRecordsMin = 1;
inline constexpr int kBatchRecordsMax = 100;
inline constexpr int kBatchRecordsDefault = 5;
inline constexpr double kBatchPauseMax = 60.0;
inline constexpr double kBatchPauseStep = 0.5;
inline constexpr double kBatchPauseDefault = 2.0;

// The stored record count: a whole number in range, otherwise the default.
int parseBatchRecords(const QString& text);
// The stored pause in seconds: a number in range, taken to the nearest half
// second; otherwise the default.
double parseBatchPause(const QString& text);
// The pause as stored ("2", "0.5").
QString batchPauseText(double seconds);
// The pause in milliseconds.
int batchPauseMs(double seconds);

} // namespace qv
