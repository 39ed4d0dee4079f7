// Hand-tailored views: pages of up to 25 chart windows that one operator keeps for himself
// under ZQ_INI Hand\user_<user id>\tailor0<id>, each chart window a sub-key Child<w> holding a
// chart-window layout (child_chart_data.h). The user is always the logged-in one (the data
// host's user id).
//
// Ids: the user key's HandtailorMax holds the id the next view gets (read as 1 when missing), so
// the first view is tailor01 (the 0 is part of the name: id 12 is tailor012). Adding claims the
// key exclusively (key_counter.h), so two consoles adding at once get two views.
//
// The set belongs to the data document and is reloaded into the same object: views still on
// the server keep their identity and have their windows read again, new ones are appended,
// vanished ones leave the list but stay alive (pages may hold them) until the set is destroyed.
// Everything runs on the user-interface thread and takes no lock.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "console/core/child_chart_data.h"
#include "console/core/window_list.h"

class CHandtailorReport {
public:
    CHandtailorReport() = default;
    ~CHandtailorReport();
    CHandtailorReport(const CHandtailorReport&) = delete;
    CHandtailorReport& operator=(const CHandtailorReport&) = delete;

    // Frees every chart window and empties the list.
    void ClearWindows();
    // Frees the windows, then deletes the view's key with its sub-keys; the key call's result
    // (false when the key is not there). The caller then takes the view out of its set.
    bool Remove(void*& key);
    // "<main key>\user_<user id>\tailor0<id>".
    std::string KeyPath() const;

    std::list<std::unique_ptr<CHandtaillor>> m_windows;
    std::string m_strLabel;
    std::int32_t m_nId = -1;
    std::int32_t m_nWindowStyle = 4;
    WindowSlots m_windowList = IdentityWindowSlots();
    std::int32_t m_nInterval = 30;
    std::string m_strRemark;
    std::int32_t m_nFirst = 0;
    std::int32_t m_nSecond = 0;
    std::string m_strMainKey = "Hand";
};

class CHandtailorSet {
public:
    CHandtailorSet() = default;
    ~CHandtailorSet();
    CHandtailorSet(const CHandtailorSet&) = delete;
    CHandtailorSet& operator=(const CHandtailorSet&) = delete;

    // Takes a view out of the list; it stays alive until the set is destroyed.
    void Retire(CHandtailorReport* view);

    std::string m_strName = "Hand";  // Hand\user_<user id> once loaded
    std::list<CHandtailorReport*> m_views;

private:
    std::list<std::unique_ptr<CHandtailorReport>> m_retired;
};

// The user key's name, "user_<user id>", of the logged-in user.
std::string HandtailorUserKeyName();

// (Re)loads the user's views with the caller's leased ZQ_INI handle (reopened after a lost
// connection). False when the user key cannot be reached; a listing that fails leaves the set
// as it is. Sub-keys whose name lacks "tailor0" are ignored, views without HandtailorId are
// skipped, and a view key that cannot be opened is logged and shown in a box (its path, no
// caption), once per key.
bool LoadHandtailorSet(CHandtailorSet& set, const std::string& server, void*& key);
// Reads view `id` and its chart windows; false when the key cannot be read or a window does not
// read (the windows read before stay).
bool LoadHandtailorReport(CHandtailorReport& view, int id, void*& key);
// Stores a new view and its chart windows through a leased handle of the console's server;
// true when the view's properties were written.
bool AddHandtailorReport(CHandtailorReport& view, const std::string& server);
// Rewrites the view's properties (not its windows) and closes `key`.
bool SaveHandtailorReport(CHandtailorReport& view, void*& key);
