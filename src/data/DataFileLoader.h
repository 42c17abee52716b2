#pragma once

#include "data/RecordStore.h"
#include "platform/FileLayer.h"

#include <QString>

namespace qv {

struct DataFileLoad {
    enum Status {
        Loaded,      // every record read
        Missing,     // empty path, or no file at it
        IoError,     // reading failed; see `io`
        FormatError, // see `format`; fields read before the error are in the store
    };
    Status status = Missing;
    FileResult io;
    ScanResult format;
};

// Reads a data file whole and splits it into `store`, replacing what it held.
DataFileLoad loadDataFile(FileLayer& files, const QString& path, RecordStore& store);

} // namespace qv
