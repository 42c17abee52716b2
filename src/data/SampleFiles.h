#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qv {

// One of the files a first start writes into the program folder.
struct SampleFile {
    QString name; // file name within the program folder
    QByteArray bytes;
};

// sample1.csv, sample1.qv, sample2.txt and sample2.qv, in the order they are
// written; the preferences files name their data files in `appPath`.
QList<SampleFile> sampleFiles(const QString& appPath);

// The welcome tip shown after the samples are loaded.
QString welcomeTipText(const QString& appName);

} // namespace qv
