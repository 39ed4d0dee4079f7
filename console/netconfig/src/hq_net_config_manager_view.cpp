#include "console/netconfig/hq_net_config_manager_view.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/frame/custom_menu.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/netconfig/net_config_file_selection.h"
#include "console/netconfig/net_shell_excute_dlg.h"
#include "console/netconfig/request_file_name_dlg.h"
#include "platform/common_file_dialogs.h"
#include "platform/message_box.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(CHqNetConfigManagerView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CHqNetConfigManagerView::kMsgShowDevice, OnShowDevice)
ON_MESSAGE(CHqNetConfigManagerView::kMsgInsertDeferred, OnInsertDeferred)
ON_MESSAGE(CHqNetConfigManagerView::kMsgTreeState, OnTreeState)
ON_MESSAGE(CHqNetConfigManagerView::kMsgFileImported, OnFileImported)
ON_MESSAGE(CHqNetConfigManagerView::kMsgRelayToPane, OnRelayToPane)
END_MESSAGE_MAP()

namespace {

constexpr int kAnswerYes = 6;
constexpr int kYesNoBox = 4;
constexpr char kTextFilter[] = "txt文件(*.txt)\0*.txt\0所有文件(*.*)\0*.*\0";
constexpr char kSaveFilter[] = "文本格式(*.TXT)\0*.txt\0";

// What the batch worker hands the user-interface thread for one file.
struct PanelImportedFile {
    CNetConfigTreeView::ImportStep step;
    std::string key;
    std::string name;
};

struct PanelPaneMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The batch worker's messages to the pane and to the panel, all through the panel's window.
class PanelWorkerVoice {
public:
    explicit PanelWorkerVoice(CDialogWorker& worker) : m_worker(worker) {}
    void Pane(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        PanelPaneMessage relay{message, wParam, lParam};
        m_worker.Send(CHqNetConfigManagerView::kMsgRelayToPane, 0,
                      reinterpret_cast<LPARAM>(&relay));
    }
    void Counter(int code, const std::string& text) {
        BatchImportCounter counter{code, text};
        Pane(CBatchImportDlg::kCounterMessage, 0, reinterpret_cast<LPARAM>(&counter));
    }
    void Counter(int code, int value) { Counter(code, std::to_string(value)); }
    void Button(std::int32_t code) {
        Pane(CBatchImportDlg::kButtonMessage, 0, reinterpret_cast<LPARAM>(&code));
    }
    void TreeState(std::int32_t code) {
        m_worker.Send(CHqNetConfigManagerView::kMsgTreeState, 0, reinterpret_cast<LPARAM>(&code));
    }

private:
    CDialogWorker& m_worker;
};

// The file dialog's record for one of the panel's text files.
OPENFILENAMEA TextFileDialog(HWND owner, char* buffer, DWORD size, DWORD flags) {
    OPENFILENAMEA ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kTextFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = size;
    ofn.Flags = flags;
    return ofn;
}

}  // namespace

CHqNetConfigManagerView::CHqNetConfigManagerView() : m_pPane(std::make_unique<CBatchImportDlg>()) {}

CHqNetConfigManagerView::~CHqNetConfigManagerView() {
    // The pane goes before the tree: nothing may still reach it.
    StopImport();
    m_tree.StopWorkers();
    m_tree.SetProgressPane(nullptr);
}

int CHqNetConfigManagerView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pPane->Create(CBatchImportDlg::kTemplate, this)) m_pPane->m_pOwner = this;
    m_tree.SetProgressPane(m_pPane->m_hWnd != nullptr ? m_pPane.get() : nullptr);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP |
                           CNetConfigTreeView::kTreeStyle,
                       CRect(0, 0, 0, 0), this, CNetConfigTreeView::kTreeId))
        return -1;
    if (!m_edit.CreateEditor(this, CRect(0, 0, 0, 0))) return -1;
    return 0;
}

void CHqNetConfigManagerView::OnDestroy() {
    StopImport();
    m_tree.StopWorkers();
    CWnd::OnDestroy();
}

void CHqNetConfigManagerView::OnSize(UINT, int cx, int cy) {
    if (m_tree.m_hWnd != nullptr) {
        m_tree.MoveWindow(0, 0, kTreeWidth, cy);
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
    if (m_edit.m_editor.m_hWnd != nullptr) {
        m_edit.m_editor.MoveWindow(kEditorLeft, 0, cx > kEditorLeft ? cx - kEditorLeft : 0, cy);
        m_edit.m_editor.Invalidate(FALSE);
    }
}

void CHqNetConfigManagerView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, frame_skin::Colour(frame_skin::kMainFrameBack));
    });
}

BOOL CHqNetConfigManagerView::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- Boxes and dialogs ----

int CHqNetConfigManagerView::Ask(const std::string& text) {
    return m_notice ? m_notice(text, kYesNoBox)
                    : static_cast<int>(ShowNoticeBox(text, "", kYesNoBox));
}

void CHqNetConfigManagerView::Tell(const std::string& text) {
    if (m_notice)
        m_notice(text, 0);
    else
        ShowNoticeBox(text, "", 0);
}

void CHqNetConfigManagerView::TellPlain(const std::string& text) {
    if (m_plainBox)
        m_plainBox(text);
    else
        AfxMessageBox(text.c_str(), MB_OK);
}

bool CHqNetConfigManagerView::AskName(std::string& name) {
    if (m_askName) return m_askName(name);
    CRequestFileNameDlg dialog(this);
    const INT_PTR answer = m_runDialog ? m_runDialog(dialog) : dialog.DoModal();
    if (answer != IDOK) return false;
    name = dialog.m_strName;
    return true;
}

// ---- Editing ----

void CHqNetConfigManagerView::ShowSelectedText(bool readOnly) {
    m_edit.SetEditorText(m_tree.FetchSelectedFileText());
    m_edit.m_editor.SetReadOnly(readOnly ? TRUE : FALSE);
}

void CHqNetConfigManagerView::EndEditing() {
    m_bEditing = false;
    m_edit.m_editor.SetReadOnly(TRUE);
}

void CHqNetConfigManagerView::OfferSaveOnSelectionChange() {
    CDSTreeCtrl::Node* selected = m_tree.GetSelectedItem();
    if (selected == m_tree.m_pLastSelItem) return;
    CDSTreeCtrl::Node* previous = m_tree.m_pLastSelItem;
    m_tree.m_pLastSelItem = selected;
    if (previous == nullptr) return;
    m_tree.m_pEditItem = previous;
    if (!m_bEditing) return;
    if (m_edit.IsTextUnchanged()) {
        EndEditing();
        return;
    }
    EndEditing();
    if (Ask("文本已经修改，您要保存修改吗?") == kAnswerYes) {
        std::string name;
        if (!AskName(name)) return;
        // Under the item that was being edited, whatever is selected now.
        m_tree.SaveVersionUnder(m_tree.m_pEditItem, name, m_edit.GetEditorText());
    }
    ShowSelectedText(true);
}

void CHqNetConfigManagerView::SaveEditedText() {
    const bool unchanged = m_edit.IsTextUnchanged();
    EndEditing();
    if (unchanged) return;
    std::string name;
    if (!AskName(name)) return;
    m_tree.SaveVersionUnder(m_tree.GetSelectedItem(), name, m_edit.GetEditorText());
    ShowSelectedText(true);
}

// ---- Menus ----

void CHqNetConfigManagerView::BuildNetConfigMenu(int kind, POINT screen) {
    CDSTreeCtrl::Node* selected = m_tree.GetSelectedItem();
    const bool folder = m_tree.IsFolderItem(selected);
    // A file's menu shows its text first, unless it is being edited.
    if (kind == CNetConfigTreeView::kItemMenuKind && !folder && !m_bEditing) ShowSelectedText(true);
    const std::vector<NetConfigPanelMenuEntry> rows =
        NetConfigPanelMenuEntries(kind, folder, m_bEditing);
    if (m_showMenu) {
        m_showMenu(kind, rows, screen);
        return;
    }
    if (rows.empty()) return;
    CCustomMenu menu;
    if (!menu.Create()) return;
    for (const NetConfigPanelMenuEntry& row : rows) {
        if (row.commandId == 0) {
            menu.AppendMenu("", CCustomMenu::kAppendSeparator, 0, "");
        } else {
            menu.AppendMenu(LoadText(row.textId).c_str(), CCustomMenu::kAppendItem, row.commandId,
                            row.imageKey);
        }
    }
    menu.TrackPopupMenu(0, screen.x, screen.y, this);
}

BOOL CHqNetConfigManagerView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_tree.m_hWnd) {
        const auto* notice = reinterpret_cast<const NMDSTREE*>(lParam);
        if (header->code == DSTN_DBLCLK) {
            OfferSaveOnSelectionChange();
            m_edit.SetEditorText(m_tree.FetchSelectedFileText());
        } else if (header->code == DSTN_RCLICK) {
            m_selection.clear();
            for (CDSTreeCtrl::Node* item : notice->selected)
                m_selection.push_back(m_tree.GetConfigItemKey(item));
            CDSTreeCtrl::Node* selected = m_tree.GetSelectedItem();
            if (selected != nullptr)
                m_tree.m_nMenuKind = selected == m_tree.GetRootNodeItem()
                                         ? CNetConfigTreeView::kRootMenuKind
                                         : CNetConfigTreeView::kItemMenuKind;
            const POINT at = notice->pt;
            if (m_tree.m_nMenuKind == CNetConfigTreeView::kRootMenuKind) {
                BuildNetConfigMenu(CNetConfigTreeView::kRootMenuKind, at);
            } else if (m_tree.m_nMenuKind == CNetConfigTreeView::kItemMenuKind) {
                OfferSaveOnSelectionChange();
                BuildNetConfigMenu(CNetConfigTreeView::kItemMenuKind, at);
            }
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

// ---- Commands ----

BOOL CHqNetConfigManagerView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0) return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case kNetCfgAddCommand:
            OnAdd();
            return TRUE;
        case kNetCfgCompareCommand:
            OnCompare();
            return TRUE;
        case kNetCfgEditCommand:
            OnEdit();
            return TRUE;
        case kNetCfgSaveCommand:
            SaveEditedText();
            return TRUE;
        case kNetCfgDeleteCommand:
            OnDelete();
            return TRUE;
        case kNetCfgDownloadCommand:
            m_tree.DownloadDeviceConfig();
            return TRUE;
        case kNetCfgClearCommand:
            OnClear();
            return TRUE;
        case kNetCfgSaveToFileCommand:
            OnSaveToFile();
            return TRUE;
        case kNetCfgRefreshCommand:
            Reload();
            return TRUE;
        case kNetCfgExpandCommand:
            m_tree.ExpandItemLevel();
            return TRUE;
        case kNetCfgFoldCommand:
            m_tree.FoldSelectedItem();
            return TRUE;
        case kNetCfgBatchImportCommand:
            OnBatchImport();
            return TRUE;
        case kNetCfgCommandCommand:
            OnRunCommands();
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

void CHqNetConfigManagerView::OnAdd() {
    std::string path;
    if (m_pickOpenFile) {
        if (!m_pickOpenFile(path)) return;
    } else {
        char buffer[260] = {};
        OPENFILENAMEA ofn = TextFileDialog(m_hWnd, buffer, sizeof buffer,
                                           OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
        if (!GetOpenFileName(&ofn)) return;
        path = buffer;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || !std::ifstream(path, std::ios::binary) || size > m_tree.GetImportLimit()) {
        TellPlain("打开文件失败");
        return;
    }
    m_strAddPath = path;
    m_tree.m_nKindFlag = 1;
    m_tree.m_bBatch = 0;
    if (m_tree.ImportConfigFile(std::filesystem::path(path).filename().string(), path))
        Tell("文件导入成功!");
}

void CHqNetConfigManagerView::OnCompare() {
    if (m_selection.size() != 2) {
        TellPlain("请选择两个配置文件进行比较!");
        return;
    }
    m_strCompareKeys[0] = m_selection[0];
    m_strCompareKeys[1] = m_selection[1];
    CNetConfigCompareDlg dialog(*this, m_tree.GetServer(), m_tree.GetWebPort(),
                                m_tree.GetClientId(), this);
    if (m_runDialog)
        m_runDialog(dialog);
    else
        dialog.DoModal();
}

void CHqNetConfigManagerView::OnEdit() {
    if (m_tree.GetConfigItemKey(m_tree.GetSelectedItem()).empty()) {
        Tell("请选择一个配置文件进行编辑！");
        return;
    }
    m_edit.SetStartText(m_edit.GetEditorText());
    m_bEditing = true;
    m_edit.m_editor.SetReadOnly(FALSE);
}

void CHqNetConfigManagerView::OnDelete() {
    if (m_bEditing && !m_edit.IsTextUnchanged()) {
        Tell("请先保存修改的配置文件!");
        SaveEditedText();
    }
    if (m_tree.GetConfigItemKey(m_tree.GetSelectedItem()).empty()) {
        Tell("请选择一个配置文件进行删除!");
        return;
    }
    if (Ask("您确定要删除该配置文件吗？") == kAnswerYes && !m_tree.DeleteSelectedConfigFile())
        return;
    m_edit.SetEditorText("");
}

void CHqNetConfigManagerView::OnClear() {
    if (Ask("您确定要删除所有的配置文件吗？") != kAnswerYes) return;
    m_tree.ClearConfigFiles();
    m_edit.SetEditorText("");
}

void CHqNetConfigManagerView::OnSaveToFile() {
    std::string path;
    if (m_pickSaveFile) {
        if (!m_pickSaveFile(path)) return;
    } else {
        char buffer[260] = {};
        OPENFILENAMEA ofn = TextFileDialog(m_hWnd, buffer, sizeof buffer,
                                           OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
        ofn.lpstrFilter = kSaveFilter;
        ofn.lpstrTitle = "保存文件";
        ofn.lpstrDefExt = "txt";
        if (!GetSaveFileName(&ofn)) return;
        path = buffer;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return;
    const std::string text = m_edit.GetEditorText();
    file.write(text.c_str(), static_cast<std::streamsize>(text.size() + 1));
}

void CHqNetConfigManagerView::OnRunCommands() {
    if (m_openCommands) {
        m_openCommands(*this);
        return;
    }
    CNetShellExcuteDlg dialog(this);
    dialog.DoModal();
}

// ---- Reloads ----

void CHqNetConfigManagerView::Reload() {
    StopImport();
    m_tree.LoadNetConfigTree();
}

LRESULT CHqNetConfigManagerView::OnShowDevice(WPARAM, LPARAM) {
    Reload();
    m_edit.SetEditorText("");
    return 1;
}

void CHqNetConfigManagerView::SetStopFlags() {
    m_bStop = true;
    m_tree.m_bClearStop = true;
}

void CHqNetConfigManagerView::ClearJobRecord() {
    m_paths.clear();
    m_names.clear();
    Reload();
}

// ---- Batch import ----

void CHqNetConfigManagerView::StopImport() {
    m_importer.RequestStop();
    m_importer.Join();
}

void CHqNetConfigManagerView::OnBatchImport() {
    std::vector<char> buffer(kBatchNameBuffer, '\0');
    if (m_pickOpenFiles) {
        if (!m_pickOpenFiles(buffer)) return;
    } else {
        OPENFILENAMEA ofn = TextFileDialog(
            m_hWnd, buffer.data(), static_cast<DWORD>(buffer.size()),
            OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT);
        if (!GetOpenFileName(&ofn)) return;
    }
    NetConfigFileSelection selection = SplitFileSelection(buffer.data(), buffer.size());
    if (selection.paths.empty()) return;
    StopImport();
    m_paths = std::move(selection.paths);
    m_names = std::move(selection.names);
    m_tree.m_bBatch = 1;
    m_tree.m_nKindFlag = 1;
    m_tree.ClearDeferredImports();
    if (m_pPane->m_hWnd != nullptr) {
        m_pPane->ShowWindow(SW_SHOW);
        m_pPane->ResetCounters();
    }
    m_bStop = false;
    StartImport();
}

void CHqNetConfigManagerView::StartImport() {
    m_importer.ResetStop();
    const std::string rootKey = m_tree.CurrentRootKey();
    auto request = std::make_shared<CCommObj>(SharedText(m_tree.GetServer()), m_tree.GetWebPort(),
                                              SharedText(m_tree.GetClientId()));
    m_importer.Start(m_hWnd, [this, rootKey, request, paths = m_paths,
                              names = m_names](CDialogWorker& worker) {
        PanelWorkerVoice voice(worker);
        const int n = static_cast<int>(paths.size());
        voice.Button(CBatchImportDlg::kCodeDisableOk);
        voice.Counter(40, n);
        voice.Counter(44, "正在导入文件....请稍后!");
        voice.TreeState(kDisableTreeCode);
        voice.Pane(CJobProgressDlg::kProgressStartMessage);
        int done = 0, failed = 0;
        for (int i = 0; i < n; ++i) {
            if (worker.StopRequested()) return;
            voice.Counter(41, i + 1);
            voice.Pane(CJobProgressDlg::kProgressValueMessage, 0, (i + 1) * 100 / n);
            if (m_bStop.load()) {
                voice.Counter(43, failed + n - i);
                break;
            }
            PanelImportedFile file{
                CNetConfigTreeView::ImportStep::kRefused, {}, names[static_cast<std::size_t>(i)]};
            file.step = m_tree.AddImportedFile(*request, rootKey, file.name,
                                               paths[static_cast<std::size_t>(i)], file.key);
            if (worker.StopRequested()) return;
            worker.Send(kMsgFileImported, 0, reinterpret_cast<LPARAM>(&file));
            if (file.step == CNetConfigTreeView::ImportStep::kAdded)
                voice.Counter(42, ++done);
            else
                voice.Counter(43, ++failed);
        }
        if (worker.StopRequested()) return;
        voice.TreeState(kEnableTreeCode);
        voice.Counter(44, "文件导入完成!");
        voice.Button(CBatchImportDlg::kCodeEnableOk);
        voice.Pane(CJobProgressDlg::kProgressEndMessage);
        worker.Send(kMsgInsertDeferred, 0, 0);
    });
}

LRESULT CHqNetConfigManagerView::OnFileImported(WPARAM, LPARAM lParam) {
    const auto* file = reinterpret_cast<const PanelImportedFile*>(lParam);
    if (file == nullptr) return 0;
    if (file->step == CNetConfigTreeView::ImportStep::kAdded)
        m_tree.PlaceImportedFile(file->key, file->name);
    else if (file->step == CNetConfigTreeView::ImportStep::kRefused)
        Tell("创建节点失败");
    return 1;
}

LRESULT CHqNetConfigManagerView::OnRelayToPane(WPARAM, LPARAM lParam) {
    const auto* relay = reinterpret_cast<const PanelPaneMessage*>(lParam);
    if (relay == nullptr || m_pPane->m_hWnd == nullptr) return 0;
    return m_pPane->SendMessage(relay->message, relay->wParam, relay->lParam);
}

LRESULT CHqNetConfigManagerView::OnInsertDeferred(WPARAM, LPARAM) {
    m_tree.InsertDeferredImports();
    return 1;
}

LRESULT CHqNetConfigManagerView::OnTreeState(WPARAM, LPARAM lParam) {
    const auto* code = reinterpret_cast<const std::int32_t*>(lParam);
    if (code == nullptr) return 0;
    if (*code == kDisableTreeCode) m_tree.EnableWindow(FALSE);
    if (*code == kEnableTreeCode) m_tree.EnableWindow(TRUE);
    return 1;
}
