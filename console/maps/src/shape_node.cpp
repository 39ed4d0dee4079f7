#include "console/maps/shape_node.h"

std::string CShapeNode::Property(const std::string& name) const {
    auto found = m_props.find(name);
    return found != m_props.end() ? found->second : std::string();
}
