// Feeds arbitrary bytes to the configuration area's readers of outside input. The first byte
// picks the reader (its low seven bits modulo 12); the rest is its input. Target 11 builds the
// property list page and then the simple property page as windows on a headless screen from
// random definitions and data.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/configuration/device_prop_dialog.h"
#include "console/configuration/device_simple_prop_dialog.h"
#include "console/configuration/ip_text.h"
#include "console/configuration/monitor_naming.h"
#include "console/configuration/property_check.h"
#include "console/configuration/property_fetch.h"
#include "console/configuration/rule_store.h"
#include "console/configuration/syslog_monitors.h"
#include "console/configuration/temporarily_disabled_dlg.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dev_prop_data.h"
#include "console/controls/edit_property_dialog.h"
#include "console/data/data_host.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree_node.h"
#include "console/data/threshold_item.h"
#include "foundation/values/variable_data.h"
#include "platform/archive.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "standins/nnm_service.h"
#include "testing/skin/skin_session.h"
#include "testing/temp_folder.h"

namespace {

// "name=value" lines of `text` from line `first` on.
std::vector<std::pair<std::string, std::string>> NameValues(const std::vector<std::string>& lines,
                                                            std::size_t first) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::size_t equals = lines[i].find('=');
        if (equals != std::string::npos)
            out.emplace_back(lines[i].substr(0, equals), lines[i].substr(equals + 1));
    }
    return out;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Reads little pieces of a page's input in turn; zeros once it runs out.
class PageBytes {
public:
    PageBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Int(int lo, int hi) {
        std::uint32_t v = 0;
        for (int i = 0; i < 2; ++i) v = (v << 8) | Byte();
        return lo + static_cast<int>(v % static_cast<std::uint32_t>(hi - lo + 1));
    }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool Done() const { return pos_ >= size_; }
    // A length byte, then that many bytes (fewer at the end).
    std::string Text(std::size_t longest) {
        std::string out;
        for (std::size_t n = std::min<std::size_t>(Byte(), longest); n > 0 && !Done(); --n)
            out.push_back(static_cast<char>(Byte()));
        return out;
    }
    // A name part: mostly one of a few, so that definitions and data meet.
    std::string Part() {
        static const char* const kParts[] = {"A", "B", "C", "Disks", "Users"};
        const int pick = Int(0, 5);
        return pick < 5 ? kParts[pick] : Text(12);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Texts of the console by id, so that a page's headers can be told apart.
class PageTextHost : public CDataHost {
public:
    std::string LoadText(int id) override { return "#" + std::to_string(id); }
};

std::string PageColumnHeader(const EntityTemplateAttr& field) {
    return field.m_strUnit.empty() ? field.m_strLabel
                                   : field.m_strLabel + "(" + field.m_strUnit + ")";
}

// A definition below `parent` (none: the page's own), with attributes and sub-definitions.
void AddPageRecord(PageBytes& in, EntityTemplateData& record, const std::string& parent,
                   int depth) {
    record.m_strName = parent.empty() ? "Page" : parent + "\\" + in.Part();
    record.m_nPropType = parent.empty() ? 2 : in.Int(-1, 3);
    record.m_bPermanent = in.Byte() % 6 != 0;
    record.m_bHidden = in.Byte() % 6 == 0;
    record.m_nIndex = in.Int(-2, 3);
    record.m_strLabel = in.Text(200);
    for (int a = in.Int(0, 4); a > 0 && !in.Done(); --a) {
        auto* field = new EntityTemplateAttr;
        field->m_strName = in.Part();
        field->m_strLabel = in.Text(40);
        if (in.Byte() % 2) field->m_strUnit = in.Text(8);
        record.m_attributes.push_back(field);
    }
    if (!record.m_attributes.empty()) {
        record.m_strShowSub = in.Byte() % 4 ? record.m_attributes.front()->m_strName : in.Part();
        if (in.Byte() % 2) record.m_strSort = record.m_attributes.back()->m_strName;
        record.m_strSortType = in.Byte() % 2 ? "int32" : "text";
    }
    if (depth >= 3) return;
    for (int c = in.Int(0, 4); c > 0 && !in.Done(); --c) {
        auto* sub = new EntityTemplateData;
        record.m_children.push_back(sub);
        AddPageRecord(in, *sub, record.m_strName, depth + 1);
    }
}

EntityTreeNode* AddPageNode(EntityTreeNode& parent, const std::string& path, int kind) {
    auto* node = new EntityTreeNode;
    node->m_strPath = path;
    node->m_nKind = kind;
    node->m_pParent = &parent;
    parent.m_children.push_back(node);
    return node;
}

// Data for the definitions below `record`: none, one or two nodes each, table rows (and rows of
// another path), values of any text, numbers or words to sort by.
void AddPageData(PageBytes& in, const EntityTemplateData& record, EntityTreeNode& node) {
    for (const EntityTemplateData* sub : record.m_children) {
        for (int copies = in.Int(0, 2); copies > 0 && !in.Done(); --copies) {
            EntityTreeNode* child = AddPageNode(node, sub->m_strName, in.Int(0, 2));
            if (sub->m_nPropType == 1 && child->m_nKind == 1) {
                for (int r = in.Int(0, 4); r > 0 && !in.Done(); --r) {
                    EntityTreeNode* row =
                        AddPageNode(*child, in.Byte() % 5 ? sub->m_strName : in.Part(), 0);
                    for (const EntityTemplateAttr* field : sub->m_attributes)
                        if (in.Byte() % 4) row->m_props[field->m_strName] = in.Text(30);
                    if (!sub->m_strSort.empty() && in.Byte() % 2)
                        row->m_props[sub->m_strSort] = std::to_string(in.Int(-50, 50));
                }
                continue;
            }
            child->m_props[GetLastPathPart(*sub)] = in.Text(30);
            for (const EntityTemplateAttr* field : sub->m_attributes)
                if (in.Byte() % 2) child->m_props[field->m_strName] = in.Text(30);
            AddPageData(in, *sub, *child);
        }
    }
}

// The texts as the windows take them: C strings, up to a NUL.
void PageRecordTexts(const EntityTemplateData& record, std::set<std::string>& titles) {
    titles.insert(record.m_strLabel.c_str());
    for (const EntityTemplateAttr* field : record.m_attributes)
        titles.insert(PageColumnHeader(*field).c_str());
    for (const EntityTemplateData* sub : record.m_children) PageRecordTexts(*sub, titles);
}

void PageDataValues(const EntityTreeNode& node, std::set<std::string>& values) {
    for (const auto& [name, value] : node.m_props) values.insert(value.c_str());
    for (const EntityTreeNode* child : node.m_children) PageDataValues(*child, values);
}

// A text shown whole, or cut to a known text's beginning and "....".
bool PageShows(const std::string& shown, const std::set<std::string>& known) {
    if (known.count(shown) != 0) return true;
    if (shown.size() < 4 || shown.compare(shown.size() - 4, 4, "....") != 0) return false;
    const std::string head = shown.substr(0, shown.size() - 4);
    for (const std::string& text : known)
        if (text.size() > head.size() && text.compare(0, head.size(), head) == 0) return true;
    return false;
}

void PageItems(CDSTreeCtrl::Node* first, std::vector<CDSTreeCtrl::Node*>& items) {
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        items.push_back(item);
        PageItems(item->pChild, items);
    }
}

void ChoosePageItem(CDevicePropDialog& page, CDSTreeCtrl::Node* item) {
    page.Tree().SelectItem(item);
    NMDSTREE record{};
    record.hdr.hwndFrom = page.Tree().m_hWnd;
    record.hdr.idFrom = CDevicePropDialog::kTree;
    record.hdr.code = DSTN_SELCHANGED;
    record.pCurItem = item;
    page.SendMessage(WM_NOTIFY, CDevicePropDialog::kTree, reinterpret_cast<LPARAM>(&record));
}

// The window's client area drawn into a bitmap of exactly its size.
void PrintPageClient(CWnd& wnd) {
    CRect client;
    wnd.GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) return;
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(client.Width(), client.Height(), &bits, true);
    if (bitmap == nullptr) std::abort();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PrintWindow(wnd.m_hWnd, dc, PW_CLIENTONLY);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// The tree shows the page's parts (one top item per shown part of kind 1 or 2), every title a
// label of the definitions or a row's value; the list of each chosen item shows labels and
// values of the definitions and the data only, under the page's headers or the table's columns.
void CheckPropertyPage(CDevicePropDialog& page, const EntityTemplateData& record,
                       const EntityTreeNode& data) {
    std::set<std::string> titles, values{std::string()};
    PageRecordTexts(record, titles);
    PageDataValues(data, values);
    std::size_t shownParts = 0;
    for (const EntityTemplateData* sub : record.m_children)
        if (sub->m_bPermanent != 0 && sub->m_bHidden == 0 &&
            (sub->m_nPropType == 1 || sub->m_nPropType == 2))
            ++shownParts;
    std::size_t tops = 0;
    for (CDSTreeCtrl::Node* item = page.Tree().GetRootItem(); item != nullptr; item = item->pNext)
        ++tops;
    if (tops != shownParts) std::abort();
    std::vector<CDSTreeCtrl::Node*> items;
    PageItems(page.Tree().GetRootItem(), items);
    for (CDSTreeCtrl::Node* item : items)
        if (!PageShows(item->szText, titles) && !PageShows(item->szText, values)) std::abort();
}

void CheckShownValues(CDevicePropDialog& page, const EntityTemplateData& record,
                      const EntityTreeNode& data, CDSTreeCtrl::Node* item) {
    std::set<std::string> titles, values{std::string()};
    PageRecordTexts(record, titles);
    PageDataValues(data, values);
    CDSListCtrl& list = page.List();
    const auto* part = static_cast<const CDevPropData*>(item->pData);
    if (part == nullptr) {
        if (list.GetItemCount() != 0 || list.GetColumnCount() != 0) std::abort();
        return;
    }
    const EntityTemplateData& shown = *part->m_pRecord;
    const bool table =
        shown.m_nPropType == 1 && part->m_pNode != nullptr && part->m_pNode->m_nKind == 1;
    if (table && list.GetColumnCount() != static_cast<int>(shown.m_attributes.size())) std::abort();
    for (int c = 0; c < list.GetColumnCount(); ++c) {
        LVCOLUMNA column{};
        char text[512] = {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        list.GetColumn(c, column);
        const std::string header = text;
        if (table ? titles.count(header) == 0 : header != (c == 0 ? "#33522" : "#34820"))
            std::abort();
    }
    for (int r = 0; r < list.GetItemCount(); ++r)
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            const std::string cell = list.GetItemText(r, c).GetString();
            if (table || c == 1 ? values.count(cell) == 0 : titles.count(cell) == 0) std::abort();
        }
}

// Moves `key` to EntityTemplate\`path`, making the keys it lacks; false when one cannot be made.
bool MakeTemplateKey(void*& file, void*& key, const std::string& path) {
    ARB_CloseARBHandle(key);
    key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) != 1) return false;
    std::string prefix;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('\\', start);
        std::string part = path.substr(start, end - start);
        const std::string next = prefix.empty() ? part : prefix + "\\" + part;
        if (ARB_ReopenSubKey(key, next, 8) != 1) {
            if (prefix.empty()) {
                ARB_CloseARBHandle(key);
                key = reinterpret_cast<void*>(-1);
                if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) != 1) return false;
            } else if (ARB_ReopenSubKey(key, prefix, 8) != 1) {
                return false;
            }
            if (ARB_AppendSubKey(key, part) != 1) return false;
        }
        prefix = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return ARB_ReopenSubKey(key, path, 8) == 1;
}

// The simple property page of random field definitions (in a fresh local tree file) over a
// branch of random values: bound, laid out, shown, resized and printed, its values collected.
// A collected field's value is in the branch's one child of its name, and nothing is lost.
void SimplePageWindow(PageBytes& in, CWnd& owner, tarvex::display::HeadlessDisplay& display) {
    static const char* const kTypes[] = {"textbox",   "checkbox", "combobox", "passwordtextbox",
                                         "MultiEdit", "dayctrl",  ""};
    static tarvex_test::TempFolder folder{"tarvex-simple-page"};
    const std::string path = folder.File("template.arb");
    std::remove(path.c_str());
    void* file = reinterpret_cast<void*>(-1);
    if (ARB_OpenFile(path.c_str(), file, 1) != 1) std::abort();
    void* key = reinterpret_cast<void*>(-1);
    ARB_OpenKey(file, key, "EntityTemplate", "", 1);
    const std::string pagePath = "Server\\Property\\SelfGetProperty\\Page";
    for (int f = in.Int(0, 5); f > 0 && !in.Done(); --f) {
        // A name the file cannot hold as a key (empty parts) defines no field.
        if (!MakeTemplateKey(file, key, pagePath + "\\" + in.Part())) continue;
        vorn::VariableData type(kTypes[in.Int(0, 6)]), label(in.Text(40).c_str()),
            value(in.Text(30).c_str()), must(in.Byte() % 4 == 0 ? 1 : 0);
        ARB_AppendProperty(key, "zqcontroltype", type);
        ARB_AppendProperty(key, "zqlabel", label);
        ARB_AppendProperty(key, "zqdefault", value);
        ARB_AppendProperty(key, "zqismust", must);
    }
    ARB_CloseARBHandle(key);
    EntityTemplateData definition;
    definition.m_strFoundAt = "Server";
    definition.m_strPropPath = "Property\\SelfGetProperty";
    definition.m_strName = "Page";
    if (in.Byte() % 2) {
        definition.m_strDll = "Hw.dll";
        definition.m_strDllFun = "Read";
    }
    EntityTreeNode branch;
    branch.m_strPath = "Page";
    for (int c = in.Int(0, 4); c > 0 && !in.Done(); --c) {
        const std::string name = in.Part();
        EntityTreeNode* child = AddPageNode(branch, in.Byte() % 3 ? name : "Page\\" + name, 0);
        if (in.Byte() % 4) child->m_props[name] = in.Text(30);
    }
    {
        CDeviceSimplePropDialog page;
        if (!page.CreatePage(&owner)) std::abort();
        page.Bind(file, &branch, &definition);
        page.LayoutFields(2000);
        page.ShowValues();
        for (int r = in.Int(1, 3); r > 0; --r) {
            page.SetWindowPos(nullptr, 0, 0, in.Int(0, 1000), in.Int(0, 740),
                              SWP_NOZORDER | SWP_SHOWWINDOW);
            page.PlacePluginButton();
            display.PumpUntilIdle();
            PrintPageClient(page);
        }
        const std::size_t before = branch.m_children.size();
        if (page.CollectValues()) {
            for (const auto& field : page.Fields()) {
                const EntityTreeNode* found = nullptr;
                for (const EntityTreeNode* child : branch.m_children) {
                    const std::size_t slash = child->m_strPath.rfind('\\');
                    const std::string last = slash == std::string::npos
                                                 ? child->m_strPath
                                                 : child->m_strPath.substr(slash + 1);
                    if (last == field->m_strSaveName) {
                        found = child;
                        break;
                    }
                }
                if (found == nullptr) {
                    if (!field->m_strValue.empty()) std::abort();
                    continue;
                }
                std::string stored;
                const std::string name = field->m_strSaveName;
                if (!EntityTreeNode::GetProp(*found, name, stored) || stored != field->m_strValue)
                    std::abort();
            }
        }
        if (branch.m_children.size() < before ||
            branch.m_children.size() > before + page.Fields().size())
            std::abort();
        page.DestroyWindow();
    }
    ARB_CloseARBFHandle(file);
    std::remove(path.c_str());
}

// The property list page of random definitions and data as a window: shown, loaded, every item
// chosen, edited as the operator would through its editor, resized and printed at random sizes,
// loaded again and destroyed.
void PropertyPageWindows(PageBytes& in) {
    static const bool started = [] {
        if (!tarvex_test::StartSkin().empty()) return false;
        std::atexit([] { tarvex_test::StopSkin(); });
        HMODULE texts = LoadLibraryA("Textpack.dll");
        if (texts == nullptr) return false;
        AfxSetResourceHandle(texts);
        return true;
    }();
    if (!started) std::abort();
    static PageTextHost host;
    SetDataHost(&host);
    auto record = std::make_unique<EntityTemplateData>();
    AddPageRecord(in, *record, std::string(), 0);
    EntityTreeNode data;
    data.m_strPath = record->m_strName;
    data.m_nKind = 2;
    AddPageData(in, *record, data);
    auto display = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768);
    CWnd owner;
    if (!owner.CreateEx(0, nullptr, "settings", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 740, nullptr,
                        nullptr))
        std::abort();
    {
        CDevicePropDialog page;
        page.m_runEditor = [&in](CEditPropertyDialog& editor) -> INT_PTR {
            if (in.Byte() % 4 == 0) return IDCANCEL;
            CEditPropertyDialog::Rows rows;
            CEditPropertyDialog::CollectRows(editor.m_pPropData, rows);
            std::vector<std::pair<CString, CString>> texts;
            for (const auto& row : rows) texts.emplace_back(row->m_strName, in.Text(30).c_str());
            CEditPropertyDialog::ApplyTexts(editor.m_pPropData, texts, editor.m_newNodes);
            return IDOK;
        };
        page.m_askFetch = [](const std::string&) { return static_cast<unsigned>(IDCANCEL); };
        page.m_startFetch = [](std::unique_ptr<PropertyFetchJob>) { return false; };
        if (!page.CreatePage(&owner)) std::abort();
        page.SetWindowPos(nullptr, 0, 0, in.Int(0, 1000), in.Int(0, 740),
                          SWP_NOZORDER | SWP_SHOWWINDOW);
        page.LayoutControls();
        page.Load(nullptr, &data, record.get());
        if (!page.IsLoaded()) std::abort();
        display->PumpUntilIdle();
        CheckPropertyPage(page, *record, data);
        std::vector<CDSTreeCtrl::Node*> items;
        PageItems(page.Tree().GetRootItem(), items);
        for (CDSTreeCtrl::Node* item : items) {
            ChoosePageItem(page, item);
            if (page.ShownItem() != item) std::abort();
            CheckShownValues(page, *record, data, item);
            // An edit where the menus offer one: never a table's container or a table without
            // data.
            const auto* part = static_cast<const CDevPropData*>(item->pData);
            const bool editable =
                part != nullptr && !(part->m_pRecord->m_nPropType == 1 &&
                                     (part->m_pNode == nullptr || part->m_pNode->m_nKind == 1));
            if (editable && in.Byte() % 3 == 0) {
                page.SendMessage(WM_COMMAND,
                                 in.Byte() % 2 ? CDevicePropDialog::kEditTreeItem
                                               : CDevicePropDialog::kEditListItem,
                                 0);
                CheckShownValues(page, *record, data, item);
            }
        }
        for (int r = in.Int(0, 4); r > 0 && !in.Done(); --r) {
            page.SetWindowPos(nullptr, 0, 0, in.Int(0, 1000), in.Int(0, 740),
                              SWP_NOMOVE | SWP_NOZORDER);
            page.LayoutControls();
            display->PumpUntilIdle();
            PrintPageClient(page);
            PrintPageClient(page.Tree());
            PrintPageClient(page.List());
        }
        page.Load(nullptr, &data, record.get());
        CheckPropertyPage(page, *record, data);
        display->PumpUntilIdle();
        PrintPageClient(page);
        page.DestroyWindow();
    }
    SimplePageWindow(in, owner, *display);
    owner.DestroyWindow();
    display->PumpUntilIdle();
    AfxDeleteTempMap();
    SetDataHost(nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The high bit is case 7's code page: the target is chosen by the other seven.
    const int which = (data[0] & 0x7F) % 12;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            // A stored condition: four counted strings.
            tarvex::MemoryStream stream(input.data(), input.size());
            CArchive archive(&stream, CArchive::load);
            CThresholdItem item;
            try {
                item.Serialize(archive);
            } catch (const CArchiveException&) {
                // a short archive: refused, nothing kept
            }
            break;
        }
        case 1:
            RuleNumberOfMonitorId(input);
            break;
        case 2: {
            std::vector<SyslogRule> rules;
            ParseSyslogConfigListJson(input, rules);
            break;
        }
        case 3: {
            std::vector<SnmpTrapRule> rules;
            ParseSnmpTrapConfigListJson(input, rules);
            break;
        }
        case 4: {
            // One rule's JSON of either kind, and the id list splitter; what is read writes
            // back to JSON that reads the same.
            SnmpTrapRule rule;
            if (SnmpTrapRuleFromJson(input, rule) == 1) {
                SnmpTrapRule again;
                if (SnmpTrapRuleFromJson(SnmpTrapRuleToJson(rule), again) != 1 ||
                    SnmpTrapRuleToJson(again) != SnmpTrapRuleToJson(rule))
                    std::abort();
            }
            SyslogRule syslog;
            if (SyslogRuleFromJson(input, syslog) == 1) {
                SyslogRule again;
                if (SyslogRuleFromJson(SyslogRuleToJson(syslog), again) != 1 ||
                    SyslogRuleToJson(again) != SyslogRuleToJson(syslog))
                    std::abort();
            }
            for (const std::string& piece : SplitToTrimmedList(input))
                if (piece.empty() || piece.find(';') != std::string::npos) std::abort();
            break;
        }
        case 6: {
            // The disabling's picker text and the window made from it.
            std::string start, end;
            int minutes = 0;
            const std::size_t blank = input.find('\n');
            if (blank != std::string::npos)
                minutes = CTemporarilyDisabledDlg::ReadMinutes(input.substr(blank + 1));
            if (CTemporarilyDisabledDlg::ComputeWindow(input.substr(0, blank), minutes, start,
                                                       end) &&
                (start.size() != 19 || end.empty()))
                std::abort();  // a window read is always written whole
            break;
        }
        case 9: {
            // A property page's records and data nodes of any texts: the tree's order is a
            // consistent one (never a before b and b before a), and an edit of a part of any kind
            // writes into the nodes or makes new ones without losing or doubling any.
            std::vector<std::string> lines;
            for (std::size_t at = 0; at <= input.size();) {
                const std::size_t end = std::min(input.find('\n', at), input.size());
                lines.push_back(input.substr(at, end - at));
                at = end + 1;
            }
            EntityTemplateData record, other;
            record.m_strName = lines[0];
            record.m_strSort = lines.size() > 1 ? lines[1] : std::string();
            record.m_strSortType = data[0] & 0x40 ? "int32" : "text";
            record.m_nPropType = (data[0] >> 4) % 4 - 1;
            record.m_nIndex = lines.size() > 2 ? static_cast<int>(lines[2].size()) : 0;
            other.m_nIndex = static_cast<int>(input.size() % 7);
            auto* sub = new EntityTemplateData;
            sub->m_strName = record.m_strName + "\\" + (lines.size() > 3 ? lines[3] : "v");
            sub->m_nPropType = 0;
            record.m_children.push_back(sub);
            EntityTreeNode a, b, parent;
            a.m_strPath = b.m_strPath = record.m_strName;
            a.m_nKind = data[0] & 1;
            for (const auto& [name, value] : NameValues(lines, 4)) {
                (value.size() % 2 ? a : b).m_props[name] = value;
                if (name.size() % 3 == 0) {
                    auto* child = new EntityTreeNode;
                    child->m_strPath = sub->m_strName;
                    child->m_props[name] = value;
                    child->m_pParent = &a;
                    a.m_children.push_back(child);
                }
            }
            const CDevPropData pa(&a, &record), pb(&b, &record), po(&b, &other);
            for (const auto& [x, y] : {std::pair{&pa, &pb}, {&pa, &po}, {&pb, &po}})
                if (Sign(CDevicePropDialog::CompareTreeItems(x, y)) !=
                    -Sign(CDevicePropDialog::CompareTreeItems(y, x)))
                    std::abort();
            if (CDevicePropDialog::CompareTreeItems(&pa, &pa) != 0) std::abort();
            std::vector<std::pair<CString, CString>> texts;
            for (const auto& [name, value] : NameValues(lines, 4))
                texts.emplace_back(name.c_str(), value.c_str());
            for (EntityTreeNode* node : {&a, static_cast<EntityTreeNode*>(nullptr)}) {
                CDevPropData pair(node, &record);
                CEditPropertyDialog::Rows rows;
                CEditPropertyDialog::CollectRows(&pair, rows);
                std::list<EntityTreeNode*> made;
                const std::size_t before = a.m_children.size();
                CEditPropertyDialog::ApplyTexts(&pair, texts, made);
                if (node != nullptr && !made.empty() && record.m_nPropType == 2) std::abort();
                if (a.m_children.size() < before) std::abort();  // nothing stored is lost
                for (EntityTreeNode* left : made) delete left;
            }
            break;
        }
        case 10: {
            // The network-management stand-in's readers: a script text and the texts of a
            // command record. A step's label is a number of at most four digits; a record text
            // is at most its area, holds no NUL and comes from inside the record.
            std::vector<standins::NnmScriptStep> steps;
            if (standins::ReadNnmScript(input, steps))
                for (const auto& step : steps)
                    if (step.label.empty() || step.label.size() > 4 ||
                        step.label.find_first_not_of("0123456789") != std::string::npos)
                        std::abort();
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
            for (const std::size_t at : {std::size_t{0}, std::size_t{1024}, std::size_t{2048},
                                         input.size() / 2, input.size()}) {
                const std::string text = standins::NnmRecordText(bytes, input.size(), at, 1024);
                if (text.size() > 1024 || text.find('\0') != std::string::npos ||
                    (at >= input.size() && !text.empty()))
                    std::abort();
            }
            break;
        }
        case 11: {
            PageBytes in(data + 1, size - 1);
            PropertyPageWindows(in);
            break;
        }
        case 8: {
            // A stored address text: read strictly, and what is read writes back the same.
            std::uint32_t address = 0;
            if (ParseIpText(input, address)) {
                std::uint32_t again = 0;
                if (!ParseIpText(FormatIpText(address), again) || again != address) std::abort();
            }
            break;
        }
        case 5: {
            // A property check's answer as a task server sends it, and its page line.
            vorn::VariableData reply;
            reply.SetBinary(input.data(), static_cast<int>(input.size()), true);
            CheckAnswer answer;
            if (ParseCheckAnswer(reply, answer)) {
                const std::string line = CheckResultLine(answer, {}, "/opt/tarvex");
                if (line.find('<', 1) != std::string::npos)
                    std::abort();  // nothing of the answer enters the page unescaped
            }
            break;
        }
        case 7: {
            // A naming rule, a monitor name and field values ("name=value" lines) as a type's
            // definition and an operator give them, under either code page the console runs in.
            const UINT page = tarvex::ansi_code_page();
            tarvex::set_ansi_code_page(data[0] & 0x80 ? 936 : 65001);
            std::vector<std::string> lines;
            for (std::size_t at = 0; at <= input.size();) {
                const std::size_t end = std::min(input.find('\n', at), input.size());
                lines.push_back(input.substr(at, end - at));
                at = end + 1;
            }
            const std::string rule = lines[0];
            const std::string name = lines.size() > 1 ? lines[1] : std::string();
            const FieldValueLookup fields = [&lines](const std::string& key, std::string& value) {
                for (std::size_t i = 2; i < lines.size(); ++i)
                    if (lines[i].compare(0, key.size() + 1, key + "=") == 0) {
                        value = lines[i].substr(key.size() + 1);
                        return true;
                    }
                return false;
            };
            const std::string built = BuildNameFromRule(rule, fields);
            if (!built.empty() && built.back() == ' ') std::abort();  // trailing blanks trimmed
            // Values that did not change leave the name as it was.
            if (RenameByRule(name, rule, fields, fields) != name) std::abort();
            RenameByRule(name, rule, fields, [](const std::string&, std::string& value) {
                value = "x y";
                return true;
            });
            const std::string caption = CutCaption(name, 50, 50);
            if (caption != name &&
                (caption.size() > 53 ||
                 name.compare(0, caption.size() - 3, caption, 0, caption.size() - 3) != 0))
                std::abort();  // a cut caption is a prefix of at most 50 bytes and "..."
            tarvex::set_ansi_code_page(page);
            break;
        }
    }
    return 0;
}
