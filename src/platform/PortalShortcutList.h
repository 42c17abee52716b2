#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace qv {

// One entry of the portal's shortcut list, D-Bus type (sa{sv}): the
// shortcut's name and its properties ("description", "preferred_trigger").
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// Makes the list known to QtDBus; safe to call more than once.
void RegisterPortalShortcutTypes();

// A portal's vardict results, whichever way QtDBus delivered them.
QVariantMap PortalResults(const QVariant& value);

} // namespace qv

Q_DECLARE_METATYPE(qv::PortalShortcut)
Q_DECLARE_METATYPE(qv::PortalShortcutList)
