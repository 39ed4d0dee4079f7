// The logic map chart's box objects.
#include "console/maps/logic_dev_obj.h"

#include "console/core/entity_base.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_map.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_dev_obj.h"
#include "platform/critical_section.h"

namespace {

CHqDataDocoment* LogicAppDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// FindTreeData reports success with 0. Callers get null both when there is no application object
// and when the device is not in the tree, and answer with an empty name or picture.
TreeData* LogicTreeDataOf(const CCommObj& device) {
    CHqDataDocoment* document = LogicAppDocument();
    TreeData* node = nullptr;
    if (document == nullptr ||
        document->FindTreeData(std::string(device.m_strId.GetString()), node) != 0)
        return nullptr;
    return node;
}

std::string QuotaLabel(const CMonitorQuota& quota) {
    return quota.m_strLabel.empty() ? quota.m_strParam : quota.m_strLabel;
}

}  // namespace

CLogicDevObj::CLogicDevObj() { LoadChartPictureLibraries(); }

COLORREF CLogicDevObj::QuotaColour(int state) { return ChartStateColour(state, 1); }

// The state of a child map is read from m_nEditorValue. BindSubMap and UpdateSubMapState both come
// through here, so the two cannot disagree about the source.
int CLogicDevObj::ChildMapState(const CLogicMap& map) { return map.m_nEditorValue; }

// The first pointer that is set decides, in the order device, child map, quota, static device. For
// a quota this is its own key, while the member m_strKey holds the monitor's id.
std::string CLogicDevObj::GetKey() const {
    if (m_pDevice != nullptr) return std::string(m_pDevice->m_strId.GetString());
    if (m_pChildMap != nullptr) return m_pChildMap->m_strId;
    if (m_pQuota != nullptr) return m_pQuota->m_strKey;
    if (m_pStaticDev != nullptr) return m_pStaticDev->m_strKey;
    return std::string();
}

// The mode matters only for devices; the other kinds have one label each. A mode without a case of
// its own shows the target IP.
std::string CLogicDevObj::MakeLabel(int mode) const {
    if (m_pDevice != nullptr) {
        CCommObj& device = *m_pDevice;
        switch (mode) {
            case 1: {
                TreeData* node = LogicTreeDataOf(device);
                return node != nullptr ? node->GetName().str() : std::string();
            }
            case 2:
                return device.GetVendor().str();
            case 3: {
                // Falls back in steps: the SNMP type text if a type is set, then the label of the
                // entity template for the device type, then a fixed resource text.
                if (!device.GetSnmpDeviceType().IsEmpty())
                    return device.GetSnmpDeviceTypeText().str();
                if (CHqDataDocoment* document = LogicAppDocument())
                    if (CEntityBase* entity =
                            document->GetEntityTemplate(device.GetDeviceType().str()))
                        return entity->m_strLabel.str();
                CString text;
                text.LoadString(kTextLogicUnknownDevice);
                return text.str();
            }
            case 6:
                return device.GetPropByName("zqdescription").str();
            default:
                return device.GetTargetIp().str();
        }
    }
    if (m_pChildMap != nullptr) return m_pChildMap->m_strLabel;
    if (m_pQuota != nullptr) return QuotaLabel(*m_pQuota);
    if (m_pStaticDev != nullptr) return m_pStaticDev->m_strText;
    return std::string();
}

std::string CLogicDevObj::GetPictureName(const CLogicMap* map) {
    if (m_pDevice == nullptr) return std::string();
    TreeData* node = LogicTreeDataOf(*m_pDevice);
    if (node == nullptr) return std::string();
    const int state = node->m_nState;
    // A side effect callers rely on: SetBoxPicture later paints with this colour. When the device
    // has no tree node, the function has already returned and the old colour stays.
    m_colour = CTopoDevObj::ColourOfState(state);
    std::string path;
    // A picture the map supplies for this device and state goes before the general icon.
    if (map != nullptr &&
        map->GetDevImgFile(std::string(m_pDevice->m_strId.GetString()), state, path))
        return path;
    return GetEntityIconKey(node, true, false, false).str();
}

std::string CLogicDevObj::GetDisplayName() {
    if (m_pDevice != nullptr) {
        TreeData* node = LogicTreeDataOf(*m_pDevice);
        return node != nullptr ? node->GetName().str() : std::string();
    }
    if (m_pChildMap != nullptr) return m_pChildMap->m_strLabel;
    if (m_pQuota != nullptr) {
        // For a quota, asking for the name also refreshes the stored colour and key, so this is
        // not a plain getter.
        m_colour = QuotaColour(m_pQuota->m_nState);
        m_strKey = m_pQuota->m_strMonitorId;
        return QuotaLabel(*m_pQuota);
    }
    if (m_pStaticDev != nullptr) return m_pStaticDev->m_strText;
    return std::string();
}

COleDispatchDriver CLogicDevObj::FindBox(const COleDispatchDriver& chart) const {
    // A negative id means that no box was made yet. The result is then unattached, which callers
    // test before using it.
    if (m_nBoxId < 0) return COleDispatchDriver();
    return ChartObject(chart, 24, {COleVariant(m_nBoxId)});
}

void CLogicDevObj::CreateBox(int x, int y, const std::string& key, const std::string& label,
                             const COleDispatchDriver& chart) {
    const COleDispatchDriver box =
        ChartObject(chart, 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
    if (!box.IsAttached()) return;
    // The id is kept here and written to the box, and it is the only link between the two: FindBox
    // later asks the chart for the box by this number.
    m_nBoxId = NextChartBoxId(chart);
    ChartPut(box, 11, COleVariant(m_nBoxId));
    // A picture set's file needs no picture module; a resource name is taken only from one.
    SetChartBoxPicture(box, m_strPicture);
    ChartCall(box, 18, {});
    ChartPut(box, 47, COleVariant(0));
    ChartPut(box, 12, COleVariant::Bool(true));
    ChartPut(box, 39, COleVariant(0));
    ChartPut(box, 40, COleVariant(0));
    ChartPut(box, 14, COleVariant(label));
    ChartPut(box, 7, COleVariant(label));
    ChartPut(box, 9, COleVariant(1000));
    ChartPut(box, 61, COleVariant(key));
    ChartCall(chart, 56, {});
    ChartCall(chart, 54, {COleVariant(box.m_lpDispatch)});
    ChartPut(box, 12, COleVariant::Bool(true));
    // Measured only after picture and label are set, so that the size reflects them.
    const RECT r = ChartBounds(box, 26);
    // Adds 4 to each dimension: bounds from 10 to 40 give 34. The casts below keep only the low 16
    // bits of the result.
    const int w = r.right - r.left + 4, h = r.bottom - r.top + 4;
    ChartPutIndexed(box, 90, 1, COleVariant(static_cast<int>(static_cast<short>(w))));
    ChartPutIndexed(box, 90, 2, COleVariant(static_cast<int>(static_cast<short>(h))));
    ChartPutIndexed(box, 90, 3, COleVariant(static_cast<int>(static_cast<short>(w))));
    ChartPutIndexed(box, 90, 4, COleVariant(static_cast<int>(static_cast<short>(h))));
    ChartPut(box, 39, COleVariant(0));
    ChartPut(box, 40, COleVariant(0));
}

void CLogicDevObj::BindDevice(CCommObj* device, int x, int y, int mode,
                              const COleDispatchDriver& chart, const CLogicMap* map) {
    CSingleLock lock(&m_lock, TRUE);
    // Set before the label and picture are made, because MakeLabel and GetPictureName both read
    // m_pDevice. Binding null only clears the pointer and leaves the chart as it is.
    m_pDevice = device;
    if (device == nullptr) return;
    m_strKey = std::string(device->m_strId.GetString());
    m_strLabel = MakeLabel(mode);
    m_strPicture = GetPictureName(map);
    CreateBox(x, y, m_strKey, m_strLabel, chart);
}

void CLogicDevObj::BindSubMap(CLogicMap* child, int x, int y, const COleDispatchDriver& chart) {
    m_pChildMap = child;
    if (child == nullptr) return;
    m_strKey = child->m_strId;
    const int state = ChildMapState(*child);
    m_colour = CTopoDevObj::ColourOfState(state);
    // The picture is chosen by a name built from the prefix and the colour word of the state.
    // UpdateSubMapState builds it the same way, so a change to the scheme has to be made in both.
    m_strPicture = std::string("SUBLOGIC_") + CTopoDevObj::ColourWord(state);
    m_strLabel = child->m_strLabel;
    CreateBox(x, y, m_strKey, m_strLabel, chart);
}

// Needs m_pQuota to be set and m_colour to be up to date, since it checks neither. The colour
// fills the box only when m_bHaveK is not 0.
void CLogicDevObj::ApplyQuotaFill(const COleDispatchDriver& box) {
    if (m_pQuota->m_bHaveK != 0) {
        ChartPut(box, 5, COleVariant(static_cast<int>(m_colour)));
        ChartPut(box, 85, COleVariant(100));
        ChartPut(box, 4, COleVariant(static_cast<int>(m_colour)));
    } else {
        ChartPut(box, 12, COleVariant::Bool(true));
    }
}

// Makes a new box for the quota, whereas BindQuota updates the one that exists. A look changed in
// one usually has to be changed in the other as well.
void CLogicDevObj::PlaceQuota(CMonitorQuota* quota, int x, int y, const COleDispatchDriver& chart) {
    m_pQuota = quota;
    if (quota == nullptr) return;
    m_colour = QuotaColour(quota->m_nState);
    m_strLabel = QuotaLabel(*quota);
    m_strKey = quota->m_strMonitorId;
    const COleDispatchDriver box =
        ChartObject(chart, 22, {COleVariant(x), COleVariant(y), COleVariant(20), COleVariant(50)});
    if (!box.IsAttached()) return;
    m_nBoxId = NextChartBoxId(chart);
    ChartPut(box, 11, COleVariant(m_nBoxId));
    ApplyQuotaFill(box);
    ChartPut(box, 1, COleVariant(10));
    ChartPut(box, 99, COleVariant(1));
    ChartPut(box, 14, COleVariant(m_strLabel));
    ChartPut(box, 7, COleVariant(quota->m_strText));
    // Without a fill the state colour would not show at all, so it is put on member 8 instead.
    if (quota->m_bHaveK == 0) ChartPut(box, 8, COleVariant(static_cast<int>(m_colour)));
    ChartPut(box, 9, COleVariant(37));
    // The box carries the quota's own key, which is also what GetKey returns, and not the monitor
    // id stored in m_strKey above.
    ChartPut(box, 61, COleVariant(quota->m_strKey));
    ChartCall(chart, 56, {});
    ChartCall(chart, 54, {COleVariant(box.m_lpDispatch)});
}

void CLogicDevObj::BindQuota(CMonitorQuota* quota, const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    m_pQuota = quota;
    if (quota == nullptr) return;
    // Without an earlier box only the pointer changes; nothing is drawn.
    const COleDispatchDriver box = FindBox(chart);
    if (!box.IsAttached()) return;
    m_colour = QuotaColour(quota->m_nState);
    m_strLabel = QuotaLabel(*quota);
    ApplyQuotaFill(box);
    ChartPut(box, 14, COleVariant(m_strLabel));
    ChartPut(box, 7, COleVariant(quota->m_strText));
    ChartPut(box, 9, COleVariant(37));
    if (quota->m_bHaveK == 0) ChartPut(box, 8, COleVariant(static_cast<int>(m_colour)));
    ChartPut(box, 61, COleVariant(quota->m_strKey));
    ChartPut(box, 1, COleVariant(10));
}

// Shared by creation and refresh, so a static box looks the same after both. m_pStaticDev must not
// be null; both callers test it first.
void CLogicDevObj::ApplyStaticLook(const COleDispatchDriver& box) {
    ChartPut(box, 12, COleVariant::Bool(true));
    // Without an image file the box shows text alone. With one, the picture is loaded from the
    // path that PictureFilePath builds, and the text is set as well.
    if (m_pStaticDev->m_strImgFile.empty()) {
        ChartPut(box, 7, COleVariant(m_pStaticDev->m_strText));
        ChartPut(box, 9, COleVariant(37));
    } else {
        ChartCall(box, 13, {COleVariant(PictureFilePath(m_pStaticDev->m_strImgFile))});
        ChartCall(box, 18, {});
        ChartPut(box, 7, COleVariant(m_pStaticDev->m_strText));
        ChartPut(box, 9, COleVariant(1000));
    }
}

void CLogicDevObj::CreateStaticBox(CStaticDev* device, int x, int y,
                                   const COleDispatchDriver& chart) {
    m_pStaticDev = device;
    if (device == nullptr) return;
    const COleDispatchDriver box =
        ChartObject(chart, 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
    if (!box.IsAttached()) return;
    m_nBoxId = NextChartBoxId(chart);
    ChartPut(box, 11, COleVariant(m_nBoxId));
    ApplyStaticLook(box);
    ChartCall(box, 54, {});
    // Every static box carries this same word, so the value on the chart cannot tell two of them
    // apart; GetKey still returns the device's own key.
    ChartPut(box, 61, COleVariant("static"));
    ChartCall(chart, 56, {});
    ChartCall(chart, 54, {COleVariant(box.m_lpDispatch)});
}

void CLogicDevObj::RefreshStaticBox(const COleDispatchDriver& chart) {
    if (m_pStaticDev == nullptr) return;
    const COleDispatchDriver box = FindBox(chart);
    if (box.IsAttached()) ApplyStaticLook(box);
}

void CLogicDevObj::SetBoxPicture(const COleDispatchDriver& chart) {
    const COleDispatchDriver box = FindBox(chart);
    if (!box.IsAttached()) return;
    SetChartBoxPicture(box, m_strPicture);
    ChartPut(box, 39, COleVariant(0));
    ChartPut(box, 40, COleVariant(0));
    ChartPut(box, 12, COleVariant::Bool(true));
    ChartPut(box, 7, COleVariant(m_strLabel));
    ChartCall(box, 18, {});
    // Picture files and resource names are treated differently from here on: only a file makes the
    // box resize to its bounds plus 4.
    const bool file = IsPictureFileName(m_strPicture);
    if (file) {
        const RECT r = ChartBounds(box, 26);
        ChartCall(box, 63,
                  {COleVariant(static_cast<int>(r.right - r.left + 4)),
                   COleVariant(static_cast<int>(r.bottom - r.top + 4))});
    }
    // A colour of 0 counts as none. A file picture with a colour is filled with it and member 12
    // is switched off; a resource picture, or a file without a colour, keeps it on.
    if (file && m_colour != 0) {
        ChartPut(box, 16, COleVariant(5));
        ChartPut(box, 5, COleVariant(static_cast<int>(m_colour)));
        ChartPut(box, 4, COleVariant(static_cast<int>(m_colour)));
        ChartPut(box, 85, COleVariant(100));
        ChartPut(box, 12, COleVariant::Bool(false));
    } else {
        ChartPut(box, 12, COleVariant::Bool(true));
    }
}

void CLogicDevObj::Refresh(int mode, const COleDispatchDriver& chart, const CLogicMap* map) {
    CSingleLock lock(&m_lock, TRUE);
    m_strLabel = MakeLabel(mode);
    // Only a device chooses its picture anew. Other kinds keep the stored one, which SetBoxPicture
    // then applies again.
    if (m_pDevice != nullptr) m_strPicture = GetPictureName(map);
    SetBoxPicture(chart);
}

void CLogicDevObj::UpdateSubMapState(const COleDispatchDriver& chart) {
    if (m_pChildMap == nullptr) return;
    const int state = ChildMapState(*m_pChildMap);
    m_colour = CTopoDevObj::ColourOfState(state);
    m_strPicture = std::string("SUBLOGIC_") + CTopoDevObj::ColourWord(state);
    m_strLabel = m_pChildMap->m_strLabel;
    SetBoxPicture(chart);
}

// Changes the text and nothing else, so switching the label mode leaves picture and colour alone.
// It applies to devices only, as the mode has no effect on other kinds.
void CLogicDevObj::SetBoxText(int mode, const COleDispatchDriver& chart) {
    if (m_pDevice == nullptr) return;
    CSingleLock lock(&m_lock, TRUE);
    m_strLabel = MakeLabel(mode);
    const COleDispatchDriver box = FindBox(chart);
    // The new label is kept even if there is no box to show it.
    if (box.IsAttached()) ChartPut(box, 7, COleVariant(m_strLabel));
}

// Copies the pointers, not what they point to, and the box id too, so both objects then refer to
// the same box on the chart. m_lock is not copied; each object keeps its own.
void CLogicDevObj::CopyFrom(const CLogicDevObj& other) {
    m_pChildMap = other.m_pChildMap;
    m_pDevice = other.m_pDevice;
    m_pQuota = other.m_pQuota;
    m_pStaticDev = other.m_pStaticDev;
    m_nBoxId = other.m_nBoxId;
    m_strLabel = other.m_strLabel;
    m_strKey = other.m_strKey;
    m_nKind = other.m_nKind;
    m_nExtra = other.m_nExtra;
    m_strPicture = other.m_strPicture;
    m_colour = other.m_colour;
}
