// One row of the operation log (table OperateLog of the database zqdb): who did what, when and
// from which workstation.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

class COperateAction {
public:
    COperateAction() = default;
    virtual ~COperateAction() = default;

    // The record's values in the table's field order. The user id travels as a 32-bit integer,
    // or as its decimal text for a table whose UserId column is a text.
    std::list<vorn::VariableData> MakeValues(bool userIdAsText) const;

    vorn::TimeFace m_time{0};
    std::int32_t m_nUserId = 0;
    std::string m_strUserName;
    std::int32_t m_nOperateType = 0;
    std::string m_strDescription;  // "<type text>:<caller's description>"
    std::string m_strPcName;
    std::string m_strPcAddress;
    std::string m_strRemark;
    std::string m_strCallerDescription;
};
