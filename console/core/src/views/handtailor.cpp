#include "console/core/handtailor.h"

#include <set>

#include "console/core/key_counter.h"
#include "console/core/notice_box.h"
#include "console/data/console_helpers.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "sub_key_sync.h"

namespace {

std::string TailorName(int id) { return "tailor0" + std::to_string(id); }

}  // namespace

std::string HandtailorUserKeyName() { return "user_" + GetDataHost().GetUserId(); }

CHandtailorReport::~CHandtailorReport() { ClearWindows(); }

void CHandtailorReport::ClearWindows() { m_windows.clear(); }

std::string CHandtailorReport::KeyPath() const {
    return m_strMainKey + "\\" + HandtailorUserKeyName() + "\\" + TailorName(m_nId);
}

bool CHandtailorReport::Remove(void*& key) {
    ClearWindows();
    if (MoveKey(key, KeyPath()) != kKeyOk) return false;
    return DeleteKeyHandle(key, {}, {});
}

CHandtailorSet::~CHandtailorSet() {
    for (CHandtailorReport* view : m_views) delete view;
}

void CHandtailorSet::Retire(CHandtailorReport* view) {
    m_views.remove(view);
    m_retired.emplace_back(view);
}

bool LoadHandtailorSet(CHandtailorSet& set, const std::string& server, void*& key) {
    set.m_strName = "Hand\\" + HandtailorUserKeyName();
    if (MoveKey(key, set.m_strName, server) != kKeyOk) return false;
    std::list<std::string> names;
    if (!ListSubKeys(set.m_strName, key, names)) return true;
    std::set<int> loaded;
    for (const std::string& name : names) {
        if (name.find("tailor0") == std::string::npos) continue;
        std::string path = set.m_strName + "\\" + name;
        int status = MoveKey(key, path, server);
        if (status != kKeyOk) {
            LogDatalaneError(static_cast<unsigned>(status));
            ShowNoticeBox(path, "");
            continue;
        }
        int id = GetKeyPropertyInt("HandtailorId", -1, key);
        if (id == -1) continue;
        CHandtailorReport* view = nullptr;
        for (CHandtailorReport* candidate : set.m_views)
            if (candidate->m_nId == id) view = candidate;
        if (view == nullptr) {
            view = new CHandtailorReport;
            set.m_views.push_back(view);
        }
        LoadHandtailorReport(*view, id, key);
        loaded.insert(id);
    }
    // Views the server no longer has (or a second view of one id) leave the set.
    std::set<int> kept;
    std::list<CHandtailorReport*> gone;
    for (CHandtailorReport* view : set.m_views) {
        if (loaded.count(view->m_nId) == 0 || !kept.insert(view->m_nId).second)
            gone.push_back(view);
    }
    for (CHandtailorReport* view : gone) set.Retire(view);
    return true;
}

bool LoadHandtailorReport(CHandtailorReport& view, int id, void*& key) {
    view.ClearWindows();
    view.m_nId = id;
    std::string path = view.KeyPath();
    PropertyList properties;
    if (MoveKey(key, path) != kKeyOk || SelectKeyPropertys(key, properties) != kKeyOk) return false;
    view.m_nId = FindPropertyInt(properties, "HandtailorId", -1);
    view.m_strLabel = FindPropertyString(properties, "Label", "");
    view.m_nWindowStyle = FindPropertyInt(properties, "WindowStyle", 4);
    view.m_nInterval = FindPropertyInt(properties, "Interval", 30);
    view.m_strRemark = FindPropertyString(properties, "Remark", "");
    ParseHandtailorWindowList(FindPropertyString(properties, "WindowList", ""), view.m_windowList);
    KeepPaneOrder(view.m_windowList);
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return true;
    for (const std::string& name : names) {
        auto window = std::make_unique<CHandtaillor>();
        if (!window->Load(key, path, name)) return false;
        view.m_windows.push_back(std::move(window));
    }
    return true;
}

bool SaveHandtailorReport(CHandtailorReport& view, void*& key) {
    bool ok =
        MoveKey(key, view.KeyPath()) == kKeyOk &&
        PutKeyPropertyInt("HandtailorId", view.m_nId, key) &&
        PutKeyPropertyString("WindowList", FormatHandtailorWindowList(view.m_windowList), key) &&
        PutKeyPropertyInt("WindowStyle", view.m_nWindowStyle, key) &&
        PutKeyPropertyInt("Interval", view.m_nInterval, key) &&
        PutKeyPropertyString("Label", view.m_strLabel, key) &&
        PutKeyPropertyString("Remark", view.m_strRemark, key);
    CloseCTHandle(key);
    return ok;
}

namespace {

// Moves the handle to Hand\user_<user id>, making either key when it is missing.
bool ReachUserKey(void*& key) {
    int status = MoveKey(key, "Hand");
    if (status == kKeyMissing) {
        std::string name = "Hand";
        if (MoveKey(key, "") != kKeyOk) return false;
        int made = AppendSubKey(key, name);
        if (made != kKeyOk && made != kKeyExistsStatus) return false;
        status = ReopenSubKey(key, name, 0x10);
    }
    if (status != kKeyOk) return false;
    std::string user = HandtailorUserKeyName();
    status = ReopenSubKey(key, user, 0x10);
    if (status == kKeyMissing) {
        if (MoveKey(key, "Hand") != kKeyOk) return false;
        int made = AppendSubKey(key, user);
        if (made != kKeyOk && made != kKeyExistsStatus) return false;
        status = ReopenSubKey(key, user, 0x10);
    }
    return status == kKeyOk;
}

}  // namespace

bool AddHandtailorReport(CHandtailorReport& view, const std::string& server) {
    view.m_strMainKey = "Hand";
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) return false;
    void*& key = lease.Key();
    if (!ReachUserKey(key)) return false;
    CounterClaim claim = ClaimNumberedSubKey(
        key, KeyCounter{"HandtailorMax", CounterForm::kNextToGive, 1, &TailorName});
    if (claim.status != kKeyOk || !claim.counterWritten) return false;
    view.m_nId = claim.number;
    if (!SaveHandtailorReport(view, key)) return false;
    if (OpenDatalaneKey(server, "ZQ_INI", "", key, 8) == kKeyOk) {
        std::string viewPath = view.KeyPath();
        for (const auto& window : view.m_windows) window->AppendToKey(key, viewPath);
    }
    return true;
}
