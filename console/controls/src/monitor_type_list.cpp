#include "console/controls/monitor_type_list.h"

#include "console/controls/control_wnd.h"

CMonitorTypeList::~CMonitorTypeList() { Clear(); }

CMonitorType* CMonitorTypeList::Find(const std::string& name) const {
    for (const auto& type : m_types)
        if (type->m_strName == name) return type.get();
    return nullptr;
}

CMonitorType& CMonitorTypeList::Append(const std::string& name) {
    m_types.push_back(std::make_unique<CMonitorType>(name));
    return *m_types.back();
}

void CMonitorTypeList::Clear() {
    for (auto& type : m_types) {
        for (CControlWnd* field : type->m_inputFields) delete field;
        type->m_inputFields.clear();
    }
    m_types.clear();
}
