#pragma once

#include <QDateTime>

namespace qv {

// The wall clock. The user may set it back or forward at any time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

// The system's local date and time.
class SystemClock : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

} // namespace qv
