// The monitor import's worker: reads every monitor sheet of a workbook (sheets 1 to 255, each
// sheet's type named by the plug-in of the monitor in B2), applies the rows to the document's
// monitors and saves the changed ones. It reports through its hooks only: status lines (texts
// 33538, 34448, 33301, 33945; 34079, 34576, 32800 at the ends that fail; 32799 for a monitor
// not saved), and the node of each monitor saved. Every end, failed or not, is reported once
// through `finished`, so the dialog always gets its button back.
//
// Threads: Start runs the import on a thread of its own; Stop (and the destructor) asks it to
// end, checked between rows and between sheets, and waits for it. The hooks run on the worker's
// thread; a window behind them is reached by posted messages.
#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

class CCommObj;
class TreeData;

namespace office {
class ExcelBook;
}

class CMonitorImportJob {
public:
    // How one import ends.
    enum End { kDone, kNoWorkbook, kNoLease, kNoPluginData, kStopped };

    struct Hooks {
        std::function<void(const std::string& line)> log;
        // Takes the "ZQSE" key lease for the import's saves; false when none can be had.
        std::function<bool()> lease;
        // Saves a changed monitor; true when saved.
        std::function<bool(CCommObj& monitor)> save;
        std::function<void(TreeData* node)> saved;
        std::function<void(End end)> finished;
    };

    CMonitorImportJob(std::string path, Hooks hooks);
    ~CMonitorImportJob();
    CMonitorImportJob(const CMonitorImportJob&) = delete;
    CMonitorImportJob& operator=(const CMonitorImportJob&) = delete;

    void Start();
    void Stop();
    // The import itself, on the calling thread.
    End Run();

    static constexpr int kLastSheet = 255;

private:
    bool ImportSheet(office::ExcelBook& book, void*& pluginDataKey);
    void Log(const std::string& pattern, std::initializer_list<std::string> arguments = {});

    std::string m_path;
    Hooks m_hooks;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
