// The logic map editor's copies and the records a paste makes.
#include "console/mapeditors/logic_clipboard.h"

#include <utility>

#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/static_dev.h"

CCopyObj::CCopyObj() = default;
CCopyObj::~CCopyObj() = default;
CCopyLine::CCopyLine() = default;
CCopyLine::~CCopyLine() = default;

LogicCopyRule LogicCopyRuleOf(const CLogicDevObj* node) {
    if (node == nullptr || node->m_pChildMap != nullptr) return LogicCopyRule::kSkip;
    if (node->m_pStaticDev != nullptr) return LogicCopyRule::kCopyWithImage;
    if (node->m_pQuota != nullptr || node->m_pDevice != nullptr) return LogicCopyRule::kCopy;
    return LogicCopyRule::kSkip;
}

std::unique_ptr<CCopyObj> CopyLogicBox(const CLogicDevObj& node, const RECT& box) {
    auto copy = std::make_unique<CCopyObj>();
    copy->m_pNode = std::make_unique<CLogicDevObj>();
    copy->m_pNode->CopyFrom(node);
    copy->m_nLeft = box.left;
    copy->m_nTop = box.top;
    copy->m_nRight = box.right;
    copy->m_nBottom = box.bottom;
    return copy;
}

std::unique_ptr<CCopyLine> CopyLogicLine(const CLogicTopoLine& line, std::vector<POINT> points) {
    if (line.m_pLine == nullptr) return nullptr;
    auto copy = std::make_unique<CCopyLine>();
    copy->m_pModel = std::make_unique<CLogicLine>();
    copy->m_pModel->CopyFrom(*line.m_pLine);
    copy->m_pModel->m_strKey.clear();
    copy->m_pModel->m_strTopoId.clear();
    copy->m_pModel->m_nEditState = kMapItemUnchanged;
    copy->m_pLine = std::make_unique<CLogicTopoLine>();
    CLogicTopoLine& object = *copy->m_pLine;
    object.m_nArrowId = -1;
    object.m_colour = line.m_colour;
    object.m_nWidth = line.m_nWidth;
    object.m_pSource = line.m_pSource;
    object.m_pDestination = line.m_pDestination;
    object.m_nStyle = line.m_nStyle;
    object.m_nState = line.m_nState;
    object.m_pLine = copy->m_pModel.get();
    copy->m_points = std::move(points);
    return copy;
}

std::unique_ptr<CStaticDev> PastedStaticDev(const CStaticDev& copied, const std::string& now) {
    auto device = std::make_unique<CStaticDev>();
    device->CopyFrom(copied);
    device->m_strKey.clear();
    device->m_strUpdateTime = now;
    device->m_nEditState = kMapItemChanged;
    return device;
}

std::unique_ptr<CMonitorQuota> PastedQuota(const CMonitorQuota& copied) {
    auto quota = std::make_unique<CMonitorQuota>();
    copied.CopyTo(*quota);
    quota->m_strKey.clear();
    quota->m_bDeleted = 0;
    return quota;
}

std::unique_ptr<CLogicLine> PastedModelLine(const CLogicLine& copied) {
    auto line = std::make_unique<CLogicLine>();
    line->CopyFrom(copied);
    line->m_strKey.clear();
    line->m_strTopoId.clear();
    line->m_nEditState = kMapItemChanged;
    return line;
}

CLogicDevObj* PastedLineEnd(const std::string& label, const LogicNodeByLabel& onMap,
                            const LogicNodeByLabel& pasted) {
    if (label.empty()) return nullptr;
    if (onMap)
        if (CLogicDevObj* node = onMap(label)) return node;
    return pasted ? pasted(label) : nullptr;
}

bool PasteTakesCopiedPoints(bool bothEnds, long arrowPoints, std::size_t copiedPoints) {
    return !bothEnds && arrowPoints >= 0 && static_cast<std::size_t>(arrowPoints) == copiedPoints;
}
