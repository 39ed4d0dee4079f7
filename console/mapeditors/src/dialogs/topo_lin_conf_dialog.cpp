#include "console/mapeditors/topo_lin_conf_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree_node.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/hub.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "line_monitor_list.h"

namespace {

CHqDataDocoment* DialogDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* DialogObject(const std::string& id) {
    CHqDataDocoment* document = DialogDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

TreeData* DialogTreeNode(const std::string& id) {
    CHqDataDocoment* document = DialogDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(id, node) != 0) return nullptr;
    return node;
}

std::string InterfaceKey(const std::string& device, int index) {
    return device + "_" + std::to_string(index);
}

// "%s" of a text pattern filled in order with the values given ("%d" takes a number's text).
std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
            if (next < values.size()) out += values[next++];
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTopoLinConfDialog, CDSDialog)
ON_CBN_SELCHANGE(CTopoLinConfDialog::kSourceCombo, OnEndAChanged)
ON_CBN_SELCHANGE(CTopoLinConfDialog::kDestinationCombo, OnEndBChanged)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnMonitorsChanged)
END_MESSAGE_MAP()

CTopoLinConfDialog::CTopoLinConfDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CTopoLinConfDialog::~CTopoLinConfDialog() = default;

std::int64_t CTopoLinConfDialog::BandwidthBits(const std::string& text) {
    char* end = nullptr;
    const double megabits = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(megabits) || megabits <= 0) return 0;
    const double bits = std::trunc(megabits * 1000000.0);
    constexpr double kMax = 9.2e18;  // below the largest 64-bit value
    if (bits >= kMax) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(bits);
}

std::string CTopoLinConfDialog::BandwidthText(std::int64_t bits) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(bits) / 1000000.0);
    return text;
}

void CTopoLinConfDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSourceCombo, m_cbSource);
    DDX_Control(pDX, kSourceInterface, m_cbSourceIf);
    DDX_Control(pDX, kDestinationCombo, m_cbDestination);
    DDX_Control(pDX, kDestinationInterface, m_cbDestinationIf);
    DDX_Control(pDX, kMonitorCombo, m_cbMonitors);
    DDX_Text(pDX, kBandwidthEdit, m_strBandwidth);
    DDX_Check(pDX, kReuseCheck, m_bReuse);
}

CTopoDevObj* CTopoLinConfDialog::NodeOf(const CDSComboBox& combo) {
    const int at = combo.GetCurSel();
    if (at < 0) return nullptr;
    return reinterpret_cast<CTopoDevObj*>(combo.GetItemData(at));
}

void CTopoLinConfDialog::SelectNode(CDSComboBox& combo, const std::string& key) {
    for (int i = 0; i < combo.GetCount(); ++i) {
        auto* node = reinterpret_cast<CTopoDevObj*>(combo.GetItemData(i));
        if (node != nullptr && node->GetKey() == key) {
            combo.SetCurSel(i);
            return;
        }
    }
}

void CTopoLinConfDialog::SelectData(CDSComboBox& combo, int data) {
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<int>(combo.GetItemData(i)) == data) {
            combo.SetCurSel(i);
            return;
        }
}

BOOL CTopoLinConfDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(
            (m_bEditMode ? GetDataHost().LoadText(kTextEdit) : GetDataHost().LoadText(kTextAdd))
                .c_str());
    {
        CKeyHandleLease lease;
        const std::string server = m_pEditor != nullptr ? m_pEditor->ServerAddress() : "";
        if (AcquireKeyHandle(&lease, "NNM", server) == 1) {
            CServerMapKeys keys(lease.Key());
            LoadIpLines(m_lines, keys, "line");
        }
    }
    for (auto it = m_lines.m_lines.begin(); it != m_lines.m_lines.end();) {
        const CIpLine& line = **it;
        if (m_pCurrentLine != nullptr && line.m_nId == m_pCurrentLine->m_nId) {
            ++it;
            continue;
        }
        if (DialogObject(line.m_strSrcId) != nullptr && DialogObject(line.m_strDestId) != nullptr) {
            m_usedInterfaces.push_back(InterfaceKey(line.m_strSrcId, line.m_nSrcIf));
            m_usedInterfaces.push_back(InterfaceKey(line.m_strDestId, line.m_nDestIf));
            ++it;
        } else {
            it = m_lines.m_lines.erase(it);
        }
    }
    if (m_pEditor != nullptr) {
        std::vector<std::pair<std::string, CTopoDevObj*>> entries;
        const COleDispatchDriver& chart = m_pEditor->Chart();
        for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
            CTopoDevObj* node = m_pEditor->FindNodeByBoxId(
                static_cast<int>(ChartLong(ChartItem(chart, 15, i), 11)));
            if (node == nullptr || node->m_pSubTopo != nullptr) continue;
            if (node->m_pHub != nullptr) {
                entries.emplace_back(FillPattern(GetDataHost().LoadText(kTextHub),
                                                 {std::to_string(node->m_pHub->m_nNumber)}),
                                     node);
                continue;
            }
            CCommObj* object = DialogObject(node->GetKey());
            if (object == nullptr) continue;
            entries.emplace_back(
                object->m_strName.ToCString().str() + "(" + object->GetTargetIp().str() + ")",
                node);
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [text, node] : entries) {
            for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination}) {
                const int at = combo->AddString(text.c_str());
                combo->SetItemData(at, reinterpret_cast<DWORD_PTR>(node));
            }
        }
    }
    const auto prepare = [this](CDSComboBox& device, CDSComboBox& interfaces,
                                const std::string& key, const std::string* lineKey, int lineIf) {
        if (lineKey != nullptr) {
            SelectNode(device, *lineKey);
            if (device.GetCurSel() >= 0) FillInterfaceCombo(device, interfaces);
            SelectData(interfaces, lineIf);
            return;
        }
        if (device.GetCount() == 0) return;
        if (key.empty()) {
            device.SetCurSel(0);
        } else {
            SelectNode(device, key);
        }
        if (device.GetCurSel() >= 0) FillInterfaceCombo(device, interfaces);
    };
    if (m_bEditMode && m_pCurrentLine != nullptr) {
        prepare(m_cbSource, m_cbSourceIf, m_strSrcKey, &m_pCurrentLine->m_strSrcId,
                m_pCurrentLine->m_nSrcIf);
        prepare(m_cbDestination, m_cbDestinationIf, m_strDestKey, &m_pCurrentLine->m_strDestId,
                m_pCurrentLine->m_nDestIf);
        m_strBandwidth = BandwidthText(m_pCurrentLine->m_nBandwidth).c_str();
    } else {
        for (int id : {kBandwidthEdit, kBandwidthLabel})
            if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
        prepare(m_cbSource, m_cbSourceIf, m_strSrcKey, nullptr, 0);
        prepare(m_cbDestination, m_cbDestinationIf, m_strDestKey, nullptr, 0);
    }
    m_cbMonitors.m_pNotifyWnd = this;
    m_cbMonitors.CreateLineDropTree();
    RefillMonitorTree();
    CRect rect;
    m_cbMonitors.GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.OffsetRect(0, rect.Height() + 5);
    rect.bottom += 100;
    rect.right -= 2;
    CreateLineMonitorList(m_lcMonitors, this, rect, kMonitorList);
    if (m_bEditMode && m_pCurrentLine != nullptr) {
        const auto nameOf = [](const std::string& id) -> std::optional<std::string> {
            CCommObj* object = DialogObject(id);
            if (object == nullptr) return std::nullopt;
            return object->m_strName.ToCString().str();
        };
        ShowLineMonitors(m_lcMonitors, m_cbMonitors, m_pCurrentLine->m_dependencies, nameOf,
                         m_monitors);
    }
    CenterWindow(GetParent());
    UpdateData(FALSE);
    return TRUE;
}

void CTopoLinConfDialog::RefillMonitorTree() {
    m_cbMonitors.ResetDropTree();
    for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination})
        if (CTopoDevObj* node = NodeOf(*combo))
            if (TreeData* tree = DialogTreeNode(node->GetKey()))
                m_cbMonitors.InsertObjectItem(tree);
    const std::string root = GetDataHost().LoadText(kTextChooseMonitors);
    m_cbMonitors.InsertString(0, root.c_str());
    m_cbMonitors.SetWindowText(root.c_str());
}

void CTopoLinConfDialog::FillInterfaceCombo(CDSComboBox& device, CDSComboBox& interfaces) {
    interfaces.ResetContent(FALSE);
    CTopoDevObj* node = NodeOf(device);
    if (node == nullptr) return;
    if (node->m_pDevice != nullptr) {
        CCommObj* object = DialogObject(node->GetKey());
        if (object == nullptr) return;
        if (EntityTreeNode::IsEmpty(object->PartsView().m_deviceData.View()))
            object->GetDeviceProperty();
        EntityTreeNode& data = *object->Parts().m_deviceData;
        if (EntityTreeNode* list = EntityTreeNode::FindPath(data, "Auto\\Interfaces")) {
            std::vector<std::pair<int, std::string>> rows;
            for (EntityTreeNode* child : list->m_children) {
                std::string name, label;
                EntityTreeNode::GetProp(*child, "Name", name);
                EntityTreeNode::GetProp(*child, "Label", label);
                if (name.empty() || label.empty()) continue;
                rows.emplace_back(std::atoi(name.c_str()), label);
            }
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [number, label] : rows)
                interfaces.SetItemData(interfaces.AddString(label.c_str()),
                                       static_cast<DWORD_PTR>(number));
        } else if (EntityTreeNode* cards = EntityTreeNode::FindPath(data, "Auto\\NetWorkCard")) {
            int count = 0;
            for (EntityTreeNode* child : cards->m_children) {
                ++count;
                std::string name;
                EntityTreeNode::GetProp(*child, "Name", name);
                if (!name.empty())
                    interfaces.SetItemData(interfaces.AddString(name.c_str()),
                                           static_cast<DWORD_PTR>(count));
            }
        }
        interfaces.SetItemData(
            interfaces.AddString(GetDataHost().LoadText(kTextNoInterface).c_str()), 0);
    } else if (node->m_pHub != nullptr) {
        interfaces.SetItemData(
            interfaces.AddString(GetDataHost().LoadText(kTextNoInterface).c_str()), 0);
    }
    if (interfaces.GetCount() > 0) interfaces.SetCurSel(0);
}

void CTopoLinConfDialog::OnEndAChanged() {
    if (m_cbSource.GetCurSel() >= 0) FillInterfaceCombo(m_cbSource, m_cbSourceIf);
    RefillMonitorTree();
    m_lcMonitors.DeleteAllItems();
}

void CTopoLinConfDialog::OnEndBChanged() {
    if (m_cbDestination.GetCurSel() >= 0) FillInterfaceCombo(m_cbDestination, m_cbDestinationIf);
    RefillMonitorTree();
    m_lcMonitors.DeleteAllItems();
}

LRESULT CTopoLinConfDialog::OnMonitorsChanged(WPARAM, LPARAM) {
    m_lcMonitors.DeleteAllItems();
    m_monitors.clear();
    for (const CString& id : m_cbMonitors.m_listMonitorIds) {
        const std::string text = id.str();
        m_monitors.push_back(text);
        CCommObj* object = DialogObject(text);
        CCommObj* parent = DialogObject(GetParentId(text));
        if (object == nullptr || parent == nullptr) continue;
        m_lcMonitors.InsertItem(0, parent->m_strName.ToCString().str().c_str());
        m_lcMonitors.SetItemText(0, 1, object->m_strName.ToCString().str().c_str());
    }
    return 0;
}

BOOL CTopoLinConfDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN) {
        // A press anywhere closes an open skinned drop-down.
        if (CWnd* focus = CWnd::GetFocus())
            if (CWnd* parent = focus->GetParent())
                if (dynamic_cast<CDSComboBox*>(parent) != nullptr)
                    parent->PostMessage(WM_KILLFOCUS, 0, 0);
    }
    return CDSDialog::PreTranslateMessage(msg);
}

void CTopoLinConfDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    const auto notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    if (m_cbSource.GetCurSel() < 0 || m_cbDestination.GetCurSel() < 0) {
        notice(GetDataHost().LoadText(kTextNoDevice));
        return;
    }
    if (m_cbSourceIf.GetCurSel() < 0 || m_cbDestinationIf.GetCurSel() < 0) {
        notice(GetDataHost().LoadText(kTextNoInterfaceChosen));
        return;
    }
    m_strSrcKey = NodeOf(m_cbSource)->GetKey();
    m_strDestKey = NodeOf(m_cbDestination)->GetKey();
    if (m_strSrcKey.rfind("Hub", 0) != 0)
        m_nSrcIf = static_cast<int>(m_cbSourceIf.GetItemData(m_cbSourceIf.GetCurSel()));
    if (m_strDestKey.rfind("Hub", 0) != 0)
        m_nDestIf = static_cast<int>(m_cbDestinationIf.GetItemData(m_cbDestinationIf.GetCurSel()));
    if (m_strSrcKey == m_strDestKey) {
        notice(GetDataHost().LoadText(kTextSameEnds));
        return;
    }
    if (!m_bReuse) {
        const auto used = [this](const std::string& key, int index) {
            return index > 0 && std::find(m_usedInterfaces.begin(), m_usedInterfaces.end(),
                                          InterfaceKey(key, index)) != m_usedInterfaces.end();
        };
        const auto refuse = [&](CDSComboBox& device, CDSComboBox& interfaces) {
            CString deviceText, interfaceText;
            device.GetLBText(device.GetCurSel(), deviceText);
            interfaces.GetLBText(interfaces.GetCurSel(), interfaceText);
            notice(FillPattern(GetDataHost().LoadText(kTextInterfaceUsed),
                               {deviceText.str(), interfaceText.str()}));
        };
        if (used(m_strSrcKey, m_nSrcIf)) {
            refuse(m_cbSource, m_cbSourceIf);
            return;
        }
        if (used(m_strDestKey, m_nDestIf)) {
            refuse(m_cbDestination, m_cbDestinationIf);
            return;
        }
    }
    CDSDialog::OnOK();
}
