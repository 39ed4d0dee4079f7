#include "console/pages/node/hq_info_view.h"

#include <list>

#include "console/common/app_nodes.h"
#include "console/core/hq_base_app.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/edit.h"
#include "skin/controls/ds_edit.h"
#include "skin/render/ds_buffer_dc.h"

IMPLEMENT_DYNAMIC(CHqInfoView, CHqTextPanel)

BEGIN_MESSAGE_MAP(CHqInfoView, CHqTextPanel)
ON_WM_CREATE()
ON_MESSAGE(CHqInfoView::kShowInfoMessage, OnShowInfo)
END_MESSAGE_MAP()

// The passwords (text id -1) are never read, shown or copied.
const std::array<CHqInfoView::NetDeviceRow, 8> CHqInfoView::kNetDeviceRows{{
    {kNetTypeLabel, "net_dev_type", [] { return GetDataHost().LoadText(kNetTypeLabel); }},
    {kNetUserLabel, "net_username", [] { return GetDataHost().LoadText(kNetUserLabel); }},
    {-1, "net_password", nullptr},
    {kNetEnableLevelLabel, "net_enable_level",
     [] { return GetDataHost().LoadText(kNetEnableLevelLabel); }},
    {-1, "net_enable_password", nullptr},
    {kNetMethodLabel, "net_communi_method", [] { return GetDataHost().LoadText(kNetMethodLabel); }},
    {kNetTelnetPortLabel, "net_Telnet_Port",
     [] { return GetDataHost().LoadText(kNetTelnetPortLabel); }},
    {kNetSshPortLabel, "net_SSH_Port", [] { return GetDataHost().LoadText(kNetSshPortLabel); }},
}};

namespace {

constexpr const char* kCrLf = "\r\n";

}  // namespace

std::string CHqInfoView::CopyItemText() const { return GetDataHost().LoadText(kCopyTextId); }

CHqInfoView::CHqInfoView() : CHqTextPanel(kObjectModeLines, kCopyTextId) {}

CHqInfoView::~CHqInfoView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

bool CHqInfoView::CountChildStates(const TreeData* node, ChildCounts& counts) {
    if (node == nullptr) return false;
    if (node->m_nFillState.load() != 2 && node->m_bLoaded.load() == 0) return false;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (const TreeData* child : children) {
        if (child->m_nType == TreeData::kKindMonitor) {
            ++counts.monitors;
            switch (child->m_nState.load()) {
                case TreeData::kStateGreen:
                    ++counts.normal;
                    break;
                case TreeData::kStateYellow:
                    ++counts.warning;
                    break;
                case TreeData::kStateRed:
                    ++counts.error;
                    break;
                case TreeData::kStateGray:
                    ++counts.disabled;
                    break;
                default:
                    break;
            }
            continue;
        }
        if (!CountChildStates(child, counts)) return false;
        if (child->m_nType == TreeData::kKindGroup) ++counts.groups;
        if (child->m_nType == TreeData::kKindDevice) ++counts.devices;
    }
    return true;
}

std::vector<PropertyValue> CHqInfoView::BuildNetDeviceLines(CCommObj& object) {
    std::vector<PropertyValue> lines;
    for (const NetDeviceRow& row : kNetDeviceRows) {
        if (row.textId == -1 || row.label == nullptr) continue;
        PropertyValue value;
        if (!object.GetPropertyValue(row.property, value)) continue;
        std::string text = value.m_strValue;
        const std::string property = row.property;
        if (property == "net_communi_method") {
            if (text == "0") text = "Telnet";
            if (text == "1") text = "SSH";
        } else if (property == "net_enable_level") {
            text = "enabel " + text;
        }
        PropertyValue line;
        line.m_strName = row.label();
        line.m_strValue = std::move(text);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CHqInfoView::CountsText(const TreeData& node) const {
    const bool device = node.m_nType == TreeData::kKindDevice;
    const bool group =
        node.m_nType == TreeData::kKindGroup || node.m_nType == TreeData::kKindTopGroup;
    if (!device && !group) return std::string();
    ChildCounts c;
    if (!CountChildStates(&node, c)) return std::string();
    if (device)
        return FormatText(GetDataHost().LoadText(kDeviceCountsFormat),
                          {std::int64_t{c.monitors}, std::int64_t{c.error}, std::int64_t{c.warning},
                           std::int64_t{c.normal}, std::int64_t{c.disabled}});
    return FormatText(GetDataHost().LoadText(kGroupCountsFormat),
                      {std::int64_t{c.groups}, std::int64_t{c.devices}, std::int64_t{c.monitors},
                       std::int64_t{c.error}, std::int64_t{c.warning}, std::int64_t{c.normal},
                       std::int64_t{c.disabled}});
}

int CHqInfoView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    m_lineRects.assign(m_nMode == 0 ? kObjectModeLines : kNetDeviceModeLines, CRect());
    CRect client;
    GetClientRect(&client);
    m_pEdit = std::make_unique<CDSEdit>();
    if (m_pEdit->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_MULTILINE, client, this,
                        0)) {
        m_pEdit->SetReadOnly(TRUE);
        m_pEdit->SetWindowText("");
    }
    return 0;
}

void CHqInfoView::ShowSelectedObject() {
    m_strTitle.clear();
    m_strName.clear();
    m_strCounts.clear();
    m_strDescription.clear();
    m_bShowTitle = false;
    EndSelectAll();
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    TreeData* node = app ? GetSelectedObject(app->GetDataDocument()) : nullptr;
    CCommObj* object = nullptr;
    if (node != nullptr &&
        app->GetDataDocument().FindCommObj(node->GetId().GetString(), object) == 0 &&
        object != nullptr) {
        if (app->m_bShowHidden == 0) {
            m_strTitle = node->GetId().GetString();
            m_bShowTitle = true;
        }
        m_strName = node->GetName().GetString();
        m_strCounts = CountsText(*node);
        m_strDescription = object->GetPropByName("zqdescription").GetString();
    }
    Invalidate(FALSE);
}

LRESULT CHqInfoView::OnShowInfo(WPARAM, LPARAM lParam) {
    if (m_nMode == 0) {
        ShowSelectedObject();
        return 1;
    }
    const char* id = reinterpret_cast<const char*>(lParam);
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    CCommObj* object = nullptr;
    if (id == nullptr || app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0 ||
        object == nullptr)
        return 0;
    m_netLines = BuildNetDeviceLines(*object);
    Invalidate(FALSE);
    return 1;
}

int CHqInfoView::PaintLines(CDSBufferDC& buffer, CRect& label, CRect& value) {
    int bottom = value.top;
    auto line = [&](const std::string& labelText, const std::string& text, int index) {
        DrawLabel(buffer, labelText, label);
        const int height = DrawValueLine(buffer, text, value, index);
        bottom = value.top + height;
        MoveDown(label, value, height);
    };
    if (m_nMode != 0) {
        MoveDown(label, value, 1);
        buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
        int index = 1;
        for (const PropertyValue& pair : m_netLines) {
            DrawLabel(buffer, pair.m_strName, label);
            const int height = DrawValueLine(buffer, pair.m_strValue, value, index++);
            bottom = value.top + height;
            MoveDown(label, value, height);
        }
        return bottom;
    }
    if (m_bShowTitle)
        line(GetDataHost().LoadText(kTitleLabel), m_strTitle, 0);
    else
        MoveDown(label, value, 1);
    buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
    line(GetDataHost().LoadText(kNameLabel), m_strName, 1);
    line(GetDataHost().LoadText(kCountsLabel), m_strCounts, 2);
    line(GetDataHost().LoadText(kDescriptionLabel), m_strDescription, 3);
    return bottom;
}

std::string CHqInfoView::BuildCopyText() const {
    std::string text;
    if (m_nMode != 0) {
        if (m_bSelectAll) {
            for (const PropertyValue& pair : m_netLines) text += pair.m_strValue + kCrLf;
        } else if (m_nHoverLine >= 1 && m_nHoverLine <= static_cast<int>(m_netLines.size())) {
            text = m_netLines[static_cast<std::size_t>(m_nHoverLine - 1)].m_strValue;
        }
        return text;
    }
    if (m_bSelectAll) {
        if (m_bShowTitle) text += m_strTitle + kCrLf;
        text += GetDataHost().LoadText(kNameCopyLabel) + m_strName + kCrLf;
        text += GetDataHost().LoadText(kCountsCopyLabel) + m_strCounts + kCrLf;
        text += GetDataHost().LoadText(kDescriptionCopyLabel) + m_strDescription + kCrLf;
        return text;
    }
    switch (m_nHoverLine) {
        case 0:
            return m_strTitle;
        case 1:
            return m_strName;
        case 2:
            return m_strCounts;
        case 3:
            return m_strDescription;
        default:
            return text;
    }
}
