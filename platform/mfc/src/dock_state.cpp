/*
 * Saves and restores the layout of control bars in the application's profile. CDockState owns a
 * list of CControlBarInfo objects and writes a summary section with the bar count and screen size,
 * while each info writes its own numbered section. Saving leaves out values equal to their
 * defaults, and loading supplies the same defaults, so the two sides must be changed together.
 * Stored numbers are treated as doubtful and are limited or replaced on the way in.
 */
#include "platform/dock_state.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/win_app.h"

namespace {

// Limits coordinates, and also the widths and screen sizes read below.
constexpr int kMaxCoordinate = 32767;

// Builds a section name from the profile name; a null profile counts as an empty one.
std::string section(LPCSTR profile, const char* suffix) {
    return std::string(profile != nullptr ? profile : "") + suffix;
}

// For profile "Main" and index 2 this gives "Main-Bar2".
std::string bar_section(LPCSTR profile, int index) {
    return section(profile, "-Bar") + std::to_string(index);
}

// A signed value from the profile (stored as a 32-bit word), kept in -32767..32767.
int read_coordinate(CWinApp* app, const std::string& sec, const char* entry, int fallback) {
    // The cast brings negative values back: -1 is stored as 0xFFFFFFFF and reads as -1 again. A
    // stored 70000 comes out of the clamp as 32767.
    const int value = static_cast<int>(app->GetProfileInt(sec.c_str(), entry, fallback));
    return std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
}

// A count or width, kept in 0..limit; -1 when it lies outside (not to be believed).
int read_bounded(CWinApp* app, const std::string& sec, const char* entry, int fallback, int limit) {
    const int value = static_cast<int>(app->GetProfileInt(sec.c_str(), entry, fallback));
    return (value < 0 || value > limit) ? -1 : value;
}

// Leaves out a value equal to its default. The fallback given here must equal the one LoadState
// uses for the same entry, or a skipped value would come back changed.
void write_if(CWinApp* app, const std::string& sec, const char* entry, int value, int fallback) {
    if (value != fallback) app->WriteProfileInt(sec.c_str(), entry, value);
}

}  // namespace

BOOL CControlBarInfo::SaveState(LPCSTR lpszProfileName, int nIndex) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return FALSE;
    const std::string sec = bar_section(lpszProfileName, nIndex);
    // Needed because write_if skips defaults: an entry from an earlier save would otherwise
    // survive and be read back in place of the default.
    app->WriteProfileString(sec.c_str(), nullptr, nullptr);  // starts empty
    if (!app->WriteProfileInt(sec.c_str(), "BarID", static_cast<int>(m_nBarID))) return FALSE;
    write_if(app, sec, "Visible", m_bVisible, TRUE);
    write_if(app, sec, "Horz", m_bHorz, TRUE);
    write_if(app, sec, "Floating", m_bFloating, FALSE);
    write_if(app, sec, "XPos", m_pointPos.x, -1);
    write_if(app, sec, "YPos", m_pointPos.y, -1);
    write_if(app, sec, "MRUWidth", static_cast<int>(m_nMRUWidth), 32767);
    write_if(app, sec, "Docking", m_bDocking, FALSE);
    // The last dock and float places are stored just for bars that have docking enabled; LoadState
    // makes the same test before reading them.
    if (m_bDocking) {
        write_if(app, sec, "MRUDockID", static_cast<int>(m_uMRUDockID), 0);
        write_if(app, sec, "MRUDockLeftPos", m_rectMRUDockPos.left, 0);
        write_if(app, sec, "MRUDockTopPos", m_rectMRUDockPos.top, 0);
        write_if(app, sec, "MRUDockRightPos", m_rectMRUDockPos.right, 0);
        write_if(app, sec, "MRUDockBottomPos", m_rectMRUDockPos.bottom, 0);
        write_if(app, sec, "MRUFloatStyle", static_cast<int>(m_dwMRUFloatStyle), 0);
        write_if(app, sec, "MRUFloatXPos", m_ptMRUFloatPos.x, 0);
        write_if(app, sec, "MRUFloatYPos", m_ptMRUFloatPos.y, 0);
    }
    // Capped at the limit LoadState accepts, since a larger count would be rejected there and the
    // whole list lost.
    const int count = static_cast<int>(std::min<INT_PTR>(m_arrBarID.GetSize(), kMaxBarIds));
    write_if(app, sec, "Bars", count, 0);
    for (int i = 0; i < count; ++i) {
        const std::string entry = "Bar#" + std::to_string(i);
        // The array's pointer slots carry numeric ids, so the slot value itself is written and not
        // something it points to.
        app->WriteProfileInt(sec.c_str(), entry.c_str(),
                             static_cast<int>(reinterpret_cast<UINT_PTR>(m_arrBarID[i])));
    }
    return TRUE;
}

// Returns FALSE before changing any member when there is no application or the stored id is
// unusable. The id check also covers a missing section, as BarID then reads as 0.
BOOL CControlBarInfo::LoadState(LPCSTR lpszProfileName, int nIndex) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return FALSE;
    const std::string sec = bar_section(lpszProfileName, nIndex);
    const int id = static_cast<int>(app->GetProfileInt(sec.c_str(), "BarID", 0));
    // Ids live in a word; the window system keeps control ids below 0x10000.
    if (id <= 0 || id >= 0x10000) return FALSE;
    m_nBarID = static_cast<UINT>(id);
    m_bVisible = app->GetProfileInt(sec.c_str(), "Visible", TRUE) != 0;
    m_bHorz = app->GetProfileInt(sec.c_str(), "Horz", TRUE) != 0;
    m_bFloating = app->GetProfileInt(sec.c_str(), "Floating", FALSE) != 0;
    m_pointPos.x = read_coordinate(app, sec, "XPos", -1);
    m_pointPos.y = read_coordinate(app, sec, "YPos", -1);
    const int width = read_bounded(app, sec, "MRUWidth", 32767, kMaxCoordinate);
    // An unusable width falls back to the same default that SaveState leaves out.
    m_nMRUWidth = width < 0 ? 32767u : static_cast<UINT>(width);
    m_bDocking = app->GetProfileInt(sec.c_str(), "Docking", FALSE) != 0;
    if (m_bDocking) {
        m_uMRUDockID = app->GetProfileInt(sec.c_str(), "MRUDockID", 0) & 0xFFFF;
        m_rectMRUDockPos.left = read_coordinate(app, sec, "MRUDockLeftPos", 0);
        m_rectMRUDockPos.top = read_coordinate(app, sec, "MRUDockTopPos", 0);
        m_rectMRUDockPos.right = read_coordinate(app, sec, "MRUDockRightPos", 0);
        m_rectMRUDockPos.bottom = read_coordinate(app, sec, "MRUDockBottomPos", 0);
        // Swaps edges stored the wrong way round: left 300 and right 100 become 100 and 300.
        m_rectMRUDockPos.NormalizeRect();
        // The mask drops any other style bits that the profile may contain.
        m_dwMRUFloatStyle = app->GetProfileInt(sec.c_str(), "MRUFloatStyle", 0) & 0xF040u;
        m_ptMRUFloatPos.x = read_coordinate(app, sec, "MRUFloatXPos", 0);
        m_ptMRUFloatPos.y = read_coordinate(app, sec, "MRUFloatYPos", 0);
    }
    m_arrBarID.RemoveAll();
    // An impossible count gives -1, so the loop does not run and the list stays empty.
    const int count = read_bounded(app, sec, "Bars", 0, kMaxBarIds);
    for (int i = 0; i < count; ++i) {
        const std::string entry = "Bar#" + std::to_string(i);
        const UINT value = app->GetProfileInt(sec.c_str(), entry.c_str(), 0);
        // Ids and row ends only: anything else would read as a bar's address.
        m_arrBarID.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(value < 0x10000 ? value : 0)));
    }
    // Derived and not stored: a bar with a list of bars counts as a dock bar, and so does one
    // whose id is in this range even when its list is empty.
    m_bDockBar = count > 0 || (m_nBarID >= 0xE81B && m_nBarID <= 0xE81F);
    return TRUE;
}

CDockState::~CDockState() { Clear(); }

// The array holds untyped pointers, so each must be cast back to its real type for delete to run
// the right destructor. This object owns the infos, and pointers to them are invalid afterwards.
void CDockState::Clear() {
    for (int i = 0; i < m_arrBarInfo.GetSize(); ++i)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

BOOL CDockState::LoadState(LPCSTR lpszProfileName) {
    // Done before anything can fail, so a failed load leaves an empty state and not the previous
    // one.
    Clear();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return FALSE;
    const std::string summary = section(lpszProfileName, "-Summary");
    const int count = read_bounded(app, summary, "Bars", 0, kMaxBars);
    // Covers an absent summary, an empty one and a count out of range, which read_bounded reports
    // as -1.
    if (count <= 0) return FALSE;
    m_sizeScreen.cx = read_bounded(app, summary, "ScreenCX", 0, kMaxCoordinate);
    m_sizeScreen.cy = read_bounded(app, summary, "ScreenCY", 0, kMaxCoordinate);
    if (m_sizeScreen.cx < 0) m_sizeScreen.cx = 0;
    if (m_sizeScreen.cy < 0) m_sizeScreen.cy = 0;
    for (int i = 0; i < count; ++i) {
        auto* info = new CControlBarInfo;
        if (!info->LoadState(lpszProfileName, i)) {
            // A bad section is skipped and the rest still load, so positions in the array can
            // differ from section numbers. With sections 0, 1 and 2 and a bad 1, section 2 lands
            // at index 1.
            delete info;
            continue;
        }
        m_arrBarInfo.Add(info);
    }
    return m_arrBarInfo.GetSize() > 0;
}

// Writes the bars' sections first and the summary, which names their count, last. Bars beyond
// kMaxBars are not saved, because LoadState refuses a larger count.
BOOL CDockState::SaveState(LPCSTR lpszProfileName) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return FALSE;
    const int count = static_cast<int>(std::min<INT_PTR>(m_arrBarInfo.GetSize(), kMaxBars));
    for (int i = 0; i < count; ++i)
        if (!static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(lpszProfileName, i))
            return FALSE;
    const std::string summary = section(lpszProfileName, "-Summary");
    return app->WriteProfileInt(summary.c_str(), "Bars", count) &&
           app->WriteProfileInt(summary.c_str(), "ScreenCX", m_sizeScreen.cx) &&
           app->WriteProfileInt(summary.c_str(), "ScreenCY", m_sizeScreen.cy);
}
