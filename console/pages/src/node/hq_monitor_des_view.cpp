#include "console/pages/node/hq_monitor_des_view.h"

#include "console/common/app_nodes.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/data_line_text.h"
#include "console/data/value_text.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/hq_main_frame.h"
#include "console/pages/node/alert_summary.h"
#include "platform/rich_edit.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

IMPLEMENT_DYNAMIC(CHqMonitorDesView, CHqTextPanel)

BEGIN_MESSAGE_MAP(CHqMonitorDesView, CHqTextPanel)
ON_WM_CREATE()
ON_MESSAGE(CHqMonitorDesView::kShowMonitorMessage, OnShowMonitor)
END_MESSAGE_MAP()

namespace {

constexpr const char* kLineBreak = "\r\n";

bool IsStateTimeSet(const vorn::TimeFace& time) {
    return time != vorn::TimeFace(1990, 1, 1, 1, 1, 1);
}

int CountLineBreaks(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find(kLineBreak); at != std::string::npos;
         at = text.find(kLineBreak, at + 2))
        ++count;
    return count;
}

}  // namespace

CHqMonitorDesView::CHqMonitorDesView() : CHqTextPanel(kLineCount, kCopyTextId) {}

CHqMonitorDesView::~CHqMonitorDesView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::string CHqMonitorDesView::PaintedLabel(int line) {
    CDataHost& host = GetDataHost();
    switch (line) {
        case kTitleLine:
            return host.LoadText(kTitleLabel);
        case kNameLine:
            return host.LoadText(kNameLabel);
        case kValuesLine:
            return host.LoadText(kValuesLabel);
        case kFirstThresholdLine:
            return host.LoadText(kFirstThresholdLabel);
        case kSecondThresholdLine:
            return host.LoadText(kSecondThresholdLabel);
        case kDurationLine:
            return host.LoadText(kDurationLabel);
        case kAlertKindsLine:
            return host.LoadText(kAlertKindsLabel);
        case kFaultDisposalLine:
            return host.LoadText(kFaultDisposalLabel);
        default:
            return std::string();
    }
}

std::string CHqMonitorDesView::CopyLabel(int line) {
    CDataHost& host = GetDataHost();
    switch (line) {
        case kTitleLine:
            return host.LoadText(kTitleCopyLabel);
        case kNameLine:
            return host.LoadText(kNameCopyLabel);
        case kValuesLine:
            return host.LoadText(kValuesCopyLabel);
        case kFirstThresholdLine:
            return host.LoadText(kFirstThresholdCopyLabel);
        case kSecondThresholdLine:
            return host.LoadText(kSecondThresholdCopyLabel);
        case kDurationLine:
            return host.LoadText(kDurationCopyLabel);
        case kAlertKindsLine:
            return host.LoadText(kAlertKindsCopyLabel);
        case kFaultDisposalLine:
            return host.LoadText(kFaultDisposalCopyLabel);
        default:
            return std::string();
    }
}

std::string CHqMonitorDesView::BuildAlertKindsText(TreeData* monitor) {
    if (monitor == nullptr) return std::string();
    const std::string summary = BuildAlertSummary(monitor);
    return summary == GetDataHost().LoadText(kNoActionText) ? std::string() : summary;
}

const std::string& CHqMonitorDesView::GetLineText(int line) const {
    static const std::string empty;
    return line >= 0 && line < kLineCount ? m_texts[static_cast<std::size_t>(line)] : empty;
}

std::string CHqMonitorDesView::CopyItemText() const { return GetDataHost().LoadText(kCopyTextId); }

int CHqMonitorDesView::ExtraLines(const std::string& text, int textWidth, int roomWidth) const {
    const int breaks = CountLineBreaks(text);
    return breaks > 0 ? breaks : CHqTextPanel::ExtraLines(text, textWidth, roomWidth);
}

int CHqMonitorDesView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    m_hEdit = ::CreateWindowEx(
        0, RICHEDIT_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_MULTILINE, client.left,
        client.top, client.Width(), client.Height(), m_hWnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
    if (m_hEdit != nullptr) {
        ::SetWindowText(m_hEdit, "");
        ::SendMessage(m_hEdit, EM_SETREADONLY, TRUE, 0);
    }
    return 0;
}

void CHqMonitorDesView::FillFromMonitor(TreeData& node) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    CHqDataDocoment& document = app->GetDataDocument();
    CDataHost& host = GetDataHost();
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(node.GetId().GetString(), monitor) != 0 || monitor == nullptr) return;
    m_bShowTitle = app->m_bShowHidden == 0;
    if (m_bShowTitle) m_texts[kTitleLine] = node.GetId().GetString();
    m_texts[kNameLine] = node.GetName().GetString();

    CCommObj* device = nullptr;
    if (node.m_pParent != nullptr &&
        document.FindCommObj(node.m_pParent->GetId().GetString(), device) == 0 &&
        device != nullptr) {
        const CString server = host.GetServerAddress().c_str();
        CString values;
        if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
            CString lines;
            values = FormatMonitorValues(host.GetPluginLabelCache(), host.GetLocalTreeFile(),
                                         *monitor, lines, server, false);
        } else {
            CString logServer;
            {
                CAppDataLock lock;
                logServer = device->GetLogDBServer(server, host.GetDataSource(), false,
                                                   host.GetEntityRootKey());
            }
            if (!logServer.IsEmpty()) values = FormatDataLineTemplate(*monitor, logServer, false);
        }
        m_texts[kValuesLine] = values.GetString();
    }

    CString first, second;
    monitor->GetFirstThresholdText(first, host.GetPluginLabelCache(), host.GetLocalTreeFile());
    monitor->GetSecondThresholdText(second, host.GetPluginLabelCache(), host.GetLocalTreeFile());
    m_texts[kFirstThresholdLine] = first.GetString();
    m_texts[kSecondThresholdLine] = second.GetString();
    m_texts[kFaultDisposalLine] = monitor->GetPropByName("_fault_dispose").GetString();

    const CommObjParts& dynamic = monitor->PartsView();
    if (IsStateTimeSet(dynamic.m_lastCheck)) {
        const vorn::TimeFace now(host.Now());
        m_texts[kDurationLine] =
            CHqMainFrame::FormatTimeSpan((now - dynamic.m_stateSince).GetTimeSpan());
    }
    m_texts[kAlertKindsLine] = BuildAlertKindsText(&node);
}

LRESULT CHqMonitorDesView::OnShowMonitor(WPARAM, LPARAM) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return 1;
    CHqDataDocoment& document = app->GetDataDocument();
    if (document.m_bObjectsLoaded.load() == 0 &&
        document.GetMonitorLoadStatus().GetOutcome() == CMonitorLoadStatus::Outcome::kRunning) {
        m_texts.fill(GetDataHost().LoadText(kLoadingText));
        return 1;
    }
    for (std::string& text : m_texts) text.clear();
    EndSelectAll();
    if (TreeData* node = GetCurrentMonitor(document)) FillFromMonitor(*node);
    Invalidate(FALSE);
    return 1;
}

int CHqMonitorDesView::PaintLines(CDSBufferDC& buffer, CRect& label, CRect& value) {
    buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
    int bottom = value.top;
    for (int line = 0; line < kLineCount; ++line) {
        if (line == kTitleLine && !m_bShowTitle) {
            MoveDown(label, value, 1);
            continue;
        }
        DrawLabel(buffer, PaintedLabel(line), label);
        const UINT format = line == kFaultDisposalLine ? DT_EDITCONTROL : kValueFormat;
        const int height =
            DrawValueLine(buffer, m_texts[static_cast<std::size_t>(line)], value, line, format);
        bottom = value.top + height;
        MoveDown(label, value, height);
    }
    return bottom;
}

std::string CHqMonitorDesView::BuildCopyText() const {
    if (!m_bSelectAll) return std::string(GetLineText(m_nHoverLine));
    std::string text;
    if (m_bShowTitle) text += CopyLabel(kTitleLine) + m_texts[kTitleLine] + kLineBreak;
    for (int line = kNameLine; line < kFaultDisposalLine; ++line)
        text += CopyLabel(line) + m_texts[static_cast<std::size_t>(line)] + kLineBreak;
    text += CopyLabel(kFaultDisposalLine) + m_texts[kFaultDisposalLine];
    return text;
}
