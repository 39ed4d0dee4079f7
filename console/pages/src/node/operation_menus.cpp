#include "console/pages/node/operation_menus.h"

#include <cstring>
#include <string>

#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kMenuCommand = 16;
constexpr int kMenuSeparator = 256;
constexpr int kMenuPopup = 1;
constexpr int kItemDisabled = 3;

bool IsObjectDisabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

bool IsGroupKind(const TreeData* node) {
    return node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup;
}

// What a rule does for each answer of the selection: positions shown (the rest of the bar too)
// or hidden, and enabled.
struct StateAction {
    std::vector<int> hide;
    std::vector<int> enable;
};

struct MenuStateRule {
    enum class Right { kOperateGroup, kViewGroup, kOperateObject, kViewObject } right;
    const char* key;
    int editPosition;  // -1: no caption
    int editCommand;
    int captionText;
    bool byStates;
    StateAction both;
    StateAction onlyDisabled;
    StateAction onlyEnabled;
};

const std::vector<MenuStateRule>& MenuStateRules() {
    using R = MenuStateRule::Right;
    static const std::vector<MenuStateRule> rules = {
        {R::kOperateGroup,
         "TOOL_GROUPDEVICE_MENU",
         -1,
         0,
         0,
         true,
         {{}, {0, 1}},
         {{1}, {0}},
         {{0}, {1}}},
        {R::kOperateGroup,
         "TOOL_GROUP_OPERATE",
         0,
         282,
         kEditCaptionText,
         true,
         {{}, {2, 3}},
         {{3}, {2}},
         {{2}, {3}}},
        {R::kViewGroup, "TOOL_GROUP_OPERATE", 0, 282, kViewCaptionText, false, {}, {}, {}},
        {R::kOperateGroup, "TOOL_MONITOR_GROUP", 0, 282, kEditCaptionText, false, {}, {}, {}},
        {R::kViewGroup, "TOOL_MONITOR_GROUP", 0, 282, kViewCaptionText, false, {}, {}, {}},
        {R::kOperateObject,
         "TOOL_DEVICE_OPERATE",
         2,
         294,
         kEditCaptionText,
         true,
         {{}, {0, 1, 5, 6}},
         {{0, 1, 6}, {5}},
         {{5}, {0, 1, 6}}},
        {R::kViewObject, "TOOL_DEVICE_OPERATE", 2, 294, kViewCaptionText, false, {}, {}, {}},
    };
    return rules;
}

bool HasRight(MenuStateRule::Right right, const std::string& id) {
    switch (right) {
        case MenuStateRule::Right::kOperateGroup:
            return CanOperateGroup(id);
        case MenuStateRule::Right::kViewGroup:
            return CanViewGroup(id);
        case MenuStateRule::Right::kOperateObject:
            return CanOperateObject(id);
        case MenuStateRule::Right::kViewObject:
            return CanViewObject(id);
    }
    return false;
}

void ApplyStateAction(const char* key, const StateAction& action) {
    // Hiding first shows the whole bar; showing is the same with nothing hidden after.
    HideCommandBarItems(key, action.hide.data(), static_cast<int>(action.hide.size()), 0);
    EnableCommandBarItems(key, action.enable.data(), static_cast<int>(action.enable.size()), 1);
}

void AppendItem(DSMenuItem* menu, int command, int captionText, const char* icon, int state = 0) {
    const std::string caption = NodeText(captionText);
    AppendDSMenuSubItem(menu, CreateDSMenuItem(command, kMenuCommand, state, caption.c_str(),
                                               caption.c_str(), icon));
}

void AppendSeparator(DSMenuItem* menu) {
    AppendDSMenuSubItem(menu, CreateDSMenuItem(0, kMenuSeparator, 0, "", "", nullptr));
}

bool CanTestSomething(TreeData* node, const std::vector<TreeData*>& selection) {
    const auto testable = [](const TreeData* candidate) {
        const CCommObj* object = FindNodeObject(candidate);
        return object != nullptr && !IsObjectDisabled(*object);
    };
    if (selection.size() <= 1 && node->m_nType != TreeData::kKindTopGroup) return testable(node);
    for (const TreeData* selected : selection)
        if (testable(selected)) return true;
    return false;
}

}  // namespace

SelectionStates ClassifySelection(const std::vector<TreeData*>& selection) {
    SelectionStates states;
    for (const TreeData* node : selection) {
        const CCommObj* object = FindNodeObject(node);
        if (object == nullptr) continue;
        (IsObjectDisabled(*object) ? states.someDisabled : states.someEnabled) = true;
    }
    return states;
}

bool IsMixedSelection(const std::vector<TreeData*>& selection) {
    bool group = false;
    bool device = false;
    for (const TreeData* node : selection) {
        if (node == nullptr) continue;
        group = group || node->m_nType == TreeData::kKindGroup;
        device = device || node->m_nType == TreeData::kKindDevice;
        if (group && device) return true;
    }
    return false;
}

const char* SelectionBarKey(const TreeData* node, const std::vector<TreeData*>& selection) {
    if (IsMixedSelection(selection)) return "TOOL_GROUPDEVICE_MENU";
    if (node == nullptr) return nullptr;
    if (IsGroupKind(node)) return "TOOL_GROUP_OPERATE";
    if (node->m_nType == TreeData::kKindDevice) return "TOOL_DEVICE_OPERATE";
    return nullptr;
}

void UpdateMenuStates(const char* key, TreeData* node, const std::vector<TreeData*>& selection) {
    if (node == nullptr) return;
    const SelectionStates states = ClassifySelection(selection);
    if (key == nullptr || *key == 0) key = SelectionBarKey(node, selection);
    if (key == nullptr) return;
    const std::string id = node->GetId().str();
    for (const MenuStateRule& rule : MenuStateRules()) {
        if (std::strcmp(rule.key, key) != 0 || !HasRight(rule.right, id)) continue;
        if (rule.editPosition >= 0)
            SetEditItem(key, rule.editPosition, rule.editCommand, rule.captionText);
        if (rule.byStates) {
            if (states.someDisabled && states.someEnabled)
                ApplyStateAction(key, rule.both);
            else if (states.someDisabled)
                ApplyStateAction(key, rule.onlyDisabled);
            else if (states.someEnabled)
                ApplyStateAction(key, rule.onlyEnabled);
        }
        return;
    }
}

DSMenuItem* BuildDeviceMenu(TreeData* node, const std::vector<TreeData*>& selection) {
    DSMenuItem* menu = CreateDSMenuItem(0, kMenuPopup, 0, "TOOL_SE_GROUP", "", nullptr);
    if (menu == nullptr || node == nullptr) return menu;
    const std::string id = node->GetId().str();
    const bool operate = CanOperateObject(id);
    const bool view = !operate && CanViewObject(id);
    const int locked = operate ? 0 : kItemDisabled;
    if (CanTestSomething(node, selection)) {
        AppendItem(menu, 259, 34165, "ICON_TEST");
        AppendSeparator(menu);
    }
    AppendItem(menu, 294, view ? kViewCaptionText : kEditCaptionText, "ICON_EDIT",
               operate || view ? 0 : kItemDisabled);
    AppendItem(menu, 289, 34879, "ICON_CONFIG", locked);
    AppendSeparator(menu);
    if (operate) {
        if (selection.size() <= 1) {
            if (const CCommObj* object = FindNodeObject(node)) {
                if (IsObjectDisabled(*object))
                    AppendItem(menu, 267, 34802, "ICON_ALLOW");
                else
                    AppendItem(menu, 264, 33020, "ICON_FOBIT");
            }
        } else {
            const SelectionStates states = ClassifySelection(selection);
            if (states.someEnabled) AppendItem(menu, 264, 33020, "ICON_FOBIT");
            if (states.someDisabled) AppendItem(menu, 267, 34802, "ICON_ALLOW");
        }
        AppendSeparator(menu);
    }
    AppendItem(menu, 261, 32885, "ICON_CUT", locked);
    AppendItem(menu, 262, 34543, "ICON_COPY", locked);
    AppendSeparator(menu);
    AppendItem(menu, 271, 33520, "ICON_DELETE", locked);
    AppendSeparator(menu);
    AppendItem(menu, 273, 34910, "ICON_FIND");
    return menu;
}
