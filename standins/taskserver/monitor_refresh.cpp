#include "monitor_refresh.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "datalane/datalane.h"
#include "outside_zip/zip_archive.h"

namespace standins {

namespace {

constexpr char kClientQueuePrefix[] = "QVXClient1_";
constexpr std::size_t kStateBlockSize = 1048;
constexpr std::size_t kMaxStateId = 1024;
constexpr char kConfigMonitorSuffix[] = ".SubMonitor.NetDevConfMgr";
constexpr char kConfigEntryName[] = "running-config.txt";

// Value types of the data server's fields.
constexpr unsigned char kTextField = 1;
constexpr unsigned char kIntField = 3;
constexpr unsigned char kBinaryField = 8;
constexpr unsigned char kTimeField = 9;
constexpr unsigned kLogTableFlags = 2;
constexpr int kLogTableKeepAll = 0;

struct RefreshDb {
    ~RefreshDb() {
        CloseCRHandle(cursor);
        CloseRSHandle(records);
        CloseDBHandle(db);
    }
    void* db = reinterpret_cast<void*>(-1);
    void* records = reinterpret_cast<void*>(-1);
    void* cursor = reinterpret_cast<void*>(-1);
};

struct SeriesRecord {
    std::int64_t time = 0;
    std::map<std::string, vorn::VariableData> values;
};

void PutLittle(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

bool IsKnownObject(const std::string& host, const std::string& id) {
    if (id.empty()) return false;
    void* key = reinterpret_cast<void*>(-1);
    const bool found = OpenKey(host, "ZQSE", id, key, 0x28) == 1;
    CloseCTHandle(key);
    return found;
}

bool AppendSeriesRecord(const std::string& host, const std::string& id, unsigned turn, int& state,
                        std::string* content) {
    RefreshDb db;
    if (OpenDB(host, "zqdb", "", "", db.db, 1) != 1) return false;
    if (SelectAllRecord(db.db, db.records, id) != 1) return false;
    std::list<std::pair<std::string, unsigned char>> fields;
    if (GetFields(db.records, fields) != 1 || fields.empty()) return false;
    if (GetCursor(db.records, db.cursor) != 1) return false;
    std::vector<SeriesRecord> series;
    SeriesRecord row;
    std::int64_t recordId = 0;
    vorn::TimeFace time;
    while (CursorNext(db.cursor, row.values, recordId, time) == 1) {
        row.time = time.GetTime();
        series.push_back(std::move(row));
        row = SeriesRecord();
    }
    if (series.empty()) return false;
    std::stable_sort(series.begin(), series.end(),
                     [](const SeriesRecord& a, const SeriesRecord& b) { return a.time < b.time; });
    const SeriesRecord& next = series[turn % series.size()];
    std::list<vorn::VariableData> values;
    for (const auto& [name, tag] : fields) {
        auto value = next.values.find(name);
        values.push_back(value == next.values.end() ? vorn::VariableData() : value->second);
    }
    if (AppendRecord(db.db, id, values) != 1) return false;
    auto stored = next.values.find("State");
    state = stored == next.values.end() ? 0 : stored->second.GetInt();
    if (content != nullptr) {
        auto text = next.values.find("Content");
        const bool isText = text != next.values.end() &&
                            text->second.GetType() == vorn::VariableData::kString &&
                            text->second.GetString() != nullptr;
        *content = isText ? text->second.GetString() : "";
    }
    return true;
}

bool IsConfigBackupMonitor(const std::string& id) {
    const std::size_t tail = sizeof(kConfigMonitorSuffix) - 1;
    return id.size() > tail && id.compare(id.size() - tail, tail, kConfigMonitorSuffix) == 0;
}

std::string ConfigBackupArchive(const std::string& config) {
    try {
        CZipMemFile archiveBytes;
        CZipArchive archive;
        archive.Open(archiveBytes, CZipArchive::zipCreate);
        CZipMemFile entry(config.data(), config.size());
        const bool added = archive.AddNewFile(entry, kConfigEntryName);
        if (!archive.Close() || !added) return {};
        return std::string(reinterpret_cast<const char*>(archiveBytes.GetData()),
                           archiveBytes.GetLength());
    } catch (const CZipException&) {
        return {};
    }
}

bool AppendConfigBackupRow(const std::string& host, const std::string& id, int state,
                           const std::string& config) {
    RefreshDb db;
    if (OpenDB(host, "zqdb", "", "", db.db, 1) != 1) return false;
    if (SelectRecordByRecentCount(db.db, db.records, kConfigLogTable, 1) != 1) {
        std::list<std::pair<std::string, unsigned char>> made{{"CurState", kIntField},
                                                              {"MonitorId", kTextField},
                                                              {"CreateTime", kTimeField},
                                                              {"Config", kBinaryField}};
        CreateTable(db.db, kConfigLogTable, made, kLogTableFlags, kLogTableKeepAll);
        CloseRSHandle(db.records);
        db.records = reinterpret_cast<void*>(-1);
        if (SelectRecordByRecentCount(db.db, db.records, kConfigLogTable, 1) != 1) return false;
    }
    std::list<std::pair<std::string, unsigned char>> fields;
    if (GetFields(db.records, fields) != 1 || fields.empty()) return false;
    const vorn::TimeFace now = vorn::TimeFace::GetNowTime();
    const std::string archive = ConfigBackupArchive(config);
    std::list<vorn::VariableData> values;
    for (const auto& [name, type] : fields) {
        vorn::VariableData value;
        if ((name == "CurState" || name == "State") && type == kIntField) {
            value.SetInt(state);
        } else if (name == "MonitorId" && type == kTextField) {
            value.SetString(id.c_str());
        } else if (name == "CreateTime" && type == kTimeField) {
            value.SetTimeFace(now);
        } else if (name == "CreateTime" && type == kTextField) {
            value.SetString(now.Format().c_str());
        } else if (name == "Config" && type == kBinaryField && !archive.empty()) {
            value.SetBinary(archive.data(), static_cast<int>(archive.size()), true);
        }
        values.push_back(std::move(value));
    }
    return AppendRecord(db.db, kConfigLogTable, values) == 1;
}

std::string StateChangeBlock(const std::string& id, int state) {
    std::string block(kStateBlockSize, '\0');
    block.replace(0, std::min(id.size(), kMaxStateId), id, 0, kMaxStateId);
    PutLittle(block, 1028, static_cast<std::uint32_t>(state), 4);
    PutLittle(block, 1032, ~std::uint64_t{0}, 8);
    PutLittle(block, 1040, 0xffffffffu, 4);
    return block;
}

int PushStateChange(const std::string& host, const std::string& id, int state) {
    std::list<std::string> names;
    if (GetMQAllNames(host, names) != 1) return 0;
    const std::string block = StateChangeBlock(id, state);
    vorn::VariableData message;
    message.SetBinary(block.data(), static_cast<int>(block.size()), true);
    int reached = 0;
    for (const std::string& name : names) {
        if (name.rfind(kClientQueuePrefix, 0) != 0) continue;
        void* queue = reinterpret_cast<void*>(-1);
        if (OpenMQ(host, name, "", queue, 1, 4) == 1 &&
            PushMQMessage(queue, message, "1201", 1) == 1)
            ++reached;
        CloseZQHandle(queue);
    }
    return reached;
}

}  // namespace standins
