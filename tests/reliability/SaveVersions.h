#pragma once

#include "data/PreferencesFormat.h"

// The two versions of a preferences file that the kill test saves in turn:
// large enough that a save takes several writes, and told apart at a glance.
inline QByteArray savedVersion(int version)
{
    qv::PreferencesData data;
    data.dataFilePath = QStringLiteral("/data/version-%1.csv").arg(version);
    data.searchString = QString(40000 + version * 7000, QChar(version == 0 ? u'a' : u'b')) +
                        QStringLiteral("<Field1>");
    data.currentRecord = 100 + version;
    for (int i = 0; i < 500; ++i)
        data.columnWidths << 900 + i + version;
    return qv::formatPreferences(data);
}
