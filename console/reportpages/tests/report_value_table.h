// A ReportValueSource from tables for the ESX-family panels' tests: fields by plug-in, latest
// values by monitor id and field, threshold sets by monitor id. Counts the device fetches and
// can delay each latest value (a slow server) so that a load is still running when a test acts.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/data/comm_obj.h"
#include "console/reportpages/total/report_value_source.h"

namespace report_test {

class ValueTable : public ReportValueSource {
public:
    std::map<std::string, std::vector<ReportField>> fields;
    std::map<std::pair<std::string, std::string>, std::string> values;  // (monitor id, field)
    std::map<std::string, std::pair<LevelMap, LevelMap>> thresholds;    // (error, warning)
    bool singleServer = false;
    std::chrono::milliseconds delay{0};  // per latest value
    // Called on the reading thread before each latest value (a test may hold the read there).
    std::function<void(CCommObj&)> beforeValue;
    // Called with the device id on each device fetch (a test may fill the latest values there,
    // as the document's fetch does).
    std::function<void(const std::string&)> onDeviceFetch;
    std::atomic<int> deviceFetches{0};
    std::atomic<int> thresholdReads{0};
    std::atomic<int> loginValues{0};
    // The boxes a read left for the panel: each latest value read adds `noticeEach` (when set).
    std::string noticeEach;

    void Set(const std::string& id, const std::string& field, const std::string& value) {
        std::lock_guard<std::mutex> hold(lock_);
        values[{id, field}] = value;
    }
    std::string LogServer() {
        std::lock_guard<std::mutex> hold(lock_);
        return logServer_;
    }

    void SetLogServer(const std::string& server) override {
        std::lock_guard<std::mutex> hold(lock_);
        logServer_ = server;
    }
    bool SingleServer() override { return singleServer; }
    void FetchDeviceData(const std::string& id) override {
        ++deviceFetches;
        if (onDeviceFetch) onDeviceFetch(id);
    }
    void FetchMonitorData(CCommObj&) override {}
    std::vector<ReportField> PluginFields(const std::string& plugin) override {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = fields.find(plugin);
        return found == fields.end() ? std::vector<ReportField>{} : found->second;
    }
    std::string LatestValue(CCommObj& monitor, const std::string& field) override {
        if (beforeValue) beforeValue(monitor);
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        std::lock_guard<std::mutex> hold(lock_);
        if (!noticeEach.empty()) notices_.push_back(noticeEach);
        auto found = values.find({monitor.m_strId.GetString(), field});
        return found == values.end() ? std::string() : found->second;
    }
    std::string LoginServerValue(CCommObj& monitor, const std::string& field) override {
        ++loginValues;
        return LatestValue(monitor, field);
    }
    void ThresholdSets(CCommObj& monitor, LevelMap* error, LevelMap* warning) override {
        ++thresholdReads;
        std::lock_guard<std::mutex> hold(lock_);
        auto found = thresholds.find(monitor.m_strId.GetString());
        if (found == thresholds.end()) return;
        *error = found->second.first;
        *warning = found->second.second;
    }

    std::vector<std::string> TakeNotices() override {
        std::lock_guard<std::mutex> hold(lock_);
        std::vector<std::string> taken;
        taken.swap(notices_);
        return taken;
    }

private:
    std::mutex lock_;
    std::string logServer_;
    std::vector<std::string> notices_;
};

}  // namespace report_test
