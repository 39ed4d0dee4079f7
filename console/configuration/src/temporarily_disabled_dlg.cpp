#include "console/configuration/temporarily_disabled_dlg.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "foundation/values/time_face.h"

namespace {

constexpr UINT kMsgRedrawNode = 2236;
constexpr const char* kWindowProps[] = {"zqdisable", "zq_starttime", "zq_endtime"};

std::string FormatWindowTime(const vorn::TimeFace& time) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", time.GetYear(), time.GetMonth(),
                  time.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond());
    return text;
}

// One property of an object as it stood before the dialog changed it.
struct KeptProperty {
    const char* name;
    bool held;
    PropertyValue value;
};

}  // namespace

BEGIN_MESSAGE_MAP(CTemporarilyDisabledDlg, CDSDialog)
END_MESSAGE_MAP()

CTemporarilyDisabledDlg::Source CTemporarilyDisabledDlg::DocumentSource() {
    Source s;
    s.find = [](const std::string& id) -> CCommObj* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
        return object;
    };
    s.save = [](CCommObj& object) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr && app->GetDataDocument().SaveCommObj(&object) == 0;
    };
    s.log = [](int code, const std::string& path) {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) WriteOperateLog(*app, code, path);
    };
    s.redraw = [](TreeData* node) {
        HWND tree = GetViewWindow(kViewCodeMonitorTree);
        if (tree != nullptr && ::IsWindow(tree))
            ::PostMessage(tree, kMsgRedrawNode, 0, reinterpret_cast<LPARAM>(node));
    };
    s.serverTime = [](vorn::TimeFace& now) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return false;
        now = app->GetServerTime();
        return true;
    };
    return s;
}

CTemporarilyDisabledDlg::CTemporarilyDisabledDlg(TimedDisableRequest& request)
    : CTemporarilyDisabledDlg(request, DocumentSource()) {}

CTemporarilyDisabledDlg::CTemporarilyDisabledDlg(TimedDisableRequest& request, Source source)
    : CDSDialog(kTemplate, nullptr), m_request(request), m_source(std::move(source)) {
    m_request.savedNodes.clear();
}

void CTemporarilyDisabledDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPicker, m_picker);
    DDX_Control(pDX, kMinutesEdit, m_edMinutes);
}

BOOL CTemporarilyDisabledDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_picker.SetFormat(kPickerFormat);
    vorn::TimeFace now;
    if (m_source.serverTime && m_source.serverTime(now)) {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(now.GetYear());
        st.wMonth = static_cast<WORD>(now.GetMonth());
        st.wDay = static_cast<WORD>(now.GetDay());
        st.wHour = static_cast<WORD>(now.GetHour());
        st.wMinute = static_cast<WORD>(now.GetMinute());
        st.wSecond = static_cast<WORD>(now.GetSecond());
        m_picker.SetTime(&st);
    }
    m_edMinutes.SetWindowText("60");
    return TRUE;
}

int CTemporarilyDisabledDlg::ReadMinutes(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

bool CTemporarilyDisabledDlg::ParsePickerText(const std::string& text, int fields[6]) {
    int n = 0;
    return std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%n", &fields[0], &fields[1], &fields[2],
                       &fields[3], &fields[4], &fields[5], &n) == 6 &&
           static_cast<std::size_t>(n) == text.size();
}

bool CTemporarilyDisabledDlg::ComputeWindow(const std::string& pickerText, int minutes,
                                            std::string& start, std::string& end) {
    int f[6] = {};
    if (!ParsePickerText(pickerText, f)) return false;
    if (f[0] < 1970 || f[0] > 9999 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] < 0 ||
        f[3] > 23 || f[4] < 0 || f[4] > 59 || f[5] < 0 || f[5] > 60)
        return false;
    const vorn::TimeFace from(f[0], f[1], f[2], f[3], f[4], f[5]);
    const vorn::TimeFace to = from + vorn::TimeSegment(static_cast<std::int64_t>(minutes) * 60);
    // A window the calendar cannot write ends nowhere: refused rather than stored as nonsense.
    if (to.GetYear() < f[0] || to.GetYear() > 9999) return false;
    start = FormatWindowTime(from);
    end = FormatWindowTime(to);
    return true;
}

std::string CTemporarilyDisabledDlg::NodePath(const TreeData* node) {
    std::vector<const TreeData*> chain;
    for (const TreeData* at = node; at != nullptr && at->m_pParent != nullptr; at = at->m_pParent)
        chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '\\';
        path += (*it)->GetName().str();
    }
    return path;
}

void CTemporarilyDisabledDlg::OnOK() {
    CString text;
    m_edMinutes.GetWindowText(text);
    m_strMinutes = text.GetString();
    const int minutes = ReadMinutes(m_strMinutes);
    if (minutes <= 0) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNotAboveZero), std::string(), 0);
        return;
    }
    SYSTEMTIME st{};
    m_picker.GetTime(&st);
    char picked[64];
    std::snprintf(picked, sizeof picked, "%d-%d-%d %d:%d:%d", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond);
    if (!ComputeWindow(picked, minutes, m_strStart, m_strEnd)) {
        ShowNoticeBox(GetDataHost().LoadText(kTextTooLong), std::string(), 0);
        return;
    }
    if (m_request.node != nullptr) {
        DisableObject(m_request.node);
    } else {
        for (TreeData* node : m_request.nodes) DisableObject(node);
    }
    CDSDialog::OnOK();
}

void CTemporarilyDisabledDlg::DisableObject(TreeData* node) {
    if (node == nullptr) return;
    CCommObj* object = m_source.find ? m_source.find(node->GetId().GetString()) : nullptr;
    if (object == nullptr) return;
    const std::string values[] = {"time", m_strStart, m_strEnd};
    std::vector<KeptProperty> kept;
    for (int i = 0; i < 3; ++i) {
        KeptProperty before{kWindowProps[i], false, PropertyValue()};
        before.held = object->GetPropertyValue(kWindowProps[i], before.value);
        kept.push_back(before);
        object->SetProp("", kWindowProps[i], true, PropertyValue(values[i]));
    }
    if (m_source.save && m_source.save(*object)) {
        const std::string path = NodePath(node);
        const bool device = node->m_nType == TreeData::kKindDevice;
        if (m_source.log) m_source.log(device ? kLogDevice : kLogOther, path);
        if (device) ReleaseMonitorWindows(node);
        m_request.savedNodes.push_back(node);
    } else {
        // The server kept the old window: so does the console's copy.
        for (const KeptProperty& before : kept) {
            if (before.held)
                object->SetProp("", before.name, true, before.value);
            else
                object->m_props.erase(before.name);
        }
        ShowNoticeBox(GetDataHost().LoadText(kTextSaveFailed), std::string(), 0);
        if (m_source.redraw) m_source.redraw(node);
    }
    node->UpdateFromObject(*object);
}

void CTemporarilyDisabledDlg::ReleaseMonitorWindows(TreeData* device) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(device, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        CCommObj* object = m_source.find ? m_source.find(child->GetId().GetString()) : nullptr;
        if (object == nullptr || object->m_nDisabled != 0 || object->m_nDeviceDisabled != 0)
            continue;
        if (std::string(object->GetPropText("zqdisable").GetString()) != "time") continue;
        TreeData::ResetName(child, object);
        object->SetProp("", "zqdisable", true, PropertyValue("0"));
        if (m_source.save) m_source.save(*object);
        if (m_source.redraw) m_source.redraw(child);
    }
}
