#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace qv {

// An exception that escaped an event handler: std::bad_alloc is number 7
// ("Out of memory"), anything else number 51 ("Internal error").
struct UnexpectedFailure {
    int number = 51;
    QString detail; // what() of a standard exception, for the log
};

UnexpectedFailure DescribeUnexpectedFailure(std::exception_ptr failure);

// Runs `deliver` (an event's delivery) and hands any exception that escapes
// it to `onFailure`; returns what `deliver` returned, or false after a
// failure. For QApplication::notify overrides:
//     return DeliverGuarded([&] { return QApplication::notify(r, e); }, report);
bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const UnexpectedFailure&)>& onFailure);

} // namespace qv
