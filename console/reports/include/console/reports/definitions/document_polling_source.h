// The polling export's values from the console's data document and data host: the polling
// servers are the document's task-server list (GetPollingServers), each keyed by its name, named
// and placed by the tree node of that id when the tree has one (else by its label, without a
// path); a server's address is its object's target address, else the address the task-server
// record gave. A monitor's latest value comes from its plug-in's outputs when it is collected by
// way 1, else from its newest record on its device's log database server (through the web
// service in single-server mode). Worker thread; the log server is looked up under the
// application's data lock.
#pragma once

#include "console/reports/definitions/polling_value_source.h"

class CDataHost;
class CHqDataDocoment;

class DocumentPollingSource : public PollingValueSource {
public:
    DocumentPollingSource(CHqDataDocoment& document, CDataHost& host)
        : m_document(document), m_host(host) {}

    std::vector<CDMData> PollingEntries() override;
    int TargetAddress(const std::string& key, std::string& address) override;
    bool NodeState(const std::string& id, int& state) override;
    int LatestFieldValue(const std::string& id, const std::string& field, std::string& value,
                         std::string& unit) override;

    // "root:group:name:": each node's name from the root down, each followed by ':'.
    static std::string NodePath(const class TreeData* node);

private:
    CHqDataDocoment& m_document;
    CDataHost& m_host;
};
