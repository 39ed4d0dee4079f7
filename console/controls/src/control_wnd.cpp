/*
 * Reads one row of a property form from a template key, builds its windows under a host window and
 * moves values between them and m_strValue. LoadTemplate comes first: it fills the type, flags and
 * choices from which CreateControl picks the windows. SetValue, GetValue and IsValueValid branch
 * on the same type string, so a type's branches must agree on the control class they cast to.
 * Combo items carry raw pointers to entries of m_listChoices, which this object owns. A group box
 * is created at its starting place and moved under its rows later.
 */
#include "console/controls/control_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <list>
#include <utility>

#include "arborstore/arborstore.h"
#include "console/controls/choice_fetch_wnd.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/dyn_evt_combo_box.h"
#include "console/controls/dyn_evt_edit.h"
#include "console/controls/group_box_placer.h"
#include "console/controls/monitor_tree_ex.h"
#include "console/controls/plugin_combo_box.h"
#include "console/controls/window_text_measure.h"
#include "console/core/tree_data.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_grouop_box.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_sys_link_ctrl.h"
#include "skin/resources/skin_colour.h"

namespace {

// Measured from the row's y, not from the combo's top. It makes room for the opened list; the row
// itself still counts as 24 high.
constexpr int kComboListHeight = 124;
// A template's row count of a multi-line text box is read as it stands; a box never grows past
// this many rows (far taller than any form), so that no count makes its bottom overflow.
constexpr int kMaxTextRows = 1000;
constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;

std::string Translated(const std::string& text) {
    return CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(), text);
}

// Strips blanks, tabs and line ends from both ends and keeps those inside; a text of nothing else
// becomes empty, which IsValueValid treats as missing.
std::string Trimmed(const CString& text) {
    std::string s = text.GetString();
    const char* blanks = " \t\r\n";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Chooses item `index`; an editable combo also shows its text in the edit, so that what the
// operator sees is what GetValue reads.
void ChooseItem(CDSComboBox* combo, int index) {
    if (combo->ComboStyle() != CBS_DROPDOWN) {
        combo->SetCurSel(index);
        return;
    }
    CString text;
    combo->GetLBText(index, text);
    combo->SetText(text.GetString());
}

// The types that can carry the mandatory star; MultiEdit is not among them.
bool IsEditRow(const std::string& type) {
    return type == "textbox" || type == "textboxproperty" || type == "passwordtextbox";
}

}  // namespace

CControlWnd::CControlWnd() = default;

CControlWnd::~CControlWnd() {
    CancelFetch();
    JoinWorker();
    ClearChoices();
    // The row's windows go before the choices their items point at would be needed again.
    m_windows.clear();
}

// Combo items still hold these pointers as item data, so GetChoice must not be used on them
// afterwards.
void CControlWnd::ClearChoices() {
    for (CDropData* choice : m_listChoices) delete choice;
    m_listChoices.clear();
}

// CreateControl sets this only for a daytimectrl row, whose time part it is.
CWnd* CControlWnd::GetSecondControl() const { return m_pSecondPicker; }

// ---- Reading the template ------------------------------------------------------------------

void CControlWnd::LoadTemplate(void*& key, const char* keyPath, const char* table) {
    LoadTemplate(key, keyPath, table, GetDataHost().GetLocalTreeFile());
}

void CControlWnd::LoadTemplate(void*& key, const char* keyPath, const char* table,
                               void*& treeFile) {
    // Stored before the key is opened, so path and table are known even when opening fails and the
    // other fields keep their former values.
    m_strKeyPath = keyPath != nullptr ? keyPath : "";
    m_strTableName = table != nullptr ? table : "";
    bool openedHere = false;
    // `key` is in and out. A usable handle is moved to this row's path and left open for the
    // caller's next row; -1, or a handle that cannot be moved, is replaced by a fresh open from
    // the tree file.
    if (key == reinterpret_cast<void*>(-1) || ARB_ReopenSubKey(key, m_strKeyPath, 8) != 1) {
        ARB_CloseARBHandle(key);
        key = reinterpret_cast<void*>(-1);
        const int opened = ARB_OpenKey(treeFile, key, m_strTableName, m_strKeyPath, 8);
        if (opened != 1) {
            LogDatalaneError(static_cast<unsigned>(opened));
            ARB_CloseARBHandle(key);
            // Reset to -1 after closing, so that the next call opens afresh instead of using a
            // closed handle.
            key = reinterpret_cast<void*>(-1);
            return;
        }
        openedHere = true;
    }
    m_strSaveName = GetTreePropertyString("zqsavename", "", key);
    // The name is the last part of the path: "a\b\c" gives "c", and a path without a backslash is
    // taken whole.
    const std::size_t slash = m_strKeyPath.find_last_of('\\');
    m_strName = slash == std::string::npos ? m_strKeyPath : m_strKeyPath.substr(slash + 1);
    // Any path containing "page3" is a MultiEdit row, whatever control type the key holds.
    m_strControlType = m_strKeyPath.find("page3") != std::string::npos
                           ? "MultiEdit"
                           : GetTreePropertyString("zqcontroltype", "", key);
    m_strLabel = GetTreePropertyString("zqlabel", "", key);
    m_strLink = GetTreePropertyString("zqlink", "", key);
    m_bMust = GetTreePropertyInt("zqismust", 0, key) == 1;
    m_strDll = GetTreePropertyString("zqdll", "", key);
    m_strDllFun = GetTreePropertyString("zqdllfun", "", key);
    m_strHelp = Translated(GetTreePropertyString("zqhelp", "", key));
    m_strDefault = GetTreePropertyString("zqdefault", "", key);
    m_strFollowName = GetTreePropertyString("zqfollowname", "", key);
    m_bHide = GetTreePropertyInt("zqishide", 0, key) == 1;
    m_bSort = GetTreePropertyInt("zqissort", 0, key) == 1;
    m_strStyle = GetTreePropertyString("zqstyle", "", key);
    m_bOnlyNumber = GetTreePropertyInt("zqisonlynum", 0, key) == 1;
    m_bHasParent = GetTreePropertyInt("zqhasparent", 0, key) == 1;
    m_bReadOnly = GetTreePropertyInt("zqisreadonly", 0, key) == 1;
    m_bSort = GetTreePropertyInt("zqissort", 0, key) == 1;  // the second reading counts
    m_bSaveInMain = GetTreePropertyString("zqsaveinmain", "", key) == "1";
    m_nRows = GetTreePropertyInt("zqrows", 1, key);
    if (m_strControlType == "combobox" || m_strControlType == "dropbox") {
        const int count = std::atoi(GetTreePropertyString("zqparamnum", "", key).c_str());
        // Choices past the highest numbered choice property the key holds cannot exist: a
        // count beyond it (a mistyped template) costs no further reads.
        int highest = 0;
        std::list<std::pair<std::string, vorn::VariableData>> properties;
        if (count > 0 && ARB_SelectKeyPropertys(key, properties) == 1)
            for (const auto& property : properties) {
                int index = 0;
                char tail[16] = "";
                // Both a number and a suffix are required: "zqparam12name" gives 12, while
                // "zqparamnum" fails at the number and is skipped. With a count of 500 and 3 as
                // the highest index, the loop below runs three times.
                if (std::sscanf(property.first.c_str(), "zqparam%d%15s", &index, tail) == 2)
                    highest = std::max(highest, index);
            }
        for (int i = 1; i <= std::min(count, highest); ++i) {
            char name[48];
            std::snprintf(name, sizeof name, "zqparam%dname", i);
            std::string text;
            const bool found = ReadTreePropertyString(name, text, key);
            std::snprintf(name, sizeof name, "zqparam%dcontent", i);
            const std::string content = GetTreePropertyString(name, "", key);
            std::snprintf(name, sizeof name, "zqparam%dicon", i);
            const std::string icon = GetTreePropertyString(name, "", key);
            if (found) text = Translated(text);
            // A choice needs both a shown text and a value; the icon may be empty. Gaps in the
            // numbering are skipped, not taken as the end.
            if (text.empty() || content.empty()) continue;
            // Owned by m_listChoices until ClearChoices deletes it.
            m_listChoices.push_back(new CDropData{content, text, icon});
        }
    }
    // Only a handle opened by this call is closed; one that was passed in and reused stays with
    // the caller.
    if (openedHere) {
        ARB_CloseARBHandle(key);
        key = reinterpret_cast<void*>(-1);
    }
}

// ---- Creating the row ----------------------------------------------------------------------

void CControlWnd::ApplyFont(CWnd* window, CWnd* parent) {
    if (window == nullptr || window->m_hWnd == nullptr || parent == nullptr) return;
    // The font is borrowed from the parent, which must keep it alive while the row's windows
    // exist. The final 0 asks for no immediate redraw.
    window->SendMessage(WM_SETFONT, static_cast<WPARAM>(parent->SendMessage(WM_GETFONT)), 0);
}

// Used when the row is created and again when fetched choices arrive. With `select`, the choice
// whose shown text equals m_strDefault is selected.
void CControlWnd::InsertChoicesInto(bool select) {
    auto* combo = dynamic_cast<CDynEvtComboBox*>(m_pControl);
    if (combo == nullptr) return;
    int index = 0;
    for (CDropData* choice : m_listChoices) {
        const BOOL inserted = choice->m_strImage.empty()
                                  ? combo->InsertString(index, choice->m_strText.c_str())
                                  : combo->InsertStringWithIcon(index, choice->m_strText.c_str(),
                                                                choice->m_strImage.c_str());
        // A failed insert does not advance the index, so the item data that follows still lands on
        // the right items.
        if (!inserted) continue;
        combo->SetItemData(index, reinterpret_cast<DWORD_PTR>(choice));
        if (select && choice->m_strText == m_strDefault) combo->SetCurSel(index);
        ++index;
    }
}

// Creates the row's windows at `y` and returns the y for the next row. Ids are taken by raising
// idCounter first, so the caller's value is the last one used. A hidden row, one without a type or
// one without a parent creates nothing and returns y unchanged. A row with a follow name leaves
// its right half free and returns its own line, so that the next row, flagged as having a parent,
// is placed beside it.
int CControlWnd::CreateControl(CWnd* parent, int y, int& idCounter) {
    if (m_bHide || m_strControlType.empty() || parent == nullptr) return y;
    CDataHost& host = GetDataHost();
    const std::string& type = m_strControlType;
    const bool follow = !m_strFollowName.empty();
    const bool right = m_bHasParent != 0;
    // m_windows owns each window; the raw pointer returned stays valid when the vector grows,
    // because only the unique_ptr moves.
    auto keep = [this](std::unique_ptr<CWnd> window) {
        CWnd* raw = window.get();
        m_windows.push_back(std::move(window));
        return raw;
    };

    if (type == "groupbox") {
        auto text = std::make_unique<CDSStatic>();
        text->Create(m_strDefault.c_str(), kVisibleChild, CRect(20, y + 22, 534, y + 38), parent,
                     static_cast<UINT>(++idCounter));
        ApplyFont(text.get(), parent);
        m_pGroupText = static_cast<CDSStatic*>(keep(std::move(text)));
        // A note that fits gives -1 + 1 = 0 extra lines, so the frame runs from y + 7 to y + 72,
        // 65 high. An overflow of 1 gives 2 lines and a height of 72 + 48 - 7 = 113.
        const int lines = GetTextLineOverflow(m_pGroupText) + 1;
        if (!m_strLink.empty()) {
            // The link starts on the same rectangle as the note; MoveGroupBox later puts it in the
            // frame's lower right corner and shortens the note.
            auto link = std::make_unique<CDSSysLinkCtrl>();
            link->Create("", CRect(20, y + 22, 534, y + 38), static_cast<UINT>(++idCounter),
                         parent);
            link->SetLinkText(m_strLink.c_str());
            link->m_clrBack = skin::SkinColour(skin::kDialogBackColour);
            ApplyFont(link.get(), parent);
            m_pLink = static_cast<CDSSysLinkCtrl*>(keep(std::move(link)));
        }
        // Made after the note and the link on purpose: PlaceBelowFollowingRows takes the visible
        // windows after the frame as the rows made later.
        auto frame = std::make_unique<CDSGrouopBox>();
        frame->Create(m_strLabel.c_str(), kVisibleChild | BS_GROUPBOX,
                      CRect(10, y + 7, 544, y + 72 + 24 * lines), parent,
                      static_cast<UINT>(++idCounter));
        ApplyFont(frame.get(), parent);
        m_pGroupBox = static_cast<CDSGrouopBox*>(keep(std::move(frame)));
        m_nGroupHeight = 72 + 24 * lines - 7;
        m_bGroupPlaced = false;
        auto placer = std::make_unique<CGroupBoxPlacer>(*this);
        if (placer->CreateIn(parent)) keep(std::move(placer));
        // The box takes no height here: the rows that follow start at the same y, and the box is
        // moved below them afterwards.
        return y;
    }

    // The label, and the overflow of a long one.
    const int top = y;
    int overflow = -1;
    // A row in the right half has no label of its own.
    if (!right && !m_strLabel.empty()) {
        auto label = std::make_unique<CDSStatic>();
        const CRect rect =
            m_bCompactLabel ? CRect(25, y + 7, 95, y + 24) : CRect(10, y + 7, 120, y + 24);
        // A check box shows its label on the button itself, so this static stays empty and never
        // counts as overflowing.
        label->Create(type == "checkbox" ? "" : m_strLabel.c_str(), kVisibleChild, rect, parent,
                      static_cast<UINT>(++idCounter));
        ApplyFont(label.get(), parent);
        m_pLabel = static_cast<CDSStatic*>(keep(std::move(label)));
        overflow = GetTextLineOverflow(m_pLabel);
        // With y = 100 and an overflow of 1 the label becomes 29 high, the control line moves to
        // 105 and the next row starts at 136.
        if (overflow >= 0) {
            m_pLabel->MoveWindow(rect.left, rect.top, rect.Width(), 17 + 12 * overflow);
            y = y + 24 + 12 * overflow - 31;
        }
    }

    int bottom = y + 24;
    const UINT id = static_cast<UINT>(++idCounter);
    if (type == "MultiEdit" || type == "textbox" || type == "textboxproperty" ||
        type == "passwordtextbox") {
        DWORD style = kVisibleChild | WS_TABSTOP;
        CRect rect;
        if (type == "MultiEdit") {
            style |= ES_MULTILINE | ES_WANTRETURN | (m_bOnlyNumber ? ES_NUMBER : 0);
            rect = CRect(120, y + 5, 520, y + 121);
            bottom = y + 121;
        } else {
            const bool textbox = type == "textbox";
            // A count of 0 or less gives one row. Three rows end at y + 73, one row at y + 25.
            // Only "textbox" uses the count; the other types have fixed heights.
            const int rows = textbox ? std::clamp(m_nRows, 1, kMaxTextRows) : 1;
            if (type == "passwordtextbox") style |= ES_PASSWORD;
            if (textbox && m_bOnlyNumber) style |= ES_NUMBER;
            style |= rows > 1 ? (ES_MULTILINE | ES_WANTRETURN) : ES_AUTOHSCROLL;
            bottom = textbox ? y + 24 * rows + 1 : y + 24;
            rect = right ? CRect(360, y + 5, 540, bottom)
                         : CRect(140, y + 5, follow ? 340 : 540, bottom);
        }
        auto edit = std::make_unique<CDynEvtEdit>();
        edit->Create(m_strDefault.c_str(), style, rect, parent, id);
        // Read-only stops typing only; SetValue can still change the text.
        if (m_bReadOnly && type != "MultiEdit") edit->SendMessage(EM_SETREADONLY, TRUE, 0);
        // The limit applies to what the operator enters, not to text set by the program, so a
        // longer stored password is not cut.
        if (type == "passwordtextbox") edit->SendMessage(EM_LIMITTEXT, 90, 0);
        ApplyFont(edit.get(), parent);
        m_pControl = keep(std::move(edit));
    } else if (type == "checkbox") {
        auto box = std::make_unique<CDSButton>();
        const CRect rect =
            right ? CRect(360, y + 7, 540, y + 24) : CRect(140, y + 7, follow ? 340 : 540, y + 24);
        box->Create(m_strLabel.c_str(), kVisibleChild | BS_AUTOCHECKBOX, rect, parent, id);
        ApplyFont(box.get(), parent);
        m_pControl = keep(std::move(box));
    } else if (type == "combobox" || type == "dropbox") {
        const bool plugin = HasPluginChoices();
        const bool list = type == "combobox";
        // A "combobox" only lets the operator pick from the list; a "dropbox" also takes typed
        // text, which GetValue returns as the value.
        DWORD style = kVisibleChild | CBS_HASSTRINGS | (m_bSort ? CBS_SORT : 0) |
                      (list ? (WS_TABSTOP | CBS_DROPDOWNLIST) : CBS_DROPDOWN);
        CRect rect;
        if (list) {
            // With plugin choices the combo ends 82 pixels earlier to make room for the fetch
            // button: 457 + 82 = 539, or 257 + 82 = 339 in a shared row.
            const int edge = plugin ? (follow ? 257 : 457) : (follow ? 339 : 539);
            rect = right ? CRect(348, y + 5, 539, y + kComboListHeight)
                         : CRect(140, y + 4, edge, y + kComboListHeight);
        } else {
            rect = right ? CRect(347, y + 5, 538, y + kComboListHeight)
                         : CRect(140, y + 5, follow ? 338 : 539, y + kComboListHeight);
        }
        auto combo = std::make_unique<CDynEvtComboBox>();
        combo->Create(style, rect, parent, id);
        ApplyFont(combo.get(), parent);
        m_pControl = keep(std::move(combo));
        auto* box = static_cast<CDynEvtComboBox*>(m_pControl);
        // A combobox with plugin choices is left empty until they are fetched, and SetComboItems
        // fills it. A dropbox with plugin choices gets one explanatory item; otherwise the
        // template's choices go in.
        if (list && !plugin) {
            InsertChoicesInto(true);
        } else if (!list && plugin) {
            box->InsertString(0, host.LoadText(kTextFetchedLater).c_str());
        } else if (!list) {
            int index = 0;
            for (CDropData* choice : m_listChoices) {
                if (!box->InsertString(index, choice->m_strText.c_str())) continue;
                box->SetItemData(index, reinterpret_cast<DWORD_PTR>(choice));
                if (choice->m_strText == m_strDefault) box->SetText(m_strDefault.c_str());
                ++index;
            }
        }
        // When no default matched, the first item is chosen. An empty combo is left alone.
        if (box->GetCount() > 0 && box->GetCurSel() < 0) ChooseItem(box, 0);
        if (list && plugin) {
            const int edge = rect.right;
            auto button = std::make_unique<CDynEvtButton>(parent);
            // The button's id is the combo's id plus a fixed offset, so it does not use up
            // idCounter and can be traced back to its combo.
            button->Create(host.LoadText(kTextFetch).c_str(), kVisibleChild | BS_OWNERDRAW,
                           CRect(edge + 2, y + 5, edge + 82, y + 25), parent,
                           static_cast<UINT>(idCounter) + kFetchButtonOffset);
            ApplyFont(button.get(), parent);
            m_pDllButton = static_cast<CDynEvtButton*>(keep(std::move(button)));
            auto receiver = std::make_unique<CChoiceFetchWnd>(*this);
            receiver->CreateIn(parent);
            m_pReceiver = static_cast<CChoiceFetchWnd*>(keep(std::move(receiver)));
        }
    } else if (type == "monitorTypebox") {
        auto combo = std::make_unique<CPluginComboBox>();
        const CRect rect = right ? CRect(347, y + 5, 538, y + kComboListHeight)
                                 : CRect(139, y + 5, follow ? 338 : 540, y + kComboListHeight);
        combo->Create(kVisibleChild | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST, rect, parent,
                      id);
        ApplyFont(combo.get(), parent);
        combo->FillPluginTypes();
        m_pControl = keep(std::move(combo));
    } else if (type == "monitorbox") {
        auto combo = std::make_unique<CMonitorComboEx>(m_monitorSource);
        const CRect rect = right ? CRect(347, y + 5, 538, y + kComboListHeight)
                                 : CRect(139, y + 5, follow ? 338 : 540, y + kComboListHeight);
        combo->Create(kVisibleChild | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST, rect, parent,
                      id);
        ApplyFont(combo.get(), parent);
        if (m_strStyle == "groupdevice") {
            combo->m_pNotifyWnd = parent;
            combo->CreateCheckDropTree(0, TreeData::kKindGroup, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE);
            combo->m_nMinKind = TreeData::kKindGroup;
        } else {
            // One object of any kind, from a tree made when the operator first opens it.
            combo->m_bCreateOnOpen = 1;
            combo->m_nMinKind = TreeData::kKindMonitor;
            combo->m_dwMask = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE;
        }
        m_pControl = keep(std::move(combo));
    } else if (type == "dayctrl" || type == "timectrl" || type == "daytimectrl") {
        const bool time = type == "timectrl";
        auto picker = std::make_unique<CDateTimeCtrl>();
        CRect rect(139, y + 6, follow ? 337 : 541, y + 27);
        const int l = overflow;
        // Without overflow l is -1: the date runs from 138 to 339 and the time from 345 to 541,
        // leaving a gap of 6.
        if (type == "daytimectrl") rect = CRect(l + 139, y + 6, (404 - l) / 2 + 137, y + 27);
        picker->Create(kVisibleChild | WS_TABSTOP | (time ? DTS_TIMEFORMAT : DTS_SHORTDATEFORMAT),
                       rect, parent, id);
        if (!time) picker->SetFormat(host.LoadText(kTextDateDisplay).c_str());
        ApplyFont(picker.get(), parent);
        m_pControl = keep(std::move(picker));
        if (type == "daytimectrl") {
            auto second = std::make_unique<CDateTimeCtrl>();
            second->Create(kVisibleChild | WS_TABSTOP | DTS_TIMEFORMAT,
                           CRect((404 - l) / 2 + 143, y + 6, 541, y + 27), parent,
                           static_cast<UINT>(++idCounter));
            ApplyFont(second.get(), parent);
            m_pSecondPicker = static_cast<CDateTimeCtrl*>(keep(std::move(second)));
        }
        bottom = y + 27;
    } else {
        --idCounter;  // a type without a control takes no id
        bottom = y + 24;
    }

    if (IsEditRow(type) && m_bMust) {
        auto mark = std::make_unique<CDSStatic>();
        mark->Create("*", kVisibleChild | SS_CENTERIMAGE, CRect(543, y + 7, 560, y + 24), parent,
                     static_cast<UINT>(++idCounter));
        ApplyFont(mark.get(), parent);
        m_pMandatoryMark = static_cast<CDSStatic*>(keep(std::move(mark)));
    }
    // The next row shares this line, so it gets the line itself, already lowered by a long label.
    if (follow) return y;
    if (overflow >= 0) return top + 24 + 12 * overflow;
    return bottom;
}

// ---- Values --------------------------------------------------------------------------------

CDropData* CControlWnd::GetChoice(int row) const {
    // Returns null for a row that is not a combo and for an index out of range, including -1 for
    // no selection. The pointer still belongs to m_listChoices.
    auto* combo = dynamic_cast<CDSComboBox*>(m_pControl);
    if (combo == nullptr || row < 0 || row >= combo->GetCount()) return nullptr;
    return reinterpret_cast<CDropData*>(combo->GetItemData(row));
}

// Reads "2024-02-29 08:30:00". All six numbers must be present and in range; on failure `out` is
// untouched. Text after the seconds is ignored.
bool CControlWnd::ParseStoredTime(const std::string& text, SYSTEMTIME& out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute,
                    &second) != 6)
        return false;
    // February allows 29 here; the leap-year test below then refuses it where it does not exist,
    // so 2000-02-29 passes and 1900-02-29 fails.
    static const int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > kMonthDays[month - 1] || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    out = SYSTEMTIME{};
    out.wYear = static_cast<WORD>(year);
    out.wMonth = static_cast<WORD>(month);
    out.wDay = static_cast<WORD>(day);
    out.wHour = static_cast<WORD>(hour);
    out.wMinute = static_cast<WORD>(minute);
    out.wSecond = static_cast<WORD>(second);
    return true;
}

// Returns an empty string when there is no picker, when it holds no valid time or when the result
// does not fit the buffer; GetValue then keeps the old value.
std::string CControlWnd::FormatPicker(CDateTimeCtrl* picker, const char* pattern) {
    SYSTEMTIME st{};
    if (picker == nullptr || picker->GetTime(&st) != GDT_VALID) return std::string();
    char buffer[64];
    struct tm fields {};
    // A struct tm counts years from 1900 and months from 0: March 2024 is 124 and 2. The weekday
    // and day of year stay 0, so patterns must not use them.
    fields.tm_year = st.wYear - 1900;
    fields.tm_mon = st.wMonth - 1;
    fields.tm_mday = st.wDay;
    fields.tm_hour = st.wHour;
    fields.tm_min = st.wMinute;
    fields.tm_sec = st.wSecond;
    if (std::strftime(buffer, sizeof buffer, pattern, &fields) == 0) return std::string();
    return buffer;
}

// Puts a stored value into the control. Before the window exists the value is only remembered in
// m_strValue. Null counts as empty.
void CControlWnd::SetValue(const char* value) {
    const std::string v = value != nullptr ? value : "";
    if (m_pControl == nullptr || m_pControl->m_hWnd == nullptr) {
        m_strValue = v;
        return;
    }
    const std::string& type = m_strControlType;
    if (type == "textbox" || type == "passwordtextbox" || type == "MultiEdit" ||
        type == "textboxproperty") {
        m_strValue = v;
        m_pControl->SetWindowText(v.c_str());
    } else if (type == "checkbox") {
        m_strValue = v;
        static_cast<CDSButton*>(m_pControl)->SetCheck(v == "1" ? 1 : 0, FALSE);
    } else if (type == "combobox") {
        auto* combo = static_cast<CDSComboBox*>(m_pControl);
        // An empty value selects the first item and leaves m_strValue unchanged.
        if (v.empty()) {
            combo->SetCurSel(0);
            return;
        }
        // Kept even when no choice matches. While a list still waits for its choices, GetValue
        // finds none selected and this value survives.
        m_strValue = v;
        for (int i = 0; i < combo->GetCount(); ++i) {
            const CDropData* choice = GetChoice(i);
            if (choice != nullptr && choice->m_strValue == v) {
                combo->SetCurSel(i);
                break;
            }
        }
    } else if (type == "dropbox") {
        if (v.empty()) return;
        m_strValue = v;
        auto* combo = static_cast<CDSComboBox*>(m_pControl);
        for (int i = 0; i < combo->GetCount(); ++i) {
            const CDropData* choice = GetChoice(i);
            if (choice != nullptr && choice->m_strValue == v) {
                ChooseItem(combo, i);
                return;
            }
        }
        // A value that belongs to no choice is shown as free text, with the selection removed
        // first.
        combo->SetCurSel(-1);
        combo->SetText(v.c_str());
    } else if (type == "monitorTypebox") {
        m_strValue = v;
        if (v.empty()) return;
        auto* combo = static_cast<CPluginComboBox*>(m_pControl);
        for (int i = 0; i < combo->GetCount(); ++i) {
            const CPluginComboBox::Entry* entry = combo->GetEntry(i);
            if (entry != nullptr && entry->m_strKey == v) {
                combo->SetCurSel(i);
                break;
            }
        }
    } else if (type == "monitorbox") {
        m_strValue = v;
        // The stored value is an id; without a lookup function or a matching node the control
        // stays as it is, but m_strValue keeps the id.
        if (v.empty() || !m_monitorSource.findNode) return;
        TreeData* node = m_monitorSource.findNode(v);
        if (node == nullptr) return;
        auto* combo = static_cast<CMonitorComboEx*>(m_pControl);
        combo->m_pCurrentNode = node;
        // The combo shows the node's path, while GetValue reads the id from m_pCurrentNode.
        combo->InsertString(0, CMonitorTreeEx::GetItemPath(node).GetString());
        combo->SetCurSel(0);
    } else if (type == "dayctrl" || type == "timectrl" || type == "daytimectrl") {
        m_strValue = v;
        SYSTEMTIME st{};
        // A time alone gets a fixed date in front so that ParseStoredTime accepts it: "08:30:00"
        // becomes "2000-10-10 08:30:00". GetValue drops the date again.
        const std::string text = type == "timectrl" ? "2000-10-10 " + v : v;
        if (!ParseStoredTime(text, st)) return;
        static_cast<CDateTimeCtrl*>(m_pControl)->SetTime(&st);
        // Both pickers get the full moment, though the first supplies only the day and the second
        // only the time when read back.
        if (m_pSecondPicker != nullptr) m_pSecondPicker->SetTime(&st);
    }
}

// Stores one text and shows another. GetValue has no branch for textboxproperty, so such a row
// keeps the stored value, whereas a textbox would read the shown text back.
void CControlWnd::SetValueText(const char* value, const char* shown) {
    m_strValue = value != nullptr ? value : "";
    if (m_pControl != nullptr && m_pControl->m_hWnd != nullptr)
        m_pControl->SetWindowText(shown != nullptr ? shown : "");
}

// Copies the control's state into m_strValue. Where nothing usable is chosen, the combobox,
// monitor and date types leave the earlier value in place.
void CControlWnd::GetValue() {
    if (m_pControl == nullptr || m_pControl->m_hWnd == nullptr) return;
    const std::string& type = m_strControlType;
    if (type == "textbox" || type == "MultiEdit") {
        CString text;
        m_pControl->GetWindowText(text);
        m_strValue = Trimmed(text);
    } else if (type == "passwordtextbox") {
        CString text;
        m_pControl->GetWindowText(text);
        // A password is not trimmed: blanks at its ends are part of it.
        m_strValue = text.GetString();
    } else if (type == "checkbox") {
        m_strValue = static_cast<CDSButton*>(m_pControl)->GetCheck() == 1 ? "1" : "0";
    } else if (type == "combobox") {
        const CDropData* choice = GetChoice(static_cast<CDSComboBox*>(m_pControl)->GetCurSel());
        if (choice != nullptr) m_strValue = choice->m_strValue;
    } else if (type == "dropbox") {
        auto* combo = static_cast<CDSComboBox*>(m_pControl);
        const std::string shown = combo->GetText().GetString();
        m_strValue = shown;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            if (shown != text.GetString()) continue;
            const CDropData* choice = GetChoice(combo->GetCurSel());
            if (choice != nullptr) m_strValue = choice->m_strValue;
            break;
        }
    } else if (type == "monitorTypebox") {
        auto* combo = static_cast<CPluginComboBox*>(m_pControl);
        const CPluginComboBox::Entry* entry = combo->GetEntry(combo->GetCurSel());
        if (entry != nullptr) m_strValue = entry->m_strKey;
    } else if (type == "monitorbox") {
        const TreeData* node = static_cast<CMonitorComboEx*>(m_pControl)->m_pCurrentNode;
        if (node != nullptr) m_strValue = node->GetId().GetString();
    } else if (type == "dayctrl") {
        const std::string text =
            FormatPicker(static_cast<CDateTimeCtrl*>(m_pControl), kStoredTimePattern);
        if (!text.empty()) m_strValue = text;
    } else if (type == "timectrl") {
        const std::string text = FormatPicker(static_cast<CDateTimeCtrl*>(m_pControl), "%H:%M:%S");
        if (!text.empty()) m_strValue = text;
    } else if (type == "daytimectrl") {
        const std::string day = FormatPicker(static_cast<CDateTimeCtrl*>(m_pControl), "%Y-%m-%d");
        const std::string time = FormatPicker(m_pSecondPicker, "%H:%M:%S");
        // Both halves must be readable, or the earlier value stays; a day is never stored without
        // its time.
        if (!day.empty() && !time.empty()) m_strValue = day + " " + time;
    }
}

// Judges m_strValue for text, dropbox and monitorbox rows, so GetValue must have run first; a
// combobox is judged by its current selection. Hidden rows and rows without a control are valid.
int CControlWnd::IsValueValid() {
    if (m_bHide || m_pControl == nullptr) return 1;
    const std::string& type = m_strControlType;
    // Empty is refused only for a mandatory row. A textbox of blanks alone counts as empty because
    // GetValue trimmed it; a password of blanks does not.
    if (type == "textbox" || type == "passwordtextbox")
        return !m_strValue.empty() || !m_bMust ? 1 : 0;
    if (type == "combobox") {
        auto* combo = static_cast<CDSComboBox*>(m_pControl);
        return GetChoice(combo->GetCurSel()) != nullptr ? 1 : 0;
    }
    // These two need a value whether or not the row is marked mandatory.
    if (type == "dropbox" || type == "monitorbox") return m_strValue.empty() ? 0 : 1;
    return 1;
}

void CControlWnd::SetComboItems(std::list<CDropData*>& items) {
    auto* combo = m_strControlType == "combobox" ? dynamic_cast<CDSComboBox*>(m_pControl) : nullptr;
    // Taken before the choices are added: InsertChoicesInto inserts the whole list from index 0,
    // so running it on a filled combo would show the earlier choices twice.
    const bool wasEmpty = combo != nullptr && combo->GetCount() == 0;
    // The splice moves the entries, leaving `items` empty and this object as the owner that
    // deletes them.
    m_listChoices.splice(m_listChoices.end(), items);
    if (wasEmpty) InsertChoicesInto(false);
}

// ---- Moving a group box --------------------------------------------------------------------

namespace {

// A child's rectangle in its parent's client coordinates.
CRect RectInParent(HWND window, HWND parent) {
    CRect rect;
    ::GetWindowRect(window, &rect);
    // Without a parent the rectangle stays in screen coordinates.
    if (parent != nullptr) {
        ::ScreenToClient(parent, reinterpret_cast<POINT*>(&rect.left));
        ::ScreenToClient(parent, reinterpret_cast<POINT*>(&rect.right));
    }
    return rect;
}

}  // namespace

// Does nothing unless both the frame and the note have windows. MoveGroupBox marks the box as
// placed, so a later PlaceBelowFollowingRows leaves it where this call put it.
void CControlWnd::PlaceAt(int y) {
    if (m_pGroupBox == nullptr || m_pGroupBox->m_hWnd == nullptr || m_pGroupText == nullptr ||
        m_pGroupText->m_hWnd == nullptr)
        return;
    const CRect frame = RectInParent(m_pGroupBox->m_hWnd, ::GetParent(m_pGroupBox->m_hWnd));
    MoveGroupBox(y - frame.Height() / 2 - frame.bottom - 14);
}

// Moves the box once, below the lowest of its rows; further calls return at once. It must run
// after those rows exist, since finding none also marks the box as placed.
void CControlWnd::PlaceBelowFollowingRows() {
    if (m_bGroupPlaced || m_pGroupBox == nullptr || m_pGroupBox->m_hWnd == nullptr ||
        m_pGroupText == nullptr || m_pGroupText->m_hWnd == nullptr)
        return;
    const HWND parent = ::GetParent(m_pGroupBox->m_hWnd);
    const CRect frame = RectInParent(m_pGroupBox->m_hWnd, parent);
    // The rows made after the group box: the visible windows after its frame among the host's
    // children (its own note and link come before the frame, its placer is hidden).
    int bottom = frame.top - 7;
    bool any = false;
    for (HWND h = ::GetWindow(m_pGroupBox->m_hWnd, GW_HWNDNEXT); h != nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(h)) continue;
        bottom = std::max(bottom, static_cast<int>(RectInParent(h, parent).bottom));
        any = true;
    }
    if (!any) {
        m_bGroupPlaced = true;
        return;
    }
    // Keeps the 7 pixels above the frame that CreateControl uses: with the frame at 107 and the
    // lowest row ending at 250, it moves by 150 to 257.
    MoveGroupBox(bottom + 7 - frame.top);
}

// Shifts frame and note by `d` pixels, downwards when positive. The callers have checked that both
// windows exist; the link is optional.
void CControlWnd::MoveGroupBox(int d) {
    m_bGroupPlaced = true;
    const HWND parent = ::GetParent(m_pGroupBox->m_hWnd);
    CRect frame = RectInParent(m_pGroupBox->m_hWnd, parent);
    frame.OffsetRect(0, d);
    m_pGroupBox->MoveWindow(&frame);
    CRect text = RectInParent(m_pGroupText->m_hWnd, parent);
    text.OffsetRect(0, d);
    if (m_pLink != nullptr && m_pLink->m_hWnd != nullptr) {
        // The link is sized to its text and set 10 pixels inside the corner: with the frame's
        // right edge at 544 and a text 60 wide, it spans 474 to 534 and the note ends at 474.
        const SIZE size = MeasureWindowText(m_pLink);
        const CRect link(frame.right - 10 - size.cx, frame.bottom - 10 - size.cy, frame.right - 10,
                         frame.bottom - 10);
        m_pLink->MoveWindow(&link);
        // The note ends where the link begins, however often the box is moved (it is made 10
        // pixels inside the frame's right edge).
        text.right = frame.right - 10 - size.cx;
    }
    m_pGroupText->MoveWindow(&text);
}
