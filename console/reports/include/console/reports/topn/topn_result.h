// TopNResult: one monitor's place in a TopN ranking: its id, the values computed from its
// records (return-value name to value) and the value it is ranked by. Results are made with new
// and belong to the report page's result vector, which frees them before each computation.
#pragma once

#include <map>
#include <string>

#include "foundation/values/variable_data.h"

struct TopNResult {
    std::string m_strMonitorId;
    std::map<std::string, vorn::VariableData> m_values;
    double m_dValue = 0.0;
};
