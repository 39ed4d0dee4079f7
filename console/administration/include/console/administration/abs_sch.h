// CAbsSch: one absolute-time schedule (a task plan of type 1) as the absolute-time schedule page
// holds it: the plan id (-1 until saved), its name and description, and each day's times in the
// form the editor shows and the operator types ("9:05;18:00;"). The page owns every record its
// list shows.
#pragma once

#include <string>

#include "platform/object.h"

class CAbsSch : public CObject {
public:
    static constexpr int kDays = 7;

    std::string m_strDay[kDays];
    std::string m_strLabel;
    std::string m_strDes;
    int m_nId = -1;
};
