#include "console/frame/ds_container_wnd_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "console/core/view_event_bus.h"
#include "console/frame/container_layout.h"
#include "console/frame/tool_window_factory.h"
#include "platform/file.h"
#include "platform/frame_wnd.h"
#include "platform/paths.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/bars/ds_container_wnd.h"

namespace {

constexpr char kLayoutName[] = "Container.par";
constexpr char kBackupName[] = "Container.bak";
constexpr char kBackupScratchName[] = "Container.bak.new";

// The folder part of a product path ("a\b\Container.par" -> "a\b"), up to its last '\'.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A layout file open for reading and writing, others allowed to read. A file marked read-only
// (no write permission at all) is refused even where the process could write it anyway, as a
// read-only file is on the desktop platform.
bool OpenLayoutFile(const std::string& path, CFile& file) {
    struct stat st;
    const std::string disk = tarvex::native_path(path);
    if (::stat(disk.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return file.Open(path.c_str(), CFile::modeReadWrite | CFile::shareDenyWrite) != FALSE;
}

// The whole file; false when it cannot be read.
bool ReadWholeFile(CFile& file, std::vector<std::uint8_t>& bytes) {
    try {
        const ULONGLONG length = file.GetLength();
        if (length > 0x7FFFFFFFu) return false;
        bytes.resize(static_cast<std::size_t>(length));
        file.SeekToBegin();
        std::size_t got = 0;
        while (got < bytes.size()) {
            const UINT n = file.Read(bytes.data() + got, static_cast<UINT>(bytes.size() - got));
            if (n == 0) break;
            got += n;
        }
        bytes.resize(got);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

// Writes `bytes` to a scratch file beside `backup` and renames it over `backup`: the backup is
// either the old one or the whole new one, never a part. False (scratch removed) on any failure.
bool ReplaceBackup(const std::string& backup, const std::vector<std::uint8_t>& bytes) {
    const std::string scratch = FolderOf(backup) + "\\" + kBackupScratchName;
    try {
        CFile out;
        if (!out.Open(scratch.c_str(), CFile::modeCreate | CFile::modeWrite)) return false;
        if (!bytes.empty()) out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        out.Flush();
        out.Close();
    } catch (const CFileException&) {
        std::remove(tarvex::native_path(scratch).c_str());
        return false;
    }
    if (std::rename(tarvex::native_path(scratch).c_str(), tarvex::native_path(backup).c_str()) !=
        0) {
        std::remove(tarvex::native_path(scratch).c_str());
        return false;
    }
    return true;
}

void EmptyFile(const std::string& path) {
    CFile file;
    if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) file.Abort();
}

}  // namespace

CDSContainerWndManager::CDSContainerWndManager(CFrameWnd* frame, CToolWindowFactory* factory)
    : m_pFrame(frame), m_pFactory(factory) {}

CDSContainerWndManager::~CDSContainerWndManager() { DestroyAll(); }

int CDSContainerWndManager::AddView(int index, CWnd* view, int viewId, int controlIdBase,
                                    DWORD flags) {
    if (view == nullptr || view->m_hWnd == nullptr) return -1;
    if (index == -1) {
        auto container = std::make_unique<CDSContainerWnd>();
        if (!container->Create("", m_pFrame, static_cast<UINT>(controlIdBase) + kControlIdOffset,
                               kContainerStyle, flags))
            return -1;
        container->AppendView(view, viewId);
        m_containers.push_back(std::move(container));
        m_views.push_back({view});
        return GetContainerCount() - 1;
    }
    if (index < 0 || index >= GetContainerCount()) return -1;
    CDSContainerWnd* container = m_containers[static_cast<std::size_t>(index)].get();
    container->AppendView(view, viewId);
    m_views[static_cast<std::size_t>(index)].push_back(view);
    return GetContainerCount() - 1;
}

CDSContainerWnd* CDSContainerWndManager::GetContainer(int index) const {
    if (index < 0 || index >= GetContainerCount()) return nullptr;
    return m_containers[static_cast<std::size_t>(index)].get();
}

int CDSContainerWndManager::FindView(const CWnd* window) const {
    if (window == nullptr) return -1;
    for (int i = 0; i < GetContainerCount(); ++i) {
        const CDSContainerWnd* container = m_containers[static_cast<std::size_t>(i)].get();
        for (int r = 0; r < container->GetViewCount(); ++r)
            if (container->GetRecord(r)->pView == window) return i;
    }
    return -1;
}

BOOL CDSContainerWndManager::ShowView(int code, BOOL show) {
    const HWND window = GetViewWindow(code);
    if (window == nullptr) return FALSE;
    for (const auto& container : m_containers) {
        for (int r = 0; r < container->GetViewCount(); ++r) {
            const CDSContainerWnd::ViewRecord* record = container->GetRecord(r);
            if (record->pView != nullptr && record->pView->m_hWnd == window)
                return container->ShowViewTab(record->nViewId, show) != 0;
        }
    }
    return FALSE;
}

std::string CDSContainerWndManager::GetLayoutPath() const {
    return tarvex::program_folder() + "\\" + kLayoutName;
}

bool CDSContainerWndManager::HoldsViewId(int viewId) const {
    return std::any_of(m_containers.begin(), m_containers.end(),
                       [viewId](const auto& c) { return c->FindView(viewId) >= 0; });
}

CDSChildWnd* CDSContainerWndManager::CreateRestoredView(int viewId, const RECT& rect,
                                                        const LayoutContainerRecord& container) {
    // One window per code: a code already restored is treated as an unknown one.
    if (m_pFactory == nullptr || HoldsViewId(viewId)) return nullptr;
    CDSChildWnd* view = m_pFactory->CreateToolWindow(viewId, CRect(rect));
    // A floating container takes its current view's floating size: the placement's.
    const CRect placement(container.rect);
    if (view != nullptr && container.floating != 0 && placement.Width() > 0 &&
        placement.Height() > 0) {
        view->m_nFloatWidth = placement.Width();
        view->m_nFloatHeight = placement.Height();
    }
    return view;
}

int CDSContainerWndManager::LoadLayout() {
    const std::string layoutPath = GetLayoutPath();
    const std::string backupPath = FolderOf(layoutPath) + "\\" + kBackupName;

    CFile file;
    if (!OpenLayoutFile(layoutPath, file)) return 0;
    std::vector<std::uint8_t> bytes;
    bool fromBackup = false;
    if (!ReadWholeFile(file, bytes) || !HasLayoutMarker(bytes)) {
        file.Abort();
        fromBackup = true;
        if (!OpenLayoutFile(backupPath, file)) return 0;
        if (!ReadWholeFile(file, bytes) || !HasLayoutMarker(bytes)) {
            file.Abort();
            return 0;
        }
    }
    const ContainerLayout layout = ReadContainerLayout(bytes);
    if (layout.containers.empty() && layout.declaredCount > 0) {
        // Announced containers, none whole: not a layout the frame can start from.
        file.Abort();
        return 0;
    }

    const int firstMade = GetContainerCount();
    for (const LayoutContainerRecord& record : layout.containers) {
        const LayoutViewRecord& first = record.views.front();
        CDSChildWnd* firstView = CreateRestoredView(first.viewId, first.rect, record);
        if (firstView == nullptr) {
            // The frame builds its default layout next: nothing of this load may stay beside it.
            file.Abort();
            DestroyFrom(firstMade);
            return 0;
        }
        const int c = AddView(-1, firstView, first.viewId, first.viewId, 0);
        if (c == -1) {
            delete firstView;
            continue;
        }
        int selected = first.active != 0 ? 0 : -1;
        CDSContainerWnd* container = GetContainer(c);
        for (std::size_t v = 1; v < record.views.size(); ++v) {
            const LayoutViewRecord& further = record.views[v];
            CDSChildWnd* view = CreateRestoredView(further.viewId, further.rect, record);
            if (view == nullptr) continue;
            if (AddView(c, view, further.viewId, further.viewId, 0) == -1) {
                delete view;
                continue;
            }
            if (further.active != 0) selected = container->FindView(further.viewId);
        }
        if (selected >= 0) container->SelectTab(selected);
        if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr) {
            if (record.floating != 0)
                m_pFrame->FloatControlBar(container, CPoint(record.rect.left, record.rect.top),
                                          kFloatStyle);
            else
                m_pFrame->DockControlBar(container, AFX_IDW_DOCKBAR_RIGHT, &record.rect);
        }
    }
    file.Abort();

    // Keep what was read as the backup; Container.par is emptied only once the backup holds it.
    // When the backup itself was read it already does.
    if (fromBackup || ReplaceBackup(backupPath, bytes)) EmptyFile(layoutPath);
    return 1;
}

void CDSContainerWndManager::DestroyAll() { DestroyFrom(0); }

void CDSContainerWndManager::DestroyFrom(int first) {
    for (int i = GetContainerCount() - 1; i >= std::max(first, 0); --i) {
        std::unique_ptr<CDSContainerWnd> container = std::move(m_containers.back());
        std::vector<CWnd*> views = std::move(m_views.back());
        m_containers.pop_back();
        m_views.pop_back();
        // The container's window goes first: on its way out it hands its views back to their
        // old parents and forgets them, so it never touches a view deleted before it.
        if (container->m_hWnd != nullptr) container->DestroyWindow();
        for (CWnd* view : views) {
            if (view->m_hWnd != nullptr) view->DestroyWindow();
            delete view;
        }
    }
}
