// Entity templates: what properties an entity of a device type (or a pseudo type such as
// _Group) has, read from the EntityTemplate main key of the local tree file into a tree of
// EntityTemplateData items. A type path such as Server\UnixServer\Linux inherits the items of
// its ancestor levels; an item of a more specific level hides the one of the same name above.
//
//   <type>\<property path>\<item>         one top-level item
//   <item key>\Attr\<attribute>           property kind 1: its attributes
//   <item key>\SubProp\<sub-item>         property kind 1: its sub-properties
//   <item key>\<sub-item>                 property kind 2: its entries
//
// Key paths are composed in 2048-byte buffers: a path that would be longer fails its step and
// is never cut into the path of another key.
#pragma once

#include <list>
#include <string>

#include "console/data/entity_template_attr.h"
#include "console/data/packed_values.h"

constexpr std::size_t kTemplatePathLimit = 2047;

class EntityTemplateData {
public:
    EntityTemplateData() = default;
    ~EntityTemplateData();
    EntityTemplateData(const EntityTemplateData&) = delete;
    EntityTemplateData& operator=(const EntityTemplateData&) = delete;

    // Reads the item at `keyPath` and, by its property kind, its attributes and sub-items;
    // false when its key cannot be opened (or the path is too long).
    static bool Load(EntityTemplateData& item, void*& treeFile, const std::string& namePath,
                     const std::string& keyPath);
    // Takes the item properties from a listed property set (first pair of each name).
    static void ReadProperties(const PropertyList& list, EntityTemplateData& item);

    int m_nShowType = 0;             // zqshowtype
    std::string m_strName;           // name path below the property path
    unsigned char m_bPermanent = 0;  // 1 unless zq_istemp is non-zero
    unsigned char m_bHidden = 0;     // zqishide == 1
    int m_nIndex = 100;              // zqindex (1 when absent from a read key)
    int m_nPropType = -1;            // zqproptype: 1 group, 2 list, other plain
    std::string m_strLabel;          // zqlabel
    unsigned char m_bInputDll = 0;   // zqisinputdll == 1
    std::string m_strSort;           // zqsort
    std::string m_strSortType;       // zqsorttype
    std::string m_strShowSub;        // zqshowsub
    std::string m_strIden;           // zqiden: the identity property of table rows
    std::string m_strFoundAt;        // root: the type asked for; top item: the level it came from
    std::string m_strPropPath;       // top item: the property path it was loaded for
    std::string m_strDll;            // zqdll
    std::string m_strDllFun;         // zqdllfun
    std::list<EntityTemplateData*> m_children;    // owned
    std::list<EntityTemplateAttr*> m_attributes;  // owned
};

void DestroyEntityTemplateData(EntityTemplateData* item);

// Fills the root's children with the items of the type and of the ancestor levels it reads:
// after a level, the last component is dropped twice and the remaining level is read, while
// the first drop still leaves a backslash after the first character (A\B\C reads A\B\C and A;
// A\B\C\D reads A\B\C\D and A\B; A\B only itself). Always 1.
int LoadEntityTemplate(void*& treeFile, EntityTemplateData& root, const std::string& typePath,
                       const std::string& propertyPath);
bool LoadTemplateSubItems(void*& treeFile, EntityTemplateData& parent, const std::string& keyPath);
int LoadTemplateAttributes(EntityTemplateData& parent, void*& treeFile, const std::string& keyPath);
bool LoadTemplateAttribute(void*& treeFile, EntityTemplateData& parent, const std::string& name,
                           const std::string& keyPath);

// Follows the backslash-separated components from the root, each matched against the last
// component of a child's name path; null when one has no match; the root for an empty path.
EntityTemplateData* FindTemplatePath(EntityTemplateData& root, const std::string& path);
// The name path after its last backslash (the whole name path when it has none).
std::string GetLastPathPart(const EntityTemplateData& item);
// Appends <last entry>\<component> for each non-empty component (the component alone while
// the list is empty): A\B\C gives A, A\B, A\B\C.
void BuildTemplateText(const std::string& path, std::list<std::string>& list);

// Moves a local tree key to `path`, creating missing keys: backslash paths with flags 8 (a new
// key named by its component), dotted ids otherwise (a new key named by its whole id). A missing
// first component creates nothing (14). The code of the last call.
int CreateEntityTemplateKey(void*& key, const std::string& path, int flags);
