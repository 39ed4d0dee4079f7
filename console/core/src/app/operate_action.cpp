#include "console/core/operate_action.h"

std::list<vorn::VariableData> COperateAction::MakeValues(bool userIdAsText) const {
    std::list<vorn::VariableData> values;
    vorn::VariableData time;
    time.SetTimeFace(m_time);
    values.push_back(std::move(time));
    if (userIdAsText)
        values.emplace_back(std::to_string(m_nUserId).c_str());
    else
        values.emplace_back(static_cast<int>(m_nUserId));
    values.emplace_back(m_strUserName.c_str());
    values.emplace_back(static_cast<int>(m_nOperateType));
    values.emplace_back(m_strDescription.c_str());
    values.emplace_back(m_strPcName.c_str());
    values.emplace_back(m_strPcAddress.c_str());
    values.emplace_back(m_strRemark.c_str());
    return values;
}
