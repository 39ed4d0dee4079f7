// CShapeNode: one shape of a Visio drawing's shape data file ("data.xml") that carries
// properties: its id, its properties by name (the bindings "ZQ_IP", "ZQ_DEVICE", "ZQ_GROUP",
// "ZQ_MONITOR", "ZQ_MAP" among them), the state its own binding gave when it also links to a
// drawing, and the states of the drawings it links to (label -> 2 or 3).
//
// Owned by the list that ParseVisioDataXml fills (visio_data_xml.h); the viewer's page keeps
// one list, a state evaluation one of its own. No lock: one thread per list.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CShapeNode {
public:
    // The value of a property; empty when the shape has none of that name.
    std::string Property(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return m_props.count(name) != 0; }

    std::int32_t m_nId = 0;
    std::map<std::string, std::string> m_props;
    std::int32_t m_nState = 0;
    std::map<std::string, int> m_subStates;
};

using ShapeNodeList = std::vector<std::unique_ptr<CShapeNode>>;
