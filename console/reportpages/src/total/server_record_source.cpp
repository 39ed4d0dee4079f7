#include "console/reportpages/total/server_record_source.h"

#include <list>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/total_report_frame.h"
#include "datalane/datalane.h"

namespace {

class ConsoleRecordSource : public ServerRecordSource {
public:
    ~ConsoleRecordSource() override { Close(); }

    bool OpenForDevice(CCommObj& device) override {
        const std::string server = total_report::LogDatabaseServer(device);
        if (GetDataHost().IsSingleServer()) return true;
        // The handle of the same log database server is reused: the same records, cheaper.
        if (m_handle != kClosed && server == m_server) return true;
        Close();
        m_server = server;
        return OpenDB(m_server, "zqdb", "", "", m_handle, 1) == 1;
    }

    bool ReadNewestRecord(const std::string& id, RecordRows* records) override {
        records->clear();
        CCommObj* monitor = nullptr;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (id.empty() || app == nullptr || app->GetDataDocument().FindCommObj(id, monitor) != 0 ||
            monitor == nullptr)
            return false;
        CDataHost& host = GetDataHost();
        std::list<CReturn*> fields;
        if (!GetPluginReturnList(app->GetPluginLabelCache(),
                                 NodeObjectProperty(*monitor, "zqpluginname").c_str(), fields,
                                 host.GetLocalTreeFile()))
            return false;
        if (host.IsSingleServer()) {
            const vorn::TimeFace now(host.Now());
            GetDataRecordThHqU(id, records, host.GetServerAddress(), host.GetWebPort(), 1, now, now,
                               &fields);
            return true;
        }
        if (m_handle == kClosed) return false;
        void* set = kClosed;
        int result = SelectRecordByRecentCount(m_handle, set, id, 1);
        if (result == 107) {
            CloseRSHandle(set);
            CloseDBHandle(m_handle);
            if (OpenDB(m_server, "zqdb", "", "", m_handle, 1) != 1) return false;
            set = kClosed;
            result = SelectRecordByRecentCount(m_handle, set, id, 1);
        }
        bool read = false;
        void* cursor = kClosed;
        int count = 0;
        if (result == 1 && GetRecordCount(set, count) == 1 && count == 1 &&
            GetCursor(set, cursor) == 1) {
            RecordRow row;
            std::int64_t recordId = 0;
            vorn::TimeFace time;
            if (CursorNext(cursor, row, recordId, time) == 1) {
                RecordRow kept;
                for (const CReturn* field : fields) {
                    const auto found = row.find(field->m_strName.GetString());
                    if (found != row.end()) kept[found->first] = found->second;
                }
                records->push_back(std::move(kept));
                read = true;
            }
            CloseCRHandle(cursor);
        }
        CloseRSHandle(set);
        return read;
    }

private:
    static inline void* const kClosed = reinterpret_cast<void*>(-1);
    void Close() {
        if (m_handle != kClosed) CloseDBHandle(m_handle);
        m_handle = kClosed;
    }
    void* m_handle = kClosed;
    std::string m_server;
};

}  // namespace

std::unique_ptr<ServerRecordSource> MakeConsoleRecordSource() {
    return std::make_unique<ConsoleRecordSource>();
}
