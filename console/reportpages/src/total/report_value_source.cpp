// The console's value source of the ESX-family panels and the threshold rule they share.
#include "console/reportpages/total/report_value_source.h"

#include <list>
#include <mutex>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/monitor_threshold.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"

namespace {

class ConsoleValueSource : public ReportValueSource {
public:
    void SetLogServer(const std::string& server) override {
        std::lock_guard<std::mutex> hold(m_lock);
        m_logServer = server;
    }
    bool SingleServer() override { return GetDataHost().IsSingleServer(); }
    void FetchDeviceData(const std::string& deviceId) override {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            app->GetDataDocument().FetchDynamicData(deviceId, FALSE);
    }
    void FetchMonitorData(CCommObj& monitor) override {
        if (!monitor.PartsView().m_values.View().empty()) return;
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            app->GetDataDocument().FetchObjectDynamicData(&monitor);
    }
    std::vector<ReportField> PluginFields(const std::string& plugin) override {
        std::vector<ReportField> fields;
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr || plugin.empty()) return fields;
        std::list<CReturn*> list;
        CPluginLabelCache& cache = app->GetPluginLabelCache();
        if (!GetPluginReturnList(cache, plugin.c_str(), list, GetDataHost().GetLocalTreeFile()))
            return fields;
        for (const CReturn* output : list) {
            if (output == nullptr) continue;
            fields.push_back(
                {output->m_strName.GetString(),
                 CPluginLabelCache::TranslateName(cache, output->m_strLabel.GetString()),
                 output->m_strUnit.GetString()});
        }
        return fields;
    }
    std::string LatestValue(CCommObj& monitor, const std::string& field) override {
        CDataHost& host = GetDataHost();
        if (host.IsSingleServer()) return NewestValue(monitor, field, host);
        std::string server;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            server = m_logServer;
        }
        return NumberedValue(monitor, field, server);
    }
    std::string LoginServerValue(CCommObj& monitor, const std::string& field) override {
        return NumberedValue(monitor, field, GetDataHost().GetServerAddress());
    }
    std::vector<std::string> TakeNotices() override {
        std::lock_guard<std::mutex> hold(m_lock);
        std::vector<std::string> notices;
        notices.swap(m_notices);
        return notices;
    }
    // The loaders call this on their own threads: the document's object is only read, under the
    // document's lock. One that holds no threshold sets yet (the record the monitor stream sent)
    // is read through a private object of its own; its levels are kept by the object's update
    // time, so the same monitor again asks no server.
    void ThresholdSets(CCommObj& monitor, LevelMap* error, LevelMap* warning) override {
        std::string id, stamp;
        {
            CAppDataLock lock;
            std::lock_guard<CompactRecursiveMutex> props(monitor.m_propLock);
            if (CopySets(monitor, error, warning)) return;
            id = monitor.m_strId.str();
            stamp = monitor.m_strUpdateTime.GetString();
        }
        {
            std::lock_guard<std::mutex> hold(m_lock);
            const auto known = m_levels.find(id);
            if (known != m_levels.end() && known->second.stamp == stamp) {
                *error = known->second.error;
                *warning = known->second.warning;
                return;
            }
        }
        CCommObj own(monitor.m_strServer, monitor.m_nWebPort, monitor.m_strClientGuid);
        own.m_strId = id.c_str();
        own.m_nType = monitor.m_nType;
        if (own.LoadProperties() != 1) return;
        CopySets(own, error, warning);
        std::lock_guard<std::mutex> hold(m_lock);
        m_levels[id] = KnownLevels{stamp, *error, *warning};
    }

private:
    // A latest value by the field numbers of the monitor's table on `server`. The document's
    // object is only read (under the document's lock, which its writers hold): when it holds no
    // field numbers they are read into the source's own table, kept by monitor and server, and
    // a failure's box is left for the panel to show on its own thread (TakeNotices).
    std::string NumberedValue(CCommObj& monitor, const std::string& field,
                              const std::string& server) {
        if (field.empty()) return std::string();
        std::string id;
        {
            CAppDataLock lock;
            std::lock_guard<CompactRecursiveMutex> props(monitor.m_propLock);
            const auto& own = monitor.PartsView().m_fieldNumbers.View();
            if (!own.empty()) {
                const auto number = own.find(field);
                return number == own.end() ? std::string()
                                           : monitor.GetLatestFieldText(number->second).GetString();
            }
            id = monitor.m_strId.str();
        }
        const std::string key = server + '\n' + id;
        int number = -1;
        bool known = false;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            const auto numbers = m_fieldNumbers.find(key);
            if (numbers != m_fieldNumbers.end()) {
                known = true;
                const auto found = numbers->second.find(field);
                if (found != numbers->second.end()) number = found->second;
            }
        }
        if (!known) {
            std::map<std::string, int> numbers;
            std::string failure;
            const bool read =
                CCommObj::ReadLatestFieldNumbers(id, server.c_str(), numbers, &failure);
            std::lock_guard<std::mutex> hold(m_lock);
            if (!failure.empty()) m_notices.push_back(failure);
            if (!read) return std::string();
            const auto found = numbers.find(field);
            if (found != numbers.end()) number = found->second;
            m_fieldNumbers[key] = std::move(numbers);
        }
        if (number < 0) return std::string();
        CAppDataLock lock;
        return monitor.GetLatestFieldText(number).GetString();
    }
    // A latest value in single-server mode: by the object's field numbers when it holds some,
    // else from the newest record of its table through the web service, asked by an object of
    // the source's own so that nothing of the document's object changes.
    static std::string NewestValue(CCommObj& monitor, const std::string& field, CDataHost& host) {
        std::string id;
        {
            CAppDataLock lock;
            std::lock_guard<CompactRecursiveMutex> props(monitor.m_propLock);
            const auto& own = monitor.PartsView().m_fieldNumbers.View();
            if (!own.empty()) {
                if (field.empty()) return std::string();
                const auto number = own.find(field);
                return number == own.end() ? std::string()
                                           : monitor.GetLatestFieldText(number->second).GetString();
            }
            id = monitor.m_strId.str();
        }
        CCommObj asker(monitor.m_strServer, monitor.m_nWebPort, monitor.m_strClientGuid);
        asker.m_strId = id.c_str();
        return asker
            .GetLatestValueText(field.c_str(), host.GetServerAddress().c_str(), host.GetWebPort())
            .GetString();
    }

    struct KnownLevels {
        std::string stamp;
        LevelMap error, warning;
    };

    // The conditions of the object's two sets; false when it holds none.
    static bool CopySets(const CCommObj& monitor, LevelMap* error, LevelMap* warning) {
        const CommObjParts& parts = monitor.PartsView();
        const auto& errors = parts.m_errorThreshold.View().m_conditions;
        const auto& warnings = parts.m_warningThreshold.View().m_conditions;
        if (errors.empty() && warnings.empty()) return false;
        for (const CThresholdItem* c : errors)
            if (c != nullptr) (*error)[c->m_strParamName.GetString()] = c->m_strValue.GetString();
        for (const CThresholdItem* c : warnings)
            if (c != nullptr) (*warning)[c->m_strParamName.GetString()] = c->m_strValue.GetString();
        return true;
    }

    std::map<std::string, KnownLevels> m_levels;  // by monitor id
    // Field numbers read for objects that hold none, by log server and monitor id.
    std::map<std::string, std::map<std::string, int>> m_fieldNumbers;
    std::vector<std::string> m_notices;  // boxes not shown yet, in order
    std::mutex m_lock;
    std::string m_logServer;
};

}  // namespace

std::shared_ptr<ReportValueSource> MakeConsoleValueSource() {
    return std::make_shared<ConsoleValueSource>();
}

void ReadThresholdLevels(const TreeData* node, CCommObj& monitor, ReportValueSource& source,
                         LevelMap* error, LevelMap* warning) {
    error->clear();
    warning->clear();
    if (node == nullptr || node->m_nState < TreeData::kStateYellow) return;
    source.ThresholdSets(monitor, error, warning);
}

std::string PluginNameOf(CCommObj& monitor) {
    std::string name;
    if (!monitor.GetPluginName(name)) name.clear();
    return name;
}

void AddToGroup(std::vector<PluginMonitorGroup>& groups, CCommObj& monitor,
                const std::string& plugin, ReportValueSource& source) {
    for (PluginMonitorGroup& group : groups)
        if (group.pluginName == plugin) {
            group.monitors.push_back(&monitor);
            return;
        }
    groups.push_back(PluginMonitorGroup{source.PluginFields(plugin), plugin, {&monitor}});
}
