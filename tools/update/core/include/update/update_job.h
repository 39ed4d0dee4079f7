// One update from the checked command line to the installed files, as the dialog's worker runs
// it: the numbered download folder beside the console, the checked download, "update.zip",
// the question about a console still running, the unpack and the install, and the version in
// config.ini only when every file is in place. What the operator sees goes through a sink:
// status texts, the progress and message boxes (from the worker's thread).
//
// CloseConsolesFirst is the forced close the dialog runs before the worker starts: false when
// a console of the folder is still running after the bounded rounds (its message shown), and
// then nothing is installed.
#pragma once

#include <atomic>
#include <string>

#include "update/update_arguments.h"
#include "update/update_limits.h"

class CUpdateSink {
public:
    virtual ~CUpdateSink() = default;
    virtual void OnStatus(const std::string& text) = 0;
    virtual void OnProgress(int percent) = 0;
    // A message box; the id of the button pressed.
    virtual int OnMessage(const std::string& text, unsigned type) = 0;
};

enum class UpdateOutcome {
    kInstalled,
    kCancelled,
    kNoFolder,
    kNotDownloaded,
    kNotWritten,
    kNotUnpacked,
    kIncomplete,
};

class CUpdateJob {
public:
    // `programFolder` without a trailing '/'.
    CUpdateJob(UpdateArguments arguments, std::string programFolder, UpdateLimits limits,
               CUpdateSink& sink);

    bool CloseConsolesFirst();
    UpdateOutcome Run();
    // Asks a running job to stop before its next step or file.
    void Cancel() { m_bCancel = true; }

    std::string ProgramPath() const;
    std::string IniPath() const;
    // The folder of the last Run (empty before).
    const std::string& DownloadFolder() const { return m_strDownloadFolder; }

private:
    bool MakeDownloadFolder();
    bool WritePackage(const std::string& bytes);
    UpdateOutcome Fail(UpdateOutcome outcome, int statusText, int messageText);

    UpdateArguments m_arguments;
    std::string m_strProgramFolder;
    UpdateLimits m_limits;
    CUpdateSink& m_sink;
    std::atomic<bool> m_bCancel{false};
    std::string m_strDownloadFolder;
};

// The updater's text `id` in the thread's language (empty when missing).
std::string LoadUpdateText(int id);
