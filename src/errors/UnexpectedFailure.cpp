/*
 * Turns an exception that escaped event delivery into an error number and a log detail.
 * DeliverGuarded wraps a delivery call so that such an exception reaches a reporting callback
 * instead of propagating.
 */
#include "errors/UnexpectedFailure.h"

#include <new>

namespace qv {

UnexpectedFailure DescribeUnexpectedFailure(std::exception_ptr failure)
{
    UnexpectedFailure result;
    try {
        // A null exception_ptr rethrows nothing, so the result keeps number 51 and an empty
        // detail.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        result.number = 7;
        result.detail = QStringLiteral("std::bad_alloc");
    } catch (const std::exception& e) {
        result.detail = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.detail = QStringLiteral("unknown exception");
    }
    return result;
}

bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const UnexpectedFailure&)>& onFailure)
{
    try {
        return deliver();
    } catch (...) {
        // current_exception is valid here because this runs inside the catch block; after
        // onFailure, the false return stands in for the delivery's result.
        onFailure(DescribeUnexpectedFailure(std::current_exception()));
        return false;
    }
}

} // namespace qv
