// CDSContainerWndManager: the main frame's docking containers. Each tool window of the frame
// sits in a CDSContainerWnd (as a tab); the manager makes the containers, finds a window's
// container, shows and hides tool windows by window code, and at start-up rebuilds the saved
// arrangement from the docking layout file (see container_layout.h) in the program folder.
//
// Ownership: the manager owns its containers and every view window added to one of them (they
// come from the frame's tool-window factory, made with new); DestroyAll and the destructor
// delete both. A container's index is its place in the manager's list.
//
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

class CDSChildWnd;
struct LayoutContainerRecord;
class CDSContainerWnd;
class CFrameWnd;
class CToolWindowFactory;
class CWnd;

class CDSContainerWndManager {
public:
    // A container's control id is its first view id plus this.
    static constexpr UINT kControlIdOffset = 6060;
    // Containers are created WS_CHILD | WS_VISIBLE | CBRS_TOP.
    static constexpr DWORD kContainerStyle = 0x50002800;
    // Restored containers float with this style (CBRS_ALIGN_RIGHT).
    static constexpr DWORD kFloatStyle = 0x4000;

    // The containers belong to `frame`; `factory` makes the tool windows of a restored layout
    // (usually the frame itself). Neither is owned; both outlive the manager.
    CDSContainerWndManager(CFrameWnd* frame, CToolWindowFactory* factory);
    virtual ~CDSContainerWndManager();
    CDSContainerWndManager(const CDSContainerWndManager&) = delete;
    CDSContainerWndManager& operator=(const CDSContainerWndManager&) = delete;

    // Adds `view` as a tab. `index` -1 makes a new container first (empty title, the frame as
    // parent, control id `controlIdBase` + 6060, kContainerStyle, sizing style `flags`) and
    // appends it; -1 when that creation fails. Otherwise `index` names an existing container
    // (-1 when out of range). A null view (or one without a window) answers -1. The view becomes
    // the manager's only when the answer is not -1. On success: the index of the last container
    // (for a new container its own). The tab is titled with the view's window text and selected.
    int AddView(int index, CWnd* view, int viewId, int controlIdBase, DWORD flags);

    // The container at `index`, or null when out of range.
    CDSContainerWnd* GetContainer(int index) const;
    int GetContainerCount() const { return static_cast<int>(m_containers.size()); }

    // The index of the container holding `window` among its views, or -1 (also for null).
    int FindView(const CWnd* window) const;

    // Shows or hides the tab of the tool window registered at window `code` on the view bus
    // (the container shows or hides with its only tab). FALSE when no window is registered at
    // the code or no container holds it.
    BOOL ShowView(int code, BOOL show);

    // Rebuilds the saved arrangement: 1 when a layout was restored, 0 when the frame is to build
    // its default layout.
    //
    // Container.par is opened for reading and writing (others may read); when it cannot be (it
    // is missing or read-only) the answer is 0 and Container.bak is not consulted. A .par
    // without the 0xFC marker gives way to Container.bak (which must have it, else 0). Each
    // container record makes its first view with the factory and a new container for it
    // (control id base = the view id, flags 0), adds its further views as tabs (unknown codes,
    // and codes already restored, are left out), selects the active tab, and floats the
    // container at the placement's corner with kFloatStyle (at the placement's size) or docks it
    // on the right at the placement rectangle. A first view that is unknown or already restored
    // ends the load with 0, and the containers this load made are torn down first, so the default
    // layout never meets a restored window of the same code. A file that holds no whole container
    // record although it announces some answers 0 as well.
    //
    // After a restore the file that was read is kept as the backup: when it was Container.par
    // its bytes are written to a temporary file beside it, which is renamed over Container.bak;
    // only then is Container.par emptied. When the backup cannot be written, Container.par stays
    // as it was (and is read again next time); the answer is still 1.
    int LoadLayout();

    // The program folder + "\Container.par".
    std::string GetLayoutPath() const;

    // From the last container to the first: closes the container's window (its views return,
    // hidden, to their old parents), deletes its view windows in record order, then the
    // container. The list is empty afterwards.
    void DestroyAll();

private:
    // Deletes the containers from `first` on, last first, with their views.
    void DestroyFrom(int first);
    // Whether some container already holds a view of `viewId`.
    bool HoldsViewId(int viewId) const;
    // A restored view window of `viewId` at `rect`, or null (unknown or already restored); in a
    // floating container it floats at the placement's size.
    CDSChildWnd* CreateRestoredView(int viewId, const RECT& rect,
                                    const LayoutContainerRecord& container);

    CFrameWnd* m_pFrame;
    CToolWindowFactory* m_pFactory;
    std::vector<std::unique_ptr<CDSContainerWnd>> m_containers;
    // The views added to each container, in record order (the manager deletes them).
    std::vector<std::vector<CWnd*>> m_views;
};
