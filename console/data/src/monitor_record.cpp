#include "console/data/monitor_record.h"

#include <strings.h>

#include <algorithm>
#include <mutex>

#include "console/data/comm_obj.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/value_text.h"
#include "datalane/datalane.h"

namespace {

constexpr int kMonitorNode = 1;
const vorn::TimeSegment kDay(1, 0, 0, 0);

vorn::TimeSegment Days(int n) { return vorn::TimeSegment(n, 0, 0, 0); }

double AsDouble(const vorn::VariableData& value) { return value.GetDouble(); }

void ScaleOne(CReturn& definition, const RecordRows& rows) {
    const std::string name = definition.m_strName.GetString();
    vorn::VariableData largest(0);
    for (const RecordRow& row : rows) {
        auto field = row.find(name);
        if (field == row.end()) continue;
        if (AsDouble(field->second) > AsDouble(largest)) largest = field->second;
    }
    double m = AsDouble(largest);
    double factor = 1.0;
    definition.m_bMultiply = 0;
    std::string unit = definition.m_strUnit.GetString();
    const std::string var = definition.m_strVar.GetString();
    const bool bits = strcasecmp(var.c_str(), "2") == 0;
    const bool bytes = strcasecmp(var.c_str(), "3") == 0;
    if (bits || bytes) {
        const double step = bits ? 1000.0 : 1024.0;
        if (m >= 1) {
            while (m / step >= 1) {
                const char* next = unit.empty() ? nullptr : LargerUnit(bits, unit[0]);
                if (next == nullptr) break;
                unit = next;
                factor *= step;
                m /= step;
            }
        } else if (m > 0) {
            definition.m_bMultiply = 1;
            while (m < 1) {
                const char* next = unit.empty() ? nullptr : SmallerUnit(bits, unit[0]);
                if (next == nullptr) break;
                unit = next;
                factor *= step;
                m *= step;
            }
        }
    }
    definition.m_strShowUnit = unit.c_str();
    definition.m_dScale = factor;
}

}  // namespace

void ScaleDefinitions(std::list<CReturn*>& definitions, const RecordRows& rows) {
    for (CReturn* definition : definitions) {
        if (!definition || !definition->m_bNumeric) continue;
        const char* var = definition->m_strVar.GetString();
        if (var[0] == '\0' || strcasecmp(var, "1") == 0) continue;
        ScaleOne(*definition, rows);
    }
}

void PreviousMonthRange(vorn::TimeFace reference, vorn::TimeFace& begin, vorn::TimeFace& end) {
    int year = reference.GetYear();
    int month = reference.GetMonth() - 1;
    if (month < 1) {
        month = 12;
        --year;
    }
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = month == 2 && leap ? 29 : kMonthDays[month - 1];
    const int day = std::min(reference.GetDayOfMonth(), length);
    begin = vorn::TimeFace(year, month, 1, 0, 0, 0);
    end = vorn::TimeFace(year, month, day, reference.GetHour(), reference.GetMinute(),
                         reference.GetSecond());
}

void RemoveRecordRows(CMonitorRecord& record, std::list<std::int64_t> ids) {
    ++record.m_nRowsRevision;
    record.m_rows.remove_if([&](const RecordRow& row) {
        auto id = row.find("zqrid");
        if (id == row.end()) return false;
        vorn::TimeFace value;
        if (!id->second.GetTimeFace(value)) return false;
        return std::find(ids.begin(), ids.end(), value.GetTime()) != ids.end();
    });
}

CMonitorRecord::CMonitorRecord()
    : m_pDefinitions(new std::list<CReturn*>),
      m_pSecondDefinitions(new std::list<CReturn*>),
      m_rangeBegin(vorn::TimeFace::GetNowTime()),
      m_rangeEnd(vorn::TimeFace::GetNowTime()),
      m_secondEnd(vorn::TimeFace::GetNowTime()),
      m_secondBegin(vorn::TimeFace::GetNowTime()) {}

CMonitorRecord::~CMonitorRecord() {
    EmptyDefinitions(*m_pDefinitions);
    EmptyDefinitions(*m_pSecondDefinitions);
    delete m_pDefinitions;
    delete m_pSecondDefinitions;
}

void CMonitorRecord::EmptyDefinitions(std::list<CReturn*>& definitions) {
    for (CReturn* definition : definitions)
        if (m_owned.erase(definition)) delete definition;
    definitions.clear();
}

void CMonitorRecord::AdoptDefinitions(const std::list<CReturn*>& definitions) {
    for (CReturn* definition : definitions) m_owned.insert(definition);
}

bool CMonitorRecord::KeyUnchanged(int mode, int whole, int previous, bool nodeMatters) const {
    if (mode != m_nMode || whole != m_nWhole || previous != m_nPrevious) return false;
    return !nodeMatters || m_pLoadedNode == GetDataHost().GetCurrentNode();
}

void CMonitorRecord::RefreshWith(int mode, int whole, int previous, int force, int logKind,
                                 void* source, bool nodeMatters) {
    if (m_nReload || force)
        m_nReload = 0;
    else if (KeyUnchanged(mode, whole, previous, nodeMatters))
        return;
    m_nWhole = whole;
    m_nPrevious = previous;
    const bool second = whole && previous;
    std::list<CReturn*>* definitions = second ? m_pSecondDefinitions : m_pDefinitions;
    RecordRows* rows = second ? &m_secondRows : &m_rows;
    LoadFieldDefs(definitions);
    LoadRecords(mode, rows, definitions, logKind, source);
    ++m_nRowsRevision;
}

void CMonitorRecord::Refresh(int mode, int whole, int previous, int force, int logKind,
                             void* source) {
    RefreshWith(mode, whole, previous, force, logKind, source, true);
}

int CMonitorRecord::GetCurrentKey(std::intptr_t& node, int& mode) {
    if (!m_pLoadedNode && m_nMode == -1) return 0;
    node = reinterpret_cast<std::intptr_t>(m_pLoadedNode);
    mode = m_nMode;
    return 1;
}

std::string CMonitorRecord::LogDBServer(CCommObj& device) {
    CDataHost& host = GetDataHost();
    std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
    return device
        .GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(), false,
                        host.GetEntityRootKey())
        .GetString();
}

int CMonitorRecord::LoadFieldDefs(std::list<CReturn*>* definitions) {
    CDataHost& host = GetDataHost();
    const DataNode* node = host.GetCurrentNode();
    if (!node || node->m_nKind != kMonitorNode) return 0;
    CCommObj* monitor = host.FindCommObj(node->m_strId);
    // Without a list there is nothing to fill (a list made here would belong to nobody).
    if (!monitor || !definitions) return 0;
    EmptyDefinitions(*definitions);
    CPluginLabelCache& labels = host.GetPluginLabelCache();
    const CString plugin = monitor->GetPluginNameText();
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        GetPluginReturnList(labels, plugin, *definitions, host.GetLocalTreeFile());
    } else {
        CCommObj* device = host.FindCommObj(node->m_strParentId);
        if (!device) return 0;
        const std::string logServer = LogDBServer(*device);
        if (logServer.empty()) return 0;
        if (host.IsSingleServer())
            LoadRecentMonitorDataThHqU(host.GetServerAddress(), node->m_strId, definitions,
                                       host.GetWebPort());
        else
            LoadRecentMonitorData(logServer, node->m_strId, definitions);
        AdoptDefinitions(*definitions);
    }
    for (CReturn* definition : *definitions)
        definition->m_strLabel =
            CPluginLabelCache::TranslateName(labels, definition->m_strLabel.GetString()).c_str();
    return 1;
}

vorn::TimeFace CMonitorRecord::ReferenceTime(const std::string& timeServer) {
    CDataHost& host = GetDataHost();
    const std::string server =
        host.IsSingleServer() || timeServer.empty() ? host.GetServerAddress() : timeServer;
    vorn::TimeFace now;
    if (GetServerTime(server, now) == 1) return now;
    return vorn::TimeFace(host.Now());
}

void CMonitorRecord::ComputeTimeRange(CMonitorRecord& record, int mode, vorn::TimeFace reference) {
    const vorn::TimeFace r = reference;
    const vorn::TimeFace s = r - vorn::TimeSegment(0, r.GetHour(), r.GetMinute(), r.GetSecond());
    const bool whole = record.m_nWhole != 0;
    const bool previous = record.m_nPrevious != 0;
    vorn::TimeFace begin, end;
    switch (mode) {
        case 0:
            begin = s;
            end = whole ? s + kDay - vorn::TimeSegment(0, 0, 0, 1) : r;
            if (previous) {
                begin = begin - kDay;
                end = end - kDay;
            }
            break;
        case 1:
            begin = s - Days(2);
            end = r;
            if (previous) {
                begin = begin - Days(3);
                end = end - Days(3);
            }
            break;
        case 2:
            begin = whole ? s - Days(r.GetDayOfWeek()) : s - Days(7);
            end = r;
            if (whole && previous) {
                begin = begin - Days(7);
                end = end - Days(7);
            }
            break;
        case 3:
            begin = whole ? s - Days(r.GetDayOfMonth() - 1) : s - Days(30);
            end = r;
            if (whole && previous) PreviousMonthRange(r, begin, end);
            break;
        default:
            return;  // custom ranges and unknown modes keep the stored range
    }
    record.m_rangeBegin = begin;
    record.m_rangeEnd = end;
}

void CMonitorRecord::RangeToRead(int mode, vorn::TimeFace& begin, vorn::TimeFace& end) {
    begin = m_rangeBegin;
    end = m_rangeEnd;
    if (mode != 4) return;
    const vorn::TimeSegment first = m_rangeEnd - m_rangeBegin;
    const vorn::TimeSegment second = m_secondEnd - m_secondBegin;
    m_customSpan = first > second ? first : second;
    if (m_nPrevious) {
        begin = m_secondBegin;
        end = m_secondBegin + m_customSpan;
    } else {
        begin = m_rangeBegin;
        end = m_rangeBegin + m_customSpan;
        m_rangeEnd = end;
    }
}

void CMonitorRecord::LoadRecords(int mode, RecordRows* rows, std::list<CReturn*>* definitions, int,
                                 void*) {
    if (!rows) return;
    m_nMode = mode;
    rows->clear();
    CDataHost& host = GetDataHost();
    const DataNode* node = host.GetCurrentNode();
    if (!node || node->m_nKind != kMonitorNode) return;
    m_pLoadedNode = node;
    CCommObj* monitor = host.FindCommObj(node->m_strId);
    CCommObj* device = host.FindCommObj(node->m_strParentId);
    if (!monitor || !device) return;

    std::string logServer;
    if (!host.IsSingleServer()) logServer = LogDBServer(*device);
    ComputeTimeRange(*this, mode, ReferenceTime(logServer));
    vorn::TimeFace begin, end;
    RangeToRead(mode, begin, end);

    const std::string& table = node->m_strId;
    const bool single = host.IsSingleServer();
    const int way = monitor->GetMonitorWayFromTree(host.GetLocalTreeFile());
    if (way == 1) {
        if (single)
            GetDataRecordThHqU(table, rows, host.GetServerAddress(), host.GetWebPort(), 0, begin,
                               end, definitions);
        else
            OpenAndLoadStateDetails(table, rows, host.GetUserId(), logServer, definitions, begin,
                                    end);
    } else {
        if (single)
            LoadMonitorDataByTimeThHqU(host.GetServerAddress(), table, rows, host.GetWebPort(),
                                       begin, end);
        else
            LoadMonitorDataByTime(logServer, table, rows, nullptr, begin, end);
    }
    if (definitions) ScaleDefinitions(*definitions, *rows);
}

void CMonitorRecord::SetTimeRanges(vorn::TimeFace begin1, vorn::TimeFace end1,
                                   vorn::TimeFace begin2, vorn::TimeFace end2) {
    m_rangeBegin = begin1;
    m_rangeEnd = end1;
    m_secondBegin = begin2;
    m_secondEnd = end2;
    m_nReload = 1;
}

void CMonitorRecord::SetTimeSpan(vorn::TimeFace begin, vorn::TimeFace end) {
    m_rangeBegin = begin;
    m_rangeEnd = end;
    m_nReload = 1;
}
