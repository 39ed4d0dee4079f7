#include "console/frame/main_menu_tree.h"

#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kTreeKindPopup = 1;
constexpr int kTreeKindCommand = 16;
constexpr int kTreeKindSeparator = 256;
constexpr int kTreeStateDisabled = 0x3;

enum class Shown : unsigned char { Always, WithToolsRight, OutsideOem };

struct MenuRow {
    int kind = kTreeKindCommand;
    int command = 0;
    unsigned text = 0;
    unsigned tip = 0;               // 0: the text's id
    const char* literal = nullptr;  // a literal caption and tip instead of text ids
    const char* icon = nullptr;
    int children = 0;  // pop-ups: the rows of their own that follow
    Shown shown = Shown::Always;
    bool trimmed = false;    // blanks cut from both ends of the text
    bool adminOnly = false;  // disabled unless the user is an administrator
};

struct TopMenu {
    unsigned text;
    unsigned tip;
    int firstRow;
    int rowCount;  // rows of the table, pop-up children included
};

constexpr MenuRow kTreeRows[] = {
    // 0 (F)
    {.command = 503, .text = 33448},
    {.kind = kTreeKindSeparator},
    {.command = 57665, .text = 33204},
    // 1 (M)
    {.command = 508, .text = 34773, .tip = 34761},
    {.command = 506, .text = 34842, .icon = "APPADNBUS_ROOT"},
    // 2 (A)
    {.command = 509, .text = 34360, .icon = "ALETMANG_ROOT"},
    {.command = 510, .text = 32942, .icon = "ALERTLGO_ROOT"},
    {.command = 511, .text = 34553, .icon = "EVENTLGO_ROOT"},
    {.command = 512, .text = 33697, .icon = "OPLOG_ROOT"},
    // 3 (R)
    {.command = 514, .text = 33824, .icon = "REALTIME_REPORT_ROOT"},
    {.command = 515, .text = 34245, .icon = "TACKE_REPORT_ROOT"},
    {.command = 516, .text = 33125, .icon = "ERROR_ROPORT_ROOT"},
    {.command = 517, .text = 33447, .icon = "STATIC_REP_ROOT"},
    {.command = 518, .text = 33735, .icon = "STATIC_REP_ROOT"},
    {.command = 519, .text = 33196, .tip = 32810, .icon = "STATIC_REP_ROOT"},
    // 4 (O)
    {.command = 521, .text = 34474, .icon = "USERRIGHT_ROOT"},
    {.command = 522, .text = 33821, .icon = "EMAIL_SET_ROOT"},
    {.command = 523, .text = 33820, .icon = "MSG_SET_ROOT"},
    {.command = 524, .text = 33332, .icon = "ALERTTMP_SET_ROOT"},
    {.command = 525, .text = 34713, .icon = "TASKPLAL_SET_ROOT", .trimmed = true},
    {.command = 526, .text = 34895, .icon = "SYSSET_SET_ROOT"},
    // 5 (T)
    {.command = 527, .literal = "ping"},
    {.command = 528, .literal = "TraceRoute"},
    {.command = 529, .literal = "Telnet"},
    {.command = 530, .text = 34725},
    {.command = 532, .text = 162, .shown = Shown::WithToolsRight},
    {.command = 545, .text = 32854, .shown = Shown::WithToolsRight},
    {.kind = kTreeKindPopup,
     .text = 34841,
     .tip = 34099,
     .children = 4,
     .shown = Shown::WithToolsRight},
    {.command = 61217, .text = 33368},
    {.command = 61218, .text = 34157},
    {.command = 589, .text = 32819},
    {.command = 588, .text = 32861},
    {.kind = kTreeKindPopup, .text = 32940, .children = 1, .shown = Shown::WithToolsRight},
    {.command = 531, .text = 33069, .adminOnly = true},
    // 6 (H)
    {.command = 541, .text = 33696, .shown = Shown::OutsideOem},
    {.command = 595, .text = 33201, .shown = Shown::OutsideOem},
    {.command = 57664, .text = 34473},
};

constexpr TopMenu kTopMenus[kMainMenuCount] = {
    {34761, 34761, 0, 3},  {33228, 33228, 3, 2},   {34874, 34761, 5, 4},  {34359, 34359, 9, 6},
    {34605, 34605, 15, 6}, {33726, 33473, 21, 13}, {34509, 34509, 34, 3},
};

constexpr bool TreeTableIsWellFormed() {
    int next = 0;
    for (const TopMenu& menu : kTopMenus) {
        if (menu.firstRow != next) return false;
        next += menu.rowCount;
    }
    return next == static_cast<int>(std::size(kTreeRows));
}
static_assert(TreeTableIsWellFormed());

struct TreeItemDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using TreeItemPtr = std::unique_ptr<DSMenuItem, TreeItemDeleter>;

std::string TreeAppText(unsigned id) { return LoadText(id); }

std::string Trimmed(const std::string& text) {
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsShown(const MenuRow& row, const MenuTreeRights& rights) {
    switch (row.shown) {
        case Shown::WithToolsRight:
            return rights.canUseTools;
        case Shown::OutsideOem:
            return !rights.oem;
        default:
            return true;
    }
}

// Row `index` (a pop-up with its children) as a new item; `index` moves past what it used.
TreeItemPtr BuildRow(int& index, const MenuTreeRights& rights, CommandBarTextFn text) {
    const MenuRow& row = kTreeRows[index++];
    TreeItemPtr item;
    if (row.kind == kTreeKindSeparator) {
        item.reset(CreateDSMenuItem(0, kTreeKindSeparator, 0, "", "", nullptr));
    } else {
        std::string caption = row.literal != nullptr ? row.literal : text(row.text);
        std::string tip =
            row.literal != nullptr ? row.literal : text(row.tip != 0 ? row.tip : row.text);
        if (row.trimmed) {
            caption = Trimmed(caption);
            tip = Trimmed(tip);
        }
        const int state = row.adminOnly && !rights.isAdministrator ? kTreeStateDisabled : 0;
        item.reset(CreateDSMenuItem(row.kind == kTreeKindPopup ? 0 : row.command, row.kind, state,
                                    caption.c_str(), tip.c_str(), row.icon));
    }
    if (!item) return nullptr;
    for (int i = 0; i < row.children; ++i) {
        const bool shown = IsShown(kTreeRows[index], rights);
        TreeItemPtr child = BuildRow(index, rights, text);
        if (!child) return nullptr;
        if (!shown) continue;
        if (AppendDSMenuSubItem(item.get(), child.get()) < 0) return nullptr;
        child.release();
    }
    return item;
}

}  // namespace

MenuTreeRights CurrentMenuTreeRights() {
    MenuTreeRights rights;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return rights;
    rights.oem = app->m_bOem != 0;
    if (const CUser* user = app->GetCurrentUser()) {
        rights.canUseTools = user->CanUseTools();
        rights.isAdministrator = user->IsAdministrator();
    }
    return rights;
}

int BuildMenuTree(DSMenuItem*& root, DSMenuItem*& helpMenu, const MenuTreeRights& rights,
                  CommandBarTextFn text) {
    FreeDSMenuItem(root);
    root = nullptr;
    helpMenu = nullptr;
    if (text == nullptr) text = &TreeAppText;
    TreeItemPtr tree(CreateDSMenuItem(0, 0, 0, nullptr, nullptr, nullptr));
    if (!tree) return 0;
    DSMenuItem* last = nullptr;
    for (const TopMenu& top : kTopMenus) {
        const std::string caption = text(top.text);
        const std::string tip = text(top.tip);
        TreeItemPtr menu(
            CreateDSMenuItem(0, kTreeKindPopup, 0, caption.c_str(), tip.c_str(), nullptr));
        if (!menu) return 0;
        int index = top.firstRow;
        while (index < top.firstRow + top.rowCount) {
            const bool shown = IsShown(kTreeRows[index], rights);
            TreeItemPtr row = BuildRow(index, rights, text);
            if (!row) return 0;
            if (!shown) continue;
            if (AppendDSMenuSubItem(menu.get(), row.get()) < 0) return 0;
            row.release();
        }
        if (AppendDSMenuSubItem(tree.get(), menu.get()) < 0) return 0;
        last = menu.release();
    }
    root = tree.release();
    helpMenu = last;
    return 1;
}

int BuildMenuTree(DSMenuItem*& root, DSMenuItem*& helpMenu) {
    return BuildMenuTree(root, helpMenu, CurrentMenuTreeRights());
}
