// The topology editor's two line commands: add an IP line between two boxes (392, 551) and edit
// the clicked line (394), through the line dialogs; and the bandwidth a new line starts with.
#include <cstdlib>
#include <memory>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree_node.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_lin_conf_dialog.h"
#include "console/mapeditors/topo_logic_line_dialog.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_line.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"

namespace {

// The same name goes to AddIpLine and SaveIpLines, so new and edited lines are stored under one
// key.
constexpr char kIpLineKey[] = "line";

// "zq_Speed" of the device's interface `index` ("Auto\Interfaces" entry of that "Name"); 0 when
// there is none.
std::int64_t InterfaceSpeed(const std::string& device, int index) {
    // An unknown device and a missing application also give 0, so the caller cannot tell them from
    // an interface without a speed.
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(device, object) != 0) return 0;
    // The device data is requested only when the object's tree is still empty; a filled tree is
    // searched as it is.
    if (EntityTreeNode::IsEmpty(object->PartsView().m_deviceData.View()))
        object->GetDeviceProperty();
    // The index is compared as text: interface 3 is the entry whose "Name" is "3".
    EntityTreeNode* row = EntityTreeNode::FindNode(
        *object->Parts().m_deviceData, "Auto\\Interfaces", "Name", std::to_string(index));
    std::string speed;
    if (row == nullptr || !EntityTreeNode::GetProp(*row, "zq_Speed", speed)) return 0;
    // strtoll stops at the first character that is no digit, and text without a leading number
    // gives 0, which counts as an unknown speed.
    return std::strtoll(speed.c_str(), nullptr, 10);
}

}  // namespace

// The slower end with a known speed decides. Speeds of 1000000000 and 100000000 give 100000000; 0
// and 100000000 also give 100000000. If neither end is known the result is not positive, and
// UpdateLineState falls back to the default width.
std::int64_t CTopoFormView::GetLineBandwidth(const CIpLine& line) const {
    const std::int64_t source = InterfaceSpeed(line.m_strSrcId, line.m_nSrcIf);
    const std::int64_t destination = InterfaceSpeed(line.m_strDestId, line.m_nDestIf);
    if (destination > 0 && (source <= 0 || source > destination)) return destination;
    return source;
}

// A callable in m_runLineDialog replaces the modal dialog and supplies its result; the map line
// dialog below has the same hook.
INT_PTR CTopoFormView::RunLineDialog(CTopoLinConfDialog& dialog) {
    return m_runLineDialog ? m_runLineDialog(dialog) : dialog.DoModal();
}

INT_PTR CTopoFormView::RunMapLineDialog(CTopoLogicLineDialog& dialog) {
    return m_runMapLineDialog ? m_runMapLineDialog(dialog) : dialog.DoModal();
}

void CTopoFormView::OnAddLine() {
    if (m_pTopoly == nullptr) return;
    CTopoLinConfDialog dialog(this);
    dialog.m_pEditor = this;
    dialog.m_bEditMode = 0;
    // The clicked box becomes the source. The destination is preset from the first selected node
    // that has another key; with no second node selected it is left as the dialog has it.
    if (CTopoDevObj* clicked = FindNodeByBoxId(m_nClickedId)) {
        dialog.m_strSrcKey = clicked->GetKey();
        const COleDispatchDriver selection = m_chartDispatch.Get(53);
        const long count = ChartLong(selection, 1);
        for (long i = 0; i < count; ++i) {
            const COleDispatchDriver box =
                ChartObject(selection, 0, {COleVariant(static_cast<int>(i))});
            CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(box, 11)));
            // The clicked box may be part of the selection, so its own key is skipped; a line from
            // a node to itself is not preset.
            if (node != nullptr && node->GetKey() != dialog.m_strSrcKey) {
                dialog.m_strDestKey = node->GetKey();
                break;
            }
        }
    }
    if (RunLineDialog(dialog) != IDOK) return;
    auto line = std::make_unique<CIpLine>();
    line->m_strSrcId = dialog.m_strSrcKey;
    line->m_nSrcIf = dialog.m_nSrcIf;
    line->m_strDestId = dialog.m_strDestKey;
    line->m_nDestIf = dialog.m_nDestIf;
    line->m_dependencies = dialog.m_monitors;
    // The bandwidth is looked up from the ends and interface numbers, so these must be filled in
    // first.
    line->m_nBandwidth = GetLineBandwidth(*line);
    CKeyHandleLease lease;
    bool stored = false;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
        m_bModified = 1;
        CServerMapKeys keys(lease.Key());
        // The line joins m_ipLines only after the store reports 1, so a refused line leaves no
        // entry in the list and no arrow on the chart.
        if (AddIpLine(kIpLineKey, keys, *line) == 1) {
            stored = true;
            // The plain pointer is taken before the move, which empties the unique_ptr. The list
            // then owns the line and AddLineArrow only refers to it.
            CIpLine* raw = line.get();
            m_ipLines.m_lines.push_back(std::move(line));
            AddLineArrow(raw, nullptr);
        }
    }
    // Both a failed key handle and a refused store end here; the unique_ptr still owns the line
    // and frees it.
    if (!stored) ShowNoticeBox(GetDataHost().LoadText(kTextLineNotStored), "", 0);
}

void CTopoFormView::OnEditLine() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver arrow = ClickedArrow();
    CTopoLine* line = LineOfArrow(arrow);
    if (line == nullptr) return;
    if (line->m_pIpLine != nullptr) {
        // The dialog works on a copy, so Cancel leaves the real line untouched.
        CIpLine copy;
        copy.CopyFrom(*line->m_pIpLine);
        copy.m_dependencies = line->m_pIpLine->m_dependencies;
        CTopoLinConfDialog dialog(this);
        dialog.m_pEditor = this;
        dialog.m_pCurrentLine = &copy;
        if (RunLineDialog(dialog) != IDOK) return;
        CIpLine& ipLine = *line->m_pIpLine;
        // The old ends must be kept before the assignments below overwrite them, because
        // IsSameLink compares them with the new ones.
        const CIpLine before = [&] {
            CIpLine kept;
            kept.CopyFrom(ipLine);
            return kept;
        }();
        // An edited line takes the bandwidth from the dialog's text, while a new line takes it
        // from the interface speeds.
        ipLine.m_nBandwidth = CTopoLinConfDialog::BandwidthBits(dialog.m_strBandwidth.str());
        ipLine.m_strSrcId = dialog.m_strSrcKey;
        ipLine.m_nSrcIf = dialog.m_nSrcIf;
        ipLine.m_strDestId = dialog.m_strDestKey;
        ipLine.m_nDestIf = dialog.m_nDestIf;
        ipLine.m_dependencies = dialog.m_monitors;
        {
            // The lease lives in its own block, so it ends before the chart is touched.
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
                CServerMapKeys keys(lease.Key());
                SaveIpLines(ipLine, kIpLineKey, ipLine.m_nId, keys);
            }
        }
        // With the same link the present arrow still joins the right boxes and is just redrawn;
        // otherwise it is replaced by a new one.
        if (ipLine.IsSameLink(before)) {
            line->UpdateArrow(m_chartDispatch, m_pTopoly->m_bShowLineOrg != 0);
            return;
        }
        // The order matters. The sub-line is read while the line exists, the arrow is removed
        // through the line, and the line leaves m_chartLines before it is deleted. AddLineArrow
        // walks that list through CountLinesBetween and would otherwise read freed memory.
        CSubLine* subLine = line->m_pSubLine;
        line->RemoveArrow(m_chartDispatch);
        m_chartLines.remove(line);
        delete line;
        AddLineArrow(&ipLine, subLine);
        return;
    }
    if (line->m_pLogicLine != nullptr) {
        CTopoLogicLineDialog dialog(this);
        dialog.m_pEditor = this;
        dialog.m_pLine = line;
        if (RunMapLineDialog(dialog) != IDOK) return;
        // The monitors are set before BindLogicLineState, which works out state and colour from
        // them, and UpdateArrow comes last to show both. Unlike an IP line, the map line is not
        // stored here but marked as changed.
        line->m_pLogicLine->m_dependencies = dialog.m_monitors;
        line->m_pLogicLine->m_nEditState = kMapItemChanged;
        m_bModified = 1;
        BindLogicLineState(*line, line->m_pLogicLine);
        line->UpdateArrow(m_chartDispatch, m_pTopoly->m_bShowLineOrg != 0);
    }
}
