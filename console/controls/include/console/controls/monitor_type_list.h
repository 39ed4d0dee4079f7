// The monitor types of one monitor workbook, in the order they were met; the list owns its
// records and the form fields their loaders gave them (the monitors stay the document's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/common/monitor_type.h"

class CMonitorTypeList {
public:
    CMonitorTypeList() = default;
    ~CMonitorTypeList();
    CMonitorTypeList(const CMonitorTypeList&) = delete;
    CMonitorTypeList& operator=(const CMonitorTypeList&) = delete;

    // The first record of that plug-in name (compared case-sensitively), or null.
    CMonitorType* Find(const std::string& name) const;
    CMonitorType& Append(const std::string& name);
    void Clear();

    std::vector<std::unique_ptr<CMonitorType>>& Types() { return m_types; }
    const std::vector<std::unique_ptr<CMonitorType>>& Types() const { return m_types; }

private:
    std::vector<std::unique_ptr<CMonitorType>> m_types;
};
