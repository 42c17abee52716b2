/*
 * Marshals PortalShortcut to and from its D-Bus structure, registers the entry and list types with
 * QtDBus once, and unpacks portal vardict results into a QVariantMap.
 */
#include "platform/PortalShortcutList.h"

#include <QDBusMetaType>

namespace qv {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void RegisterPortalShortcutTypes()
{
    // A function-local static runs the registration only on the first call.
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<PortalShortcutList>();
        return true;
    }();
    (void)registered;
}

QVariantMap PortalResults(const QVariant& value)
{
    // Still-marshalled values arrive as a QDBusArgument and need qdbus_cast; other values convert
    // directly.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace qv
