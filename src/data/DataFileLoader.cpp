/*
 * Loads a data file into a RecordStore, reporting one status: loaded, missing, read error or
 * format error.
 */
#include "data/DataFileLoader.h"

namespace qv {

DataFileLoad loadDataFile(FileLayer& files, const QString& path, RecordStore& store)
{
    DataFileLoad load;
    // The store is cleared first, so after a failed load it holds nothing, or only what was parsed
    // before a format error.
    store.clear();
    if (path.isEmpty() || !files.fileExists(path)) {
        load.status = DataFileLoad::Missing;
        return load;
    }
    QByteArray bytes;
    load.io = files.readAll(path, bytes);
    if (!load.io.ok()) {
        load.status = DataFileLoad::IoError;
        return load;
    }
    load.format = store.loadFileBytes(std::move(bytes));
    load.status =
        load.format.rule == FormatRule::None ? DataFileLoad::Loaded : DataFileLoad::FormatError;
    return load;
}

} // namespace qv
