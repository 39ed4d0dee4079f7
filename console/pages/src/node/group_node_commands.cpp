#include "console/pages/node/group_node_commands.h"

#include <algorithm>
#include <list>

#include "console/common/node_clipboard.h"
#include "console/common/node_questions.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/pages/node/node_page_context.h"

namespace {

constexpr int kCommandsTreeCode = 6;
constexpr int kCommandsDevicePageCode = 19;
constexpr UINT kCommandsDelete = 2178;
constexpr UINT kCommandsTest = 2184;
constexpr UINT kCommandsDisable = 2185;

bool IsCommandsGroup(const TreeData* node) {
    return node != nullptr &&
           (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup);
}
bool IsCommandsDevice(const TreeData* node) {
    return node != nullptr && node->m_nType == TreeData::kKindDevice;
}
std::string CommandsName(const TreeData* node) { return node->GetName().str(); }

// A new list of the known, enabled monitors of the non-group nodes not of test way `skipWay`.
std::list<TreeData*>* TestableMonitors(const std::vector<TreeData*>& nodes, int skipWay) {
    auto* list = new std::list<TreeData*>;
    void*& treeFile = GetDataHost().GetLocalTreeFile();
    for (TreeData* node : nodes) {
        if (node == nullptr || IsCommandsGroup(node)) continue;
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (TreeData* child : children) {
            CCommObj* object = FindNodeObject(child);
            if (object == nullptr || object->m_nDisabled != 0 || object->m_nDeviceDisabled != 0)
                continue;
            if (object->GetMonitorWayFromTree(treeFile) == skipWay) continue;
            list->push_back(child);
        }
    }
    return list;
}

// Hands `list` to the tree (which takes it); freed here when empty or when there is no tree.
LRESULT SendListToTree(UINT message, std::list<TreeData*>* list) {
    HWND tree = GetViewWindow(kCommandsTreeCode);
    if (list->empty() || tree == nullptr) {
        delete list;
        return 0;
    }
    return ::SendMessage(tree, message, 0, reinterpret_cast<LPARAM>(list));
}

void SetDisabled(TreeData* node, bool disable) {
    SendToViewCode(kCommandsTreeCode, kCommandsDisable, disable ? 1 : 0,
                   reinterpret_cast<LPARAM>(node));
}

// The nearest ancestor of `node` disabled itself; null when none.
TreeData* DisabledAncestor(const TreeData* node) {
    for (TreeData* up = node->m_pParent; up != nullptr; up = up->m_pParent) {
        CCommObj* object = FindNodeObject(up);
        if (object != nullptr && object->m_nDisabled != 0) return up;
    }
    return nullptr;
}

bool DisabledThroughAncestor(const TreeData* node) {
    CCommObj* object = FindNodeObject(node);
    return object != nullptr && object->m_nDeviceDisabled != 0;
}

void UpdateStates(const GroupNodeCommandSeams& seams, TreeData* node) {
    if (seams.updateMenuStates) seams.updateMenuStates(node);
}

void AllowOne(const GroupNodeCommandSeams& seams, TreeData* node) {
    constexpr int kAsk = 61266;
    if (IsCommandsDevice(node)) {
        if (!seams.ask(OneNodeQuestion(kAsk, CommandsName(node)), 61263)) return;
    } else if (IsCommandsGroup(node)) {
        if (!seams.ask(OneNodeQuestion(kAsk, CommandsName(node)), 61262)) return;
    }
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return;
    if (object->m_nDeviceDisabled != 0) {
        TreeData* owner = DisabledAncestor(node);
        seams.notice(
            FormatText(NodeText(34182), {owner != nullptr ? CommandsName(owner) : std::string()}));
        return;
    }
    SetDisabled(node, false);
    std::list<TreeData*>* monitors = nullptr;
    if (IsCommandsDevice(node)) monitors = TestableMonitors({node}, 2);
    UpdateStates(seams, node);
    if (monitors != nullptr) SendListToTree(kCommandsTest, monitors);
}

void AllowSeveral(const GroupNodeCommandSeams& seams, std::vector<TreeData*> selection) {
    if (!seams.ask(SeveralNodesQuestion(61266), 61265)) return;
    const std::size_t before = selection.size();
    selection.erase(std::remove_if(selection.begin(), selection.end(), DisabledThroughAncestor),
                    selection.end());
    if (selection.size() != before) {
        if (selection.empty()) {
            seams.notice(NodeText(33837));
            return;
        }
        seams.notice(NodeText(34109));
    }
    for (TreeData* node : selection) {
        if (FindNodeObject(node) == nullptr) break;
        SetDisabled(node, false);
    }
    UpdateStates(seams, selection.back());
}

}  // namespace

void TestSelectedMonitors(const std::vector<TreeData*>& selection, int skipWay) {
    if (selection.empty()) return;
    SendListToTree(kCommandsTest, TestableMonitors(selection, skipWay));
}

void ForbidSelection(const GroupNodeCommandSeams& seams, const std::vector<TreeData*>& selection,
                     TreeData* current) {
    constexpr int kAsk = 61260;
    if (selection.empty()) {
        if (current == nullptr || !seams.ask(OneNodeQuestion(kAsk, CommandsName(current)), 61257))
            return;
        SetDisabled(current, true);
        if (seams.showGroup) seams.showGroup(current);
        return;
    }
    if (selection.size() == 1) {
        TreeData* node = selection.front();
        const int caption = IsCommandsDevice(node) ? 61258 : IsCommandsGroup(node) ? 61257 : 0;
        if (caption == 0) return;
        const bool yes = seams.ask(OneNodeQuestion(kAsk, CommandsName(node)), caption);
        if (yes) SetDisabled(node, true);
        if (yes || seams.updateAfterNo) UpdateStates(seams, node);
        return;
    }
    if (!seams.ask(SeveralNodesQuestion(kAsk), 61256)) return;
    for (TreeData* node : selection) SetDisabled(node, true);
    UpdateStates(seams, selection.back());
}

void AllowSelection(const GroupNodeCommandSeams& seams, std::vector<TreeData*> selection,
                    TreeData* current) {
    if (selection.empty()) {
        if (current == nullptr || !seams.ask(OneNodeQuestion(61266, CommandsName(current)), 61262))
            return;
        SetDisabled(current, false);
        if (seams.showGroup) seams.showGroup(current);
        return;
    }
    if (selection.size() == 1) {
        AllowOne(seams, selection.front());
        return;
    }
    AllowSeveral(seams, std::move(selection));
}

void DeleteSelection(const GroupNodeCommandSeams& seams, const std::vector<TreeData*>& selection) {
    if (selection.empty()) return;
    if (selection.size() == 1) {
        TreeData* node = selection.front();
        const bool group = node->m_nType == TreeData::kKindGroup;
        if (!group && !IsCommandsDevice(node)) return;
        const std::string name = CommandsName(node);
        if (!seams.ask(OneNodeQuestion(61271, name, kDeleteQuestionEndText), group ? 61268 : 61269))
            return;
        if (SendListToTree(kCommandsDelete, new std::list<TreeData*>{node}) == 0)
            seams.notice(NodeText(33520) + NodeText(group ? 34915 : 33274) + name +
                         NodeText(34482));
        if (seams.resetBar) seams.resetBar();
        return;
    }
    if (!seams.ask(SeveralNodesQuestion(61271), 61265)) {
        if (seams.resetBar) seams.resetBar();
        return;
    }
    auto* list = new std::list<TreeData*>(selection.begin(), selection.end());
    if (SendListToTree(kCommandsDelete, list) == 0) {
        seams.notice(NodeText(34731));
        return;
    }
    if (seams.resetBar) seams.resetBar();
}

void PasteIntoGroup(const GroupNodeCommandSeams& seams, TreeData* target) {
    if (target == nullptr) return;
    PasteSeams paste;
    paste.paste = [](TreeData* device, TreeData* group) {
        HWND tree = GetViewWindow(kCommandsTreeCode);
        return tree != nullptr ? ::SendMessage(tree, 2186, reinterpret_cast<WPARAM>(device),
                                               reinterpret_cast<LPARAM>(group))
                               : 0;
    };
    paste.notice = seams.notice;
    PasteClipboard(GetNodeClipboard(), target, paste);
}

int DeviceDetailTabPosition(bool wan) { return wan ? 0 : 1; }

void OpenGroupChild(TreeData* node) {
    if (node == nullptr) return;
    PostToViewCode(kCommandsTreeCode, 2058, 0, reinterpret_cast<LPARAM>(node));
    if (!IsCommandsDevice(node)) return;
    auto* tab = new int(DeviceDetailTabPosition(IsWanMode()));
    if (!PostToViewCode(kCommandsDevicePageCode, 2038, 0, reinterpret_cast<LPARAM>(tab)))
        delete tab;
}
