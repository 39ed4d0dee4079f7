#include "console/data/entity_template_data.h"

#include "arborstore/arborstore.h"
#include "console/data/console_utilities.h"

namespace {
constexpr unsigned kOpenPath = 8;
constexpr const char* kMainKey = "EntityTemplate";

// Joins parts with backslashes; false when the result would not fit a path buffer.
bool ComposePath(std::string& out, std::initializer_list<const std::string*> parts) {
    std::string path;
    for (const std::string* p : parts) {
        if (!path.empty() || p != *parts.begin()) path += '\\';
        path += *p;
    }
    if (path.size() > kTemplatePathLimit) return false;
    out = std::move(path);
    return true;
}

// An open key of EntityTemplate, closed when the scope ends.
class TemplateKey {
public:
    TemplateKey(void*& treeFile, const std::string& path) {
        m_open = ARB_OpenKey(treeFile, m_key, kMainKey, path, kOpenPath) == 1;
    }
    // A failed open may still have made a handle: it is closed all the same.
    ~TemplateKey() { ARB_CloseARBHandle(m_key); }
    TemplateKey(const TemplateKey&) = delete;
    TemplateKey& operator=(const TemplateKey&) = delete;
    bool IsOpen() const { return m_open; }
    void*& Key() { return m_key; }

private:
    void* m_key = reinterpret_cast<void*>(-1);
    bool m_open = false;
};
}  // namespace

int TemplateDataTypeCode(const std::string& type) {
    if (type == "int32") return 1;
    if (type == "double") return 2;
    return 0;
}

EntityTemplateData::~EntityTemplateData() {
    for (EntityTemplateData* child : m_children) delete child;
    for (EntityTemplateAttr* attr : m_attributes) delete attr;
}

void DestroyEntityTemplateData(EntityTemplateData* item) { delete item; }

void EntityTemplateData::ReadProperties(const PropertyList& list, EntityTemplateData& item) {
    item.m_bHidden = ListPropertyInt("zqishide", 0, list) == 1 ? 1 : 0;
    item.m_bInputDll = ListPropertyInt("zqisinputdll", 0, list) == 1 ? 1 : 0;
    item.m_bPermanent = ListPropertyInt("zq_istemp", 0, list) == 0 ? 1 : 0;
    item.m_nShowType = ListPropertyInt("zqshowtype", 0, list);
    item.m_nIndex = ListPropertyInt("zqindex", 1, list);
    item.m_nPropType = ListPropertyInt("zqproptype", 0, list);
    item.m_strLabel = ListPropertyText("zqlabel", "", list);
    item.m_strSort = ListPropertyText("zqsort", "", list);
    item.m_strSortType = ListPropertyText("zqsorttype", "", list);
    item.m_strShowSub = ListPropertyText("zqshowsub", "", list);
    item.m_strIden = ListPropertyText("zqiden", "", list);
    item.m_strDll = ListPropertyText("zqdll", "", list);
    item.m_strDllFun = ListPropertyText("zqdllfun", "", list);
}

bool EntityTemplateData::Load(EntityTemplateData& item, void*& treeFile,
                              const std::string& namePath, const std::string& keyPath) {
    if (keyPath.size() > kTemplatePathLimit) return false;
    TemplateKey key(treeFile, keyPath);
    item.m_strName = namePath;
    if (!key.IsOpen()) return false;
    PropertyList props;
    if (ARB_SelectKeyPropertys(key.Key(), props) == 1) {
        ReadProperties(props, item);
        const std::string attr = "Attr", sub = "SubProp";
        std::string path;
        if (item.m_nPropType == 1) {
            if (ComposePath(path, {&keyPath, &attr})) LoadTemplateAttributes(item, treeFile, path);
            if (ComposePath(path, {&keyPath, &sub})) LoadTemplateSubItems(treeFile, item, path);
        } else if (item.m_nPropType == 2) {
            LoadTemplateSubItems(treeFile, item, keyPath);
        }
    }
    return true;
}

bool LoadTemplateSubItems(void*& treeFile, EntityTemplateData& parent, const std::string& keyPath) {
    if (keyPath.size() > kTemplatePathLimit) return false;
    std::list<std::string> names;
    {
        TemplateKey key(treeFile, keyPath);
        if (!key.IsOpen()) return false;
        ARB_SelectSubKeys(key.Key(), names);
    }
    for (const std::string& name : names) {
        std::string namePath, itemPath;
        auto* item = new EntityTemplateData;
        if (!ComposePath(namePath, {&parent.m_strName, &name}) ||
            !ComposePath(itemPath, {&keyPath, &name}) ||
            !EntityTemplateData::Load(*item, treeFile, namePath, itemPath)) {
            delete item;
            break;
        }
        parent.m_children.push_back(item);
    }
    return true;
}

int LoadTemplateAttributes(EntityTemplateData& parent, void*& treeFile,
                           const std::string& keyPath) {
    if (keyPath.size() > kTemplatePathLimit) return 1;
    std::list<std::string> names;
    {
        TemplateKey key(treeFile, keyPath);
        if (!key.IsOpen()) return 1;
        ARB_SelectSubKeys(key.Key(), names);
    }
    for (const std::string& name : names) {
        std::string path;
        if (ComposePath(path, {&keyPath, &name}))
            LoadTemplateAttribute(treeFile, parent, name, path);
    }
    return 1;
}

bool LoadTemplateAttribute(void*& treeFile, EntityTemplateData& parent, const std::string& name,
                           const std::string& keyPath) {
    if (keyPath.size() > kTemplatePathLimit) return false;
    TemplateKey key(treeFile, keyPath);
    if (!key.IsOpen()) return false;
    PropertyList props;
    if (ARB_SelectKeyPropertys(key.Key(), props) == 1) {
        auto* attr = new EntityTemplateAttr;
        attr->m_strLabel = ListPropertyText("zqlabel", "", props);
        attr->m_strName = name;
        attr->m_strUnit = ListPropertyText("zqunit", "", props);
        attr->m_nDataType = TemplateDataTypeCode(ListPropertyText("zqdatatype", "", props));
        parent.m_attributes.push_back(attr);
    }
    return true;
}

namespace {
// The level with its last component dropped; false when it has no backslash after its first
// character.
bool DropLastTemplateLevel(std::string& level) {
    std::size_t pos = level.rfind('\\');
    if (pos == std::string::npos || pos == 0) return false;
    level.resize(pos);
    return true;
}

void LoadTemplateLevel(void*& treeFile, EntityTemplateData& root, const std::string& level,
                       const std::string& propertyPath) {
    std::string levelPath;
    if (!ComposePath(levelPath, {&level, &propertyPath})) return;
    std::list<std::string> names;
    {
        TemplateKey key(treeFile, levelPath);
        if (!key.IsOpen()) return;
        ARB_SelectSubKeys(key.Key(), names);
    }
    for (const std::string& name : names) {
        if (FindTemplatePath(root, name) != nullptr) continue;  // a nearer level defined it
        std::string itemPath;
        auto* item = new EntityTemplateData;
        if (!ComposePath(itemPath, {&levelPath, &name}) ||
            !EntityTemplateData::Load(*item, treeFile, name, itemPath)) {
            delete item;
            break;
        }
        item->m_strPropPath = propertyPath;
        item->m_strFoundAt = level;
        root.m_children.push_back(item);
    }
}
}  // namespace

int LoadEntityTemplate(void*& treeFile, EntityTemplateData& root, const std::string& typePath,
                       const std::string& propertyPath) {
    root.m_strFoundAt = typePath;
    std::string level = typePath;
    for (;;) {
        LoadTemplateLevel(treeFile, root, level, propertyPath);
        if (!DropLastTemplateLevel(level)) break;
        if (!DropLastTemplateLevel(level)) break;
    }
    return 1;
}

std::string GetLastPathPart(const EntityTemplateData& item) {
    std::size_t pos = item.m_strName.rfind('\\');
    return pos == std::string::npos ? item.m_strName : item.m_strName.substr(pos + 1);
}

EntityTemplateData* FindTemplatePath(EntityTemplateData& root, const std::string& path) {
    std::list<std::string> parts;
    SplitString(path, '\\', parts);
    EntityTemplateData* current = &root;
    for (const std::string& part : parts) {
        EntityTemplateData* next = nullptr;
        for (EntityTemplateData* child : current->m_children)
            if (GetLastPathPart(*child) == part) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return current;
}

void BuildTemplateText(const std::string& path, std::list<std::string>& list) {
    std::list<std::string> parts;
    SplitString(path, '\\', parts);
    for (const std::string& part : parts)
        list.push_back(list.empty() ? part : list.back() + "\\" + part);
}

int CreateEntityTemplateKey(void*& key, const std::string& path, int flags) {
    const auto mode = static_cast<unsigned>(flags);
    int rc = ARB_ReopenSubKey(key, path, mode);
    if (rc != 14) return rc;
    const char separator = flags == 8 ? '\\' : '.';
    std::list<std::string> parts;
    SplitString(path, separator, parts);
    std::string prefix;
    for (const std::string& part : parts) {
        std::string candidate = prefix.empty() ? part : prefix + separator + part;
        rc = ARB_ReopenSubKey(key, candidate, mode);
        if (rc != 14) {
            prefix = candidate;
            continue;
        }
        if (prefix.empty()) break;
        ARB_ReopenSubKey(key, prefix, mode);
        // Dotted entity ids name their keys with the full id.
        std::string name = separator == '\\' ? part : candidate;
        rc = ARB_AppendSubKey(key, name);
        if (rc != 1) break;
        prefix = candidate;
    }
    if (rc != 1) return rc;
    return ARB_ReopenSubKey(key, path, mode);
}
