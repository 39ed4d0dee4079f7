#include "varbindwatch/template_key_node.h"

#include <algorithm>

#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace varbindwatch {

namespace {

constexpr unsigned kNodePath = 8;
constexpr int kMaxTemplateDepth = 32;

std::unique_ptr<TemplateKeyNode> ReadNodeAt(void*& handle, const std::string& path, int depth) {
    int status = ReopenSubKey(handle, path, kNodePath);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return nullptr;
    }
    auto node = std::make_unique<TemplateKeyNode>();
    node->path = path;
    status = SelectKeyPropertys(handle, node->properties);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return nullptr;
    }
    std::list<std::string> names;
    status = SelectSubKeys(handle, names);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return node;
    }
    if (depth >= kMaxTemplateDepth) return node;
    for (const std::string& name : names)
        if (auto child = ReadNodeAt(handle, path + "\\" + name, depth + 1))
            node->children.push_back(std::move(child));
    return node;
}

std::string TargetPath(const std::string& path, const std::string& sourceRoot,
                       const std::string& targetRoot) {
    return targetRoot + path.substr(std::min(path.size(), sourceRoot.size()));
}

}  // namespace

std::unique_ptr<TemplateKeyNode> ReadTemplateNode(void*& handle, const std::string& path) {
    return ReadNodeAt(handle, path, 0);
}

bool WriteTemplateNode(void*& handle, const TemplateKeyNode& node, const std::string& sourceRoot,
                       const std::string& targetRoot) {
    const std::string target = TargetPath(node.path, sourceRoot, targetRoot);
    if (ReopenSubKey(handle, target, kNodePath) != 1) {
        const std::size_t cut = target.rfind('\\');
        const std::string parent = cut == std::string::npos ? "" : target.substr(0, cut);
        std::string name = cut == std::string::npos ? target : target.substr(cut + 1);
        int status = ReopenSubKey(handle, parent, kNodePath);
        if (status == 1) status = AppendSubKey(handle, name);
        if (status == 1) status = ReopenSubKey(handle, target, kNodePath);
        if (status != 1) {
            LogDatalaneError(static_cast<unsigned>(status));
            return false;
        }
    }
    for (const auto& [name, value] : node.properties) {
        vorn::VariableData copy = value;
        if (!PutKeyProperty(handle, name, copy)) return false;
    }
    for (const auto& child : node.children)
        if (!WriteTemplateNode(handle, *child, sourceRoot, targetRoot)) return false;
    return true;
}

}  // namespace varbindwatch
