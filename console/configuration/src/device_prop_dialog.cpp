#include "console/configuration/device_prop_dialog.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <system_error>
#include <thread>

#include "console/configuration/property_fetch.h"
#include "console/controls/dev_prop_data.h"
#include "console/controls/edit_property_dialog.h"
#include "console/controls/wait_dialog.h"
#include "console/core/notice_box.h"
#include "console/core/self_get_property.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/data_host.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "console/frame/custom_menu.h"
#include "platform/message_box.h"

namespace {

constexpr DWORD kPropTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;
constexpr DWORD kPropListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT |
                                 LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;
constexpr int kPropGroup = 2;
constexpr int kPropTable = 1;
constexpr int kPropSingle = 0;
constexpr int kTableContainer = 1;
constexpr int kPaneBottomGap = 25;  // the panes' top (15) and the gap above the button

std::string PropText(const EntityTreeNode* node, const std::string& name) {
    std::string value;
    if (node != nullptr) EntityTreeNode::GetProp(*node, name, value);
    return value;
}

std::string ColumnHeader(const EntityTemplateAttr& field) {
    return field.m_strUnit.empty() ? field.m_strLabel
                                   : field.m_strLabel + "(" + field.m_strUnit + ")";
}

bool IsTableContainer(const EntityTreeNode* node) {
    return node != nullptr && node->m_nKind == kTableContainer;
}

int CompareTreeData(void* a, void* b) {
    return CDevicePropDialog::CompareTreeItems(static_cast<const CDevPropData*>(a),
                                               static_cast<const CDevPropData*>(b));
}

bool StartFetchThread(std::unique_ptr<PropertyFetchJob> job) {
    try {
        std::thread worker(SelfGetPropertyThreadProc, job.get());
        job.release();  // the worker frees it
        worker.detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDevicePropDialog, CDSDialog)
ON_BN_CLICKED(CDevicePropDialog::kFetchButton, OnFetch)
ON_MESSAGE(CDevicePropDialog::kFetchDoneMessage, OnFetchDone)
END_MESSAGE_MAP()

CDevicePropDialog::CDevicePropDialog() : CDSDialog(kTemplate, nullptr) {}

CDevicePropDialog::~CDevicePropDialog() {
    // The items point at the records: the windows go first.
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDevicePropDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    m_tree.Create(kPropTreeStyle, CRect(200, 200, 200, 200), this, kTree);
    m_list.Create(kPropListStyle, CRect(0, 0, 0, 0), this, kList);
    m_list.SetRowHeight(kRowHeight);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDevicePropDialog::PreTranslateMessage(MSG* msg) {
    // Enter and Escape would close the settings dialog from inside a page.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

void CDevicePropDialog::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    int bw = 0, bh = 0;
    if (CWnd* button = GetDlgItem(kFetchButton)) {
        CRect rect;
        button->GetWindowRect(&rect);
        bw = rect.Width();
        bh = rect.Height();
        // The button's whole height inside the page, the panes ending 5 pixels above it.
        button->MoveWindow(10, h - bh - 5, bw, bh);
    }
    const int paneHeight = h - bh - kPaneBottomGap;
    if (m_tree.m_hWnd != nullptr) m_tree.MoveWindow(10, 15, w / 3, paneHeight);
    // As wide as the page less 220: on a wide page the list may pass the right edge.
    if (m_list.m_hWnd != nullptr) m_list.MoveWindow(w / 3 + 20, 15, w - 220, paneHeight);
}

CDevPropData* CDevicePropDialog::DataOf(Node* item) {
    return item != nullptr && item != DSTI_ROOTITEM ? static_cast<CDevPropData*>(item->pData)
                                                    : nullptr;
}

CDevicePropDialog::Node* CDevicePropDialog::AddTreeItem(Node* parent, const std::string& text) {
    return m_tree.InsertItem(text.c_str(), parent, nullptr, DSTIS_SHOW_TEXT, 0, "", nullptr, 0, 0,
                             nullptr);
}

CDevPropData* CDevicePropDialog::Attach(Node* item, EntityTreeNode* node,
                                        EntityTemplateData* record) {
    m_records.push_back(std::make_unique<CDevPropData>(node, record));
    CDevPropData* data = m_records.back().get();
    m_tree.SetItemData(item, data);
    return data;
}

void CDevicePropDialog::Load(CCommObj* object, EntityTreeNode* node, EntityTemplateData* record) {
    m_bLoaded = 0;
    m_pObject = object;
    m_pDataNode = node;
    m_pRecord = record;
    m_pContextItem = nullptr;
    m_pShownItem = nullptr;
    ShowItemValues(nullptr);
    if (m_tree.m_hWnd != nullptr) m_tree.DeleteAllItems();
    m_records.clear();
    m_bareParts.clear();
    if (m_pRecord == nullptr || m_tree.m_hWnd == nullptr) return;
    BuildTree();
    m_bLoaded = 1;
    m_tree.Expand(m_tree.GetRootItem(), 2);
    m_list.Invalidate();
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

void CDevicePropDialog::BuildTree() {
    std::deque<Node*> queue;
    for (EntityTemplateData* sub : m_pRecord->m_children) {
        if (sub->m_bPermanent == 0 || sub->m_bHidden != 0) continue;
        if (sub->m_nPropType != kPropTable && sub->m_nPropType != kPropGroup) continue;
        EntityTreeNode* found = m_pDataNode != nullptr
                                    ? EntityTreeNode::FindPath(*m_pDataNode, sub->m_strName)
                                    : nullptr;
        Node* item = AddTreeItem(nullptr, sub->m_strLabel);
        if (item == nullptr) continue;
        Attach(item, found, sub);
        queue.push_back(item);
    }
    while (!queue.empty()) {
        Node* item = queue.front();
        queue.pop_front();
        CDevPropData* data = DataOf(item);
        if (data == nullptr) continue;
        EntityTemplateData* record = data->m_pRecord;
        EntityTreeNode* node = data->m_pNode;
        if (record->m_nPropType == kPropTable && IsTableContainer(node)) {
            for (EntityTreeNode* row : node->m_children) {
                if (row->m_strPath != record->m_strName) continue;
                const std::string title = PropText(row, record->m_strShowSub);
                Node* child = AddTreeItem(item, title);
                if (child == nullptr) continue;
                Attach(child, row, record);
                queue.push_back(child);
            }
        } else {
            for (EntityTemplateData* sub : record->m_children) {
                Node* child = AddTreeItem(item, sub->m_strLabel);
                if (child == nullptr) continue;
                EntityTreeNode* match = nullptr;
                if (node != nullptr)
                    for (EntityTreeNode* candidate : node->m_children)
                        if (candidate->m_strPath == sub->m_strName) {
                            match = candidate;
                            break;
                        }
                if (match == nullptr) {
                    // A part without data: shown, not edited, until its group makes its node.
                    m_bareParts[child] = sub;
                    continue;
                }
                Attach(child, match, sub);
                queue.push_back(child);
            }
        }
        m_tree.SortChildItems(item, &CompareTreeData);
    }
}

int CDevicePropDialog::CompareTreeItems(const CDevPropData* a, const CDevPropData* b) {
    if (a == nullptr || b == nullptr || a->m_pRecord == nullptr || b->m_pRecord == nullptr)
        return 0;
    const EntityTemplateData& record = *a->m_pRecord;
    if (a->m_pRecord != b->m_pRecord) {
        const int ia = record.m_nIndex, ib = b->m_pRecord->m_nIndex;
        return ia < ib ? -1 : (ia > ib ? 1 : 0);
    }
    if (a->m_pNode == nullptr || b->m_pNode == nullptr || record.m_strSort.empty()) return 0;
    std::string va, vb;
    if (!EntityTreeNode::GetProp(*a->m_pNode, record.m_strSort, va) ||
        !EntityTreeNode::GetProp(*b->m_pNode, record.m_strSort, vb))
        return 0;
    if (record.m_strSortType == "int32") {
        const long long na = std::atoll(va.c_str()), nb = std::atoll(vb.c_str());
        return na < nb ? -1 : (na > nb ? 1 : 0);
    }
    const int order = va.compare(vb);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CDevicePropDialog::AddColumns(const std::vector<std::pair<std::string, int>>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        m_list.InsertColumn(column, columns[i].first.c_str(), LVCFMT_LEFT, columns[i].second);
        m_list.EnableColumnSort(column);
    }
}

void CDevicePropDialog::AddRow(const std::vector<std::string>& cells, Row row) {
    const int at = m_list.GetItemCount();
    const int inserted = m_list.InsertItem(at, cells.empty() ? "" : cells.front().c_str());
    if (inserted < 0) return;
    for (std::size_t i = 1; i < cells.size(); ++i)
        m_list.SetItemText(inserted, static_cast<int>(i), cells[i].c_str());
    m_rows.push_back(row);
    m_list.SetItemData(inserted, static_cast<LPARAM>(m_rows.size()));  // 1-based row record
}

void CDevicePropDialog::ShowItemValues(Node* item) {
    if (m_list.m_hWnd == nullptr) return;
    m_list.DeleteAllItems();
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
    m_rows.clear();
    if (item == nullptr) return;
    m_pShownItem = item;
    CDevPropData* data = DataOf(item);
    if (data == nullptr || data->m_pRecord == nullptr) return;
    CDataHost& host = GetDataHost();
    const EntityTemplateData& record = *data->m_pRecord;
    EntityTreeNode* node = data->m_pNode;
    const std::vector<std::pair<std::string, int>> nameValue = {{host.LoadText(kTextName), 100},
                                                                {host.LoadText(kTextValue), 200}};
    if (record.m_nPropType == kPropGroup) {
        AddColumns(nameValue);
        for (Node* child = m_tree.GetChildItem(item); child != nullptr; child = child->pNext) {
            CDevPropData* part = DataOf(child);
            if (part == nullptr || part->m_pRecord->m_nPropType != kPropSingle) continue;
            AddRow({part->m_pRecord->m_strLabel,
                    PropText(part->m_pNode, GetLastPathPart(*part->m_pRecord))},
                   Row{part});
        }
    } else if (record.m_nPropType == kPropTable && IsTableContainer(node)) {
        std::vector<std::pair<std::string, int>> columns;
        for (const EntityTemplateAttr* field : record.m_attributes)
            columns.emplace_back(ColumnHeader(*field), columns.empty() ? 100 : 50);
        if (columns.size() == 2) columns[1].second = 200;
        if (columns.size() == 1) columns[0].second = 400;
        AddColumns(columns);
        for (Node* child = m_tree.GetChildItem(item); child != nullptr; child = child->pNext) {
            CDevPropData* row = DataOf(child);
            if (row == nullptr || row->m_pRecord != data->m_pRecord || row->m_pNode == nullptr)
                continue;
            std::vector<std::string> cells;
            for (const EntityTemplateAttr* field : record.m_attributes)
                cells.push_back(PropText(row->m_pNode, field->m_strName));
            AddRow(cells, Row{row});
        }
    } else if (record.m_nPropType == kPropTable) {
        AddColumns(nameValue);
        for (const EntityTemplateAttr* field : record.m_attributes)
            AddRow({ColumnHeader(*field), PropText(node, field->m_strName)},
                   Row{nullptr, node, field});
    } else if (record.m_nPropType == kPropSingle) {
        AddColumns(nameValue);
        AddRow({record.m_strLabel, PropText(node, GetLastPathPart(record))}, Row{data});
    }
    m_list.Invalidate();
}

bool CDevicePropDialog::Editable(const CDevPropData* data) const {
    if (data == nullptr || data->m_pRecord == nullptr) return false;
    // A table's container holds rows, not values of its own.
    return !(data->m_pRecord->m_nPropType == kPropTable &&
             (data->m_pNode == nullptr || IsTableContainer(data->m_pNode)));
}

void CDevicePropDialog::ShowMenu(const char* key, POINT at) {
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    m_pMenu->LoadMenu(key);
    m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
}

BOOL CDevicePropDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && wParam == static_cast<WPARAM>(kTree)) {
        const auto* record = reinterpret_cast<const NMDSTREE*>(lParam);
        m_pContextItem = m_tree.GetSelectedItem();
        if (header->code == DSTN_SELCHANGED && m_bLoaded) {
            ShowItemValues(m_pContextItem);
        } else if (header->code == DSTN_RCLICK && Editable(DataOf(m_pContextItem))) {
            ShowMenu(kTreeMenu, record->pt);
        }
    } else if (header != nullptr && wParam == static_cast<WPARAM>(kList) &&
               header->code == NM_RCLICK) {
        if (Editable(DataOf(m_pShownItem))) {
            POINT at{};
            ::GetCursorPos(&at);
            ShowMenu(kListMenu, at);
        }
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

BOOL CDevicePropDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 && LOWORD(wParam) == kEditListItem) {
        Node* context = m_pContextItem;
        EditItem(context);
        if (m_pShownItem != nullptr && context != nullptr &&
            (m_pShownItem == context || m_pShownItem == context->pParent))
            ShowItemValues(m_pShownItem);
        return TRUE;
    }
    if (lParam == 0 && LOWORD(wParam) == kEditTreeItem) {
        EditItem(m_pShownItem);
        ShowItemValues(m_pShownItem);
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void CDevicePropDialog::CreateMissingNodes(Node* item) {
    std::vector<Node*> chain;
    EntityTreeNode* above = m_pDataNode;
    for (Node* at = item; at != nullptr; at = at->pParent) {
        CDevPropData* data = DataOf(at);
        if (data != nullptr && data->m_pNode != nullptr) {
            above = data->m_pNode;
            break;
        }
        chain.push_back(at);
    }
    if (above == nullptr) return;
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
        CDevPropData* data = DataOf(*level);
        // A part without a record of its own cannot say what its node would be.
        if (data == nullptr || data->m_pRecord == nullptr) return;
        auto* node = new EntityTreeNode();
        node->m_strPath = data->m_pRecord->m_strName;
        node->m_nKind = data->m_pRecord->m_nPropType;
        node->m_pParent = above;
        above->m_children.push_back(node);
        data->m_pNode = node;
        above = node;
    }
}

void CDevicePropDialog::EditItem(Node* item) {
    CDevPropData* data = DataOf(item);
    if (data == nullptr || data->m_pRecord == nullptr) return;
    CEditPropertyDialog editor(this);
    editor.m_pPropData = data;
    const INT_PTR answer = m_runEditor ? m_runEditor(editor) : editor.DoModal();
    if (answer != IDOK) return;
    std::list<EntityTreeNode*> made;
    made.swap(editor.m_newNodes);
    const EntityTemplateData& record = *data->m_pRecord;
    if (record.m_nPropType == kPropGroup) {
        if (data->m_pNode == nullptr && !made.empty()) CreateMissingNodes(item);
        if (EntityTreeNode* node = data->m_pNode) {
            for (EntityTreeNode* part : made) {
                part->m_pParent = node;
                node->m_children.push_back(part);
            }
            made.clear();
            // Parts that had no data take the node made for their record (the last one).
            for (Node* child = m_tree.GetChildItem(item); child != nullptr; child = child->pNext) {
                const auto bare = m_bareParts.find(child);
                if (DataOf(child) != nullptr || bare == m_bareParts.end()) continue;
                EntityTreeNode* last = nullptr;
                for (EntityTreeNode* candidate : node->m_children)
                    if (candidate->m_strPath == bare->second->m_strName) last = candidate;
                if (last == nullptr) continue;
                Attach(child, last, bare->second);
                m_bareParts.erase(bare);
            }
        }
    } else if (record.m_nPropType == kPropTable && data->m_pNode != nullptr) {
        m_tree.SetItemText(item, PropText(data->m_pNode, record.m_strShowSub).c_str());
    } else if (record.m_nPropType == kPropSingle) {
        if (data->m_pNode == nullptr && !made.empty()) CreateMissingNodes(item);
        if (data->m_pNode != nullptr && !made.empty()) {
            EntityTreeNode* first = made.front();
            made.pop_front();
            EntityTreeNode& node = *data->m_pNode;
            node.Clear();
            node.m_strPath = first->m_strPath;
            node.m_nKind = first->m_nKind;
            node.m_bEdited = first->m_bEdited;
            node.m_nNumber = first->m_nNumber;
            node.m_nParentNumber = first->m_nParentNumber;
            node.m_props.swap(first->m_props);
            node.m_children.swap(first->m_children);
            for (EntityTreeNode* child : node.m_children) child->m_pParent = &node;
            delete first;
        }
    }
    for (EntityTreeNode* left : made) delete left;
}

void CDevicePropDialog::OnFetch() {
    if (m_pObject == nullptr || m_pRecord == nullptr) return;
    CDataHost& host = GetDataHost();
    std::unique_ptr<PropertyFetchJob> job =
        MakePropertyFetchJob(m_pObject, {{m_pRecord->m_strDll, m_pRecord->m_strDllFun}}, this);
    // Either answer fetches; OK also confirms what is read.
    const std::string question = host.LoadText(kTextFetchAsk);
    const unsigned answer =
        m_askFetch ? m_askFetch(question) : ShowNoticeBox(question, std::string(), MB_OKCANCEL);
    job->m_nMergeFlag = answer == IDOK ? 1 : 0;
    const FetchStarter start = m_startFetch ? m_startFetch : FetchStarter(&StartFetchThread);
    if (!start(std::move(job))) return;
    CWaitDialog wait(this);
    wait.m_strMessage = host.LoadText(kTextFetching);
    m_pWaitBox = &wait;
    const HWND self = m_hWnd;
    const INT_PTR ended = wait.DoModal();
    if (!::IsWindow(self)) return;
    m_pWaitBox = nullptr;
    // A box closed before the fetch ended: the worker's late report is dropped (OnFetchDone),
    // and the job, which the worker owns and frees, is never touched here again.
    if (ended != IDOK || m_pDataNode == nullptr) return;
    m_pDataNode->Clear();
    CommObjParts& parts = m_pObject->Parts();
    if (EntityTree* data = parts.m_deviceData.Peek())
        if (EntityTreeNode* fetched = EntityTreeNode::FindPath(*data, m_pRecord->m_strName))
            EntityTreeNode::Assign(*m_pDataNode, *fetched);
    // Loaded again in either case: the items pointed into the branch just emptied.
    Load(m_pObject, m_pDataNode, m_pRecord);
}

LRESULT CDevicePropDialog::OnFetchDone(WPARAM, LPARAM lParam) {
    const bool waiting = m_pWaitBox != nullptr;
    if (waiting && m_pWaitBox->GetSafeHwnd() != nullptr && m_pWaitBox->IsWindowVisible())
        m_pWaitBox->SendMessage(WM_COMMAND, IDOK, 0);
    if (lParam != 0) {
        char* text = reinterpret_cast<char*>(lParam);
        if (waiting && *text != '\0') ShowNoticeBox(text, std::string(), 0);
        std::free(text);
    }
    return 0;
}
