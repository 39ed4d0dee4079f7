/*
 * Builds a monitor type, moving the given name into it.
 */
#include "console/common/monitor_type.h"

#include <utility>

CMonitorType::CMonitorType(std::string name) : m_strName(std::move(name)) {}
