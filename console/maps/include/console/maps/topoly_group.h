// A named group of topology maps in the topology collection; it owns its maps.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "console/maps/topoly.h"

class CTopolyGroup {
public:
    std::string m_strId;
    std::string m_strName;
    std::string m_strRemark;
    std::list<std::unique_ptr<CTopoly>> m_maps;
};
