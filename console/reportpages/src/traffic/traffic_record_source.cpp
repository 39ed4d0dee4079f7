/*
 * Supplies traffic records from the console's own data, either through the web service in
 * single-server mode or through a log database handle. The database path runs in order:
 * FindLogServer names the server, DatabaseHandle opens or reuses its handle, and ReadOnHandle
 * reads through that handle. Handles and plug-in definitions are kept in the source object, so
 * monitors read through the same source share them.
 */
#include "console/reportpages/traffic/traffic_record_source.h"

#include <list>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/db_handle_cache.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/reportpages/total/total_report_frame.h"

namespace {

class ConsoleTrafficRecordSource : public TrafficRecordSource {
public:
    // The log server belongs to the device, so the search goes from the monitor's node to its
    // parent and then to the parent's object. server is written only on success.
    bool FindLogServer(const std::string& monitorId, std::string& server) override {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return false;
        CHqDataDocoment& document = app->GetDataDocument();
        TreeData* node = nullptr;
        if (document.FindTreeData(monitorId, node) != 0 || node == nullptr ||
            node->m_pParent == nullptr)
            return false;
        CCommObj* device = nullptr;
        if (document.FindCommObj(node->m_pParent->GetId().GetString(), device) != 0 ||
            device == nullptr)
            return false;
        server = total_report::LogDatabaseServer(*device);
        return true;
    }

    bool ReadsOverHttp() override { return GetDataHost().IsSingleServer(); }

    // Takes no log server, because the request goes to the address and web port of the data host.
    void ReadOverHttp(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                      RecordRows& rows) override {
        CDataHost& host = GetDataHost();
        GetDataRecordThHqU(table, &rows, host.GetServerAddress(), host.GetWebPort(), 0, begin, end,
                           nullptr);
    }

    // Returns the cache's cell and not a copy of the handle, so the pointer is usable only while
    // this source exists. Null means that there is no usable handle.
    void** DatabaseHandle(const std::string& server) override {
        void** cell = nullptr;
        CCriticalSection* lock = nullptr;
        // Find returns 0 for a missing entry, the opposite of the document's searches, where 0 is
        // success. After Open the search is repeated to get the cell.
        if (m_cache.Find(server, cell, lock) == 0) {
            m_cache.Open(server);
            if (m_cache.Find(server, cell, lock) == 0) return nullptr;
        }
        // A cell can exist while its handle is still -1, the mark for a handle that is not open.
        if (cell == nullptr || *cell == reinterpret_cast<void*>(-1)) return nullptr;
        return cell;
    }

    void ReadOnHandle(const std::string& table, const std::string& server, void*& handle,
                      vorn::TimeFace begin, vorn::TimeFace end, RecordRows& rows) override {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CDataHost& host = GetDataHost();
        // The definitions are read on first use and then kept. A failed read leaves the flag
        // false, so the next call tries again, and this call passes null in place of the list.
        if (!m_definitionsRead && app != nullptr) {
            m_definitionsRead = GetPluginReturnList(app->GetPluginLabelCache(), "networkinterface",
                                                    m_definitions, host.GetLocalTreeFile());
        }
        LoadStateDetails(table, &rows, host.GetUserId(), server, handle,
                         m_definitionsRead ? &m_definitions : nullptr, begin, end);
    }

private:
    CDBHandleCache m_cache;
    std::list<CReturn*> m_definitions;  // shared with the plug-in's record: not ours to free
    bool m_definitionsRead = false;
};

}  // namespace

std::unique_ptr<TrafficRecordSource> MakeConsoleTrafficRecordSource() {
    return std::make_unique<ConsoleTrafficRecordSource>();
}
