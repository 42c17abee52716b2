/*
 * Gives each field the default header text, for example "<Field3>" for field 3.
 */
#include "data/RecordSource.h"

namespace qv {

QString RecordSource::headerText(qint64 field) const
{
    return QStringLiteral("<Field%1>").arg(field);
}

} // namespace qv
