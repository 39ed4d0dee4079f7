// The output definitions a monitor offers the report dialogs: for a monitor collected by way 1
// its plug-in's definitions (lent by the plug-in data cache), otherwise those its most recent
// records give (made for the caller) from its device's log database server, or through the
// web service in single-server mode. Nothing for a monitor the document lacks, or whose tree
// node or device is missing. A device without a log database server of its own keeps its records
// on the data server. User-interface thread (the log server is read under the application's data
// lock).
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"

class CReturn;

void ReadMonitorReturns(const std::string& monitorId, std::list<CReturn*>& lent,
                        std::vector<std::unique_ptr<CReturn>>& made);

// The definitions of a monitor's latest records (newest first): one "Data<n>" per item of the
// data line of the newest record whose "data" is not empty; nothing when none has one.
void ReturnsOfLatestRecords(const RecordRows& newestFirst,
                            std::vector<std::unique_ptr<CReturn>>& made);

// A definition's text in the dialogs' lists: `label` followed by "(unit)" when there is a unit.
std::string ReturnItemText(const std::string& label, const std::string& unit);
