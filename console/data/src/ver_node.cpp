#include "console/data/ver_node.h"

CVERNode::CVERNode(const vorn::TimeFace& created, std::int32_t number, const std::string& first,
                   const std::string& second)
    : m_tmCreate(created), m_nNumber(number), m_strFirst(first), m_strSecond(second) {}

CVERNode::~CVERNode() = default;

void CVERNode::SetFirstText(const std::string& text) { m_strFirst = text; }

void CVERNode::SetSecondText(const std::string& text) { m_strSecond = text; }
