// ServerRecordSource: where the server total report panel reads its monitors' newest records.
// The console's source reads through the web service in single-server mode, otherwise with
// Datalane on "zqdb" of the device's log database server, keeping one database handle open while
// that server stays the same; a select that fails to send or receive (107) reopens the handle
// once and selects again. Only the fields the monitor's plug-in defines are kept.
//
// User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "console/data/record_row.h"

class CCommObj;

class ServerRecordSource {
public:
    virtual ~ServerRecordSource() = default;
    // Readies reading for `device` (the node message): false when its database cannot be
    // opened, and the panel then shows nothing new.
    virtual bool OpenForDevice(CCommObj& device) = 0;
    // The newest record of monitor `id` into `records` (emptied first): false when the monitor,
    // its plug-in's fields or its table cannot be read; true with no record when it has none.
    virtual bool ReadNewestRecord(const std::string& id, RecordRows* records) = 0;
};

std::unique_ptr<ServerRecordSource> MakeConsoleRecordSource();
