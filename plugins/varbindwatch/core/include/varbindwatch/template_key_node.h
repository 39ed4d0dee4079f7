// TemplateKeyNode: a subtree of keys as read from the tree (properties in the service's order,
// the key's path inside its table, the sub-keys in listing order), for copying a template.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/values/variable_data.h"

namespace varbindwatch {

struct TemplateKeyNode {
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    std::string path;
    std::vector<std::unique_ptr<TemplateKeyNode>> children;
};

// Reads the key at `path` (through an open handle of its table) and its subtree; null when the
// key or its properties cannot be read, and a subtree deeper than 32 levels is cut there.
std::unique_ptr<TemplateKeyNode> ReadTemplateNode(void*& handle, const std::string& path);

// Writes the subtree below the handle's table root with `sourceRoot` (the first component of the
// node paths) replaced by `targetRoot`: keys made where missing, properties appended or edited.
// False at the first failure.
bool WriteTemplateNode(void*& handle, const TemplateKeyNode& node, const std::string& sourceRoot,
                       const std::string& targetRoot);

}  // namespace varbindwatch
