// RightProp: the right name carried as data by every node of a right tree (the category's name on
// the category's own node). The page that builds the tree owns them.
#pragma once

#include <string>
#include <utility>

struct RightProp {
    explicit RightProp(std::string name) : m_strName(std::move(name)) {}
    std::string m_strName;
};
