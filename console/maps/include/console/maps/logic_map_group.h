// A group of logic maps as the tree control keeps it. It owns neither its sub-groups nor its
// maps; the tree control makes and frees them.
#pragma once

#include <list>
#include <string>

class CLogicMap;

class CLogicMapGroup {
public:
    std::string m_strName;
    std::string m_strLabel;
    int m_nNumber = 0;
    std::list<CLogicMapGroup*> m_groups;
    std::list<CLogicMap*> m_maps;
    int m_nNumber2 = 0;
};
