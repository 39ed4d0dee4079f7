// The configuration-file requests of the area on a request object (a CCommObj made for a server,
// its web port and the console's client id): the record's fields and the command numbers of
// CCommObj::SendMonitorCommand.
#pragma once

class CCommObj;

constexpr int kAddChildNameCommand = 1;
constexpr int kGetFileDataCommand = 2;
constexpr int kDeleteFileDataCommand = 3;
constexpr int kGetAllFileDataCommand = 4;
constexpr int kDownloadFileCommand = 5;

// Empties the request record's key, second key, server address, auxiliary text, name, content
// and kind; the time stays.
void ClearTaskRecord(CCommObj& request);
