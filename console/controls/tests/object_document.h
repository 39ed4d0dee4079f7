// A small monitored-object tree in the application's document for the object trees' and pop-ups'
// tests: objects by id, kind, name and state, filed into the document's nodes as a load files
// them (groups and devices by kind, then by name). The application (with its document) is
// deleted when the test ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace controls_test {

struct SampleObject {
    const char* id;
    int kind;  // 1 monitor, 2 device, 3 group
    const char* name;
    int state;
};

class ObjectDocument {
public:
    ObjectDocument() = default;
    ~ObjectDocument() {
        CHqBaseApp::DeleteInstance();
        objects_.clear();
    }
    ObjectDocument(const ObjectDocument&) = delete;
    ObjectDocument& operator=(const ObjectDocument&) = delete;

    // Root "1" (a top group) and the objects, then the nodes.
    void Fill(const std::vector<SampleObject>& objects) {
        CHqDataDocoment& document = Document();
        document.GetLoadContext().administrator = true;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        root->SetName(CString("Headquarters"));
        document.SetTreeData("1", root);
        for (const SampleObject& o : objects) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            CCommObj& object = *objects_.back();
            object.m_strId = o.id;
            object.m_strName = o.name;
            object.m_nType = o.kind;
            object.m_nState = o.state;
            document.SetCommObj(o.id, &object);
        }
        document.BuildObjectTree();
        for (const SampleObject& o : objects)
            if (TreeData* node = Node(o.id)) node->m_nState = o.state;
    }
    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }
    static TreeData* Node(const std::string& id) {
        TreeData* node = nullptr;
        return Document().FindTreeData(id, node) == 0 ? node : nullptr;
    }

private:
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

// The texts of an item chain, from `first` along its siblings.
inline std::vector<std::string> ItemTexts(CDSTreeCtrl::Node* first) {
    std::vector<std::string> out;
    for (CDSTreeCtrl::Node* n = first; n != nullptr; n = n->pNext) out.push_back(n->szText);
    return out;
}

// A client point of the shown item's part (0 its body, 1 its expand button, 2 its check box);
// false when the item shows no such part.
inline bool ItemPartPoint(CDSTreeCtrl& tree, CDSTreeCtrl::Node* item, int wanted, POINT& out) {
    RECT r{};
    if (item == nullptr || !tree.LookupItemRect(item, &r)) return false;
    const POINT origin = tree.GetOrigin();
    const int y = r.top + origin.y + tree.m_cyItem / 2;
    for (int x = r.left + origin.x - 10; x < r.right + origin.x; ++x) {
        int part = -1;
        if (tree.HitTest(origin.x, origin.y, &part, x, y) == item && part == wanted) {
            out = POINT{x, y};
            return true;
        }
    }
    return false;
}

// A click on the item's part, sent as the button's messages: two clicks on one spot would reach
// the tree as a double click.
inline bool ClickItemPart(CDSTreeCtrl& tree, CDSTreeCtrl::Node* item, int wanted) {
    POINT at{};
    if (!ItemPartPoint(tree, item, wanted, at)) return false;
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    return true;
}

}  // namespace controls_test
