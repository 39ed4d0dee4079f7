// The devices that failed task servers left without monitoring, as the web service reports them
// (GETERRORTSDEV), kept per server for the monitor tree's views, and the label and address of a
// task server for the status bar's notice text.
//
// The sets are filled and read on the user-interface thread only; they have no lock. They are
// never emptied here.
#pragma once

#include <map>
#include <set>
#include <string>

class CHqUObject;
struct TSInfo;

// Results of FetchErrorTaskServerDevices besides a failed send's own result.
constexpr int kErrorDevicesFetched = 1;
constexpr int kErrorDevicesUnreadable = 5001;

// Task-server name to its device names, process-wide.
std::map<std::string, std::set<std::string>>& GetErrorDeviceSets();

// Asks the web service (the console's server and web port) for the failed task servers' devices
// of `taskServer`, sending once more when the first send fails, and adds every device to its
// server's set. 1 when done; 0 without a command handle; the send's result when both sends fail;
// 5001 as soon as a count or a name of the reply cannot be read (what was added stays).
int FetchErrorTaskServerDevices(const std::string& taskServer);
// The reply's reading, on its own: `payload` of `length` bytes into the sets.
int ReadErrorTaskServerDevices(const unsigned char* payload, int length,
                               std::map<std::string, std::set<std::string>>& sets);

// True when any server's set holds the name (servers in name order).
bool IsNameInServerSets(const std::string& name);

// Refreshes the central-control cache of `hqu`, finds `taskServer` in its name table and the key
// found there in its server table; when both are found appends "(Label:<label>,IP:<address>)"
// to `text` and returns the record, else null (`text` unchanged). When `hqu` is a document's
// central-control object, the caller holds the document's LockTaskServerCache(): worker threads
// read the same tables.
TSInfo* DescribeTaskServer(CHqUObject* hqu, const std::string& taskServer, std::string& text);
