#pragma once

#include "platform/Clock.h"

// A clock that shows what the test sets, and moves only when told.
class FakeClock : public qv::Clock {
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 9)))
        : current(start)
    {
    }

    QDateTime now() override { return current; }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }

    QDateTime current;
};
