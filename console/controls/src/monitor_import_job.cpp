/*
 * Imports monitor settings from an Excel workbook on a worker thread. Run opens the book, obtains
 * the lease and the plugin data key, then passes the sheets one by one to ImportSheet, which
 * applies the rows to the document's objects and saves them through a hook. Log lines, saved nodes
 * and the end result go back through the hooks, which are called on the worker thread. m_stop is
 * the flag that lets Stop end the work early.
 */
#include "console/controls/monitor_import_job.h"

#include <utility>

#include "arborstore/arborstore.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/controls/excel_import.h"
#include "console/controls/monitor_type_list.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "outside_office/excel_book.h"

namespace {

constexpr int kTextNoReader = 34079;
constexpr int kTextBinaryWorkbook = 61950;
constexpr int kTextOpening = 33538;
constexpr int kTextOpened = 34448;
constexpr int kTextSheet = 33301;
constexpr int kTextDone = 33945;
constexpr int kTextNoWorkbook = 34576;
constexpr int kTextNoLease = 32800;
constexpr int kTextNotSaved = 32799;

CHqDataDocoment* ImportDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* ImportObject(const std::string& id) {
    CHqDataDocoment* document = ImportDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

}  // namespace

CMonitorImportJob::CMonitorImportJob(std::string path, Hooks hooks)
    : m_path(std::move(path)), m_hooks(std::move(hooks)) {}

CMonitorImportJob::~CMonitorImportJob() { Stop(); }

void CMonitorImportJob::Start() {
    // An earlier run must be joined first, since assigning to a std::thread that is still joinable
    // ends the program. The flag is cleared after that, or the old run could miss its stop.
    Stop();
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

// Waits for the worker to finish its current step, so it must not be called from a hook: a thread
// cannot join itself.
void CMonitorImportJob::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void CMonitorImportJob::Log(const std::string& pattern,
                            std::initializer_list<std::string> arguments) {
    if (!m_hooks.log) return;
    if (arguments.size() == 0) {
        m_hooks.log(pattern + "\r\n");
        return;
    }
    // Arguments fill the "%s" places from left to right, so "%s: %s" with "a" and "b" gives "a:
    // b". Surplus arguments are dropped.
    std::string line = pattern;
    for (const std::string& argument : arguments) {
        const std::size_t at = line.find("%s");
        if (at == std::string::npos) break;
        line.replace(at, 2, argument);
    }
    m_hooks.log(line + "\r\n");
}

CMonitorImportJob::End CMonitorImportJob::Run() {
    auto finish = [this](End end) {
        if (m_hooks.finished) m_hooks.finished(end);
        return end;
    };
    office::ExcelBook book;
    if (book.started() != 1) {
        Log(GetDataHost().LoadText(kTextNoReader));
        return finish(kNoWorkbook);
    }
    Log(GetDataHost().LoadText(kTextOpening));
    if (book.Open(m_path) != 1) {
        // A book in the old binary format gets a line that says what to do with it.
        Log(GetDataHost().LoadText(office::ExcelBook::IsBinaryWorkbook(m_path) ? kTextBinaryWorkbook
                                                                               : kTextNoWorkbook));
        return finish(kNoWorkbook);
    }
    Log(GetDataHost().LoadText(kTextOpened), {m_path});
    if (m_hooks.lease && !m_hooks.lease()) {
        Log(GetDataHost().LoadText(kTextNoLease));
        return finish(kNoLease);
    }
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        // Not silent: the operator learns the import ended.
        Log(GetDataHost().LoadText(kTextDone));
        return finish(kNoPluginData);
    }
    End end = kDone;
    // Sheets count from 1, and the loop ends at kLastSheet or at the book's last sheet, whichever
    // comes first.
    for (int sheet = 1; sheet <= kLastSheet && sheet <= book.SheetCount(); ++sheet) {
        if (m_stop) {
            end = kStopped;
            break;
        }
        if (book.SelectSheetByIndex(sheet) != 1) break;
        Log(GetDataHost().LoadText(kTextSheet), {book.SheetName(sheet)});
        if (!ImportSheet(book, key)) {
            end = kStopped;
            break;
        }
        book.CloseSheet();
    }
    ARB_CloseARBHandle(key);
    Log(GetDataHost().LoadText(kTextDone));
    return finish(end);
}

bool CMonitorImportJob::ImportSheet(office::ExcelBook& book, void*& pluginDataKey) {
    // The id in this cell decides the plugin type for the whole sheet. If it is empty or unknown,
    // the sheet is skipped with true, because false tells Run to stop the import.
    std::string firstId;
    book.GetCellValue(firstId, 2, 2);
    CCommObj* first = firstId.empty() ? nullptr : ImportObject(firstId);
    std::string plugin;
    if (first == nullptr || !first->GetPluginName(plugin)) return true;  // skipped
    CMonitorTypeList types;
    CMonitorType& type = types.Append(plugin);
    LoadMonitorTypeInputs(type, pluginDataKey);
    const std::vector<MonitorImportRow> rows = ReadMonitorSheet(book, type, &m_stop);
    for (const MonitorImportRow& row : rows) {
        // Checked before each row, so a stop takes effect between monitors and rows already saved
        // stay saved.
        if (m_stop) return false;
        CCommObj* monitor = ImportObject(row.id);
        if (monitor == nullptr) continue;
        if (!LoadForImport(*monitor)) {
            Log(GetDataHost().LoadText(kTextNotSaved),
                {row.parent, monitor->m_strName.str(), row.id});
            continue;
        }
        if (!ApplyMonitorRow(*monitor, row, type)) continue;
        TreeData* node = nullptr;
        CHqDataDocoment* document = ImportDocument();
        // Without a save hook the row counts as not saved and is logged as such.
        const bool saved = m_hooks.save ? m_hooks.save(*monitor) : false;
        if (saved && document != nullptr && document->FindTreeData(row.id, node) == 0 && node) {
            if (m_hooks.saved) m_hooks.saved(node);
        } else {
            Log(GetDataHost().LoadText(kTextNotSaved),
                {row.parent, monitor->m_strName.str(), row.id});
        }
    }
    return !m_stop;
}
