/*
 * Carries one update through its steps and reports to the sink. Run goes from a new download
 * folder through download, archive file, unpack and install to the version record, and each step
 * needs the one before it to have succeeded. Fail turns a failed step into its texts and outcome.
 * Cancel only sets an atomic flag, which Run reads between steps and the installer reads through a
 * callback. Run does not call CloseConsolesFirst; that is left to the caller, before Run.
 */
#include "update/update_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/cstring.h"
#include "platform/message_box.h"
#include "update/console_closer.h"
#include "update/package_download.h"
#include "update/package_installer.h"
#include "update/update_ids.h"
#include "update/version_record.h"

namespace {

// A text with one "%s" (and, for the file message, a "%d" before it) filled in.
std::string FillText(int id, const std::string& text, int number = 0, bool withNumber = false) {
    const std::string pattern = LoadUpdateText(id);
    // The 32 extra bytes hold the closing zero and the longest int, which takes 11 characters. A
    // pattern of 10 and a text of 5 get 47 bytes.
    std::vector<char> out(pattern.size() + text.size() + 32);
    if (withNumber)
        std::snprintf(out.data(), out.size(), pattern.c_str(), number, text.c_str());
    else
        std::snprintf(out.data(), out.size(), pattern.c_str(), text.c_str());
    return out.data();
}

}  // namespace

std::string LoadUpdateText(int id) {
    CString text;
    if (!text.LoadString(static_cast<UINT>(id))) return std::string();
    return text.GetString();
}

CUpdateJob::CUpdateJob(UpdateArguments arguments, std::string programFolder, UpdateLimits limits,
                       CUpdateSink& sink)
    : m_arguments(std::move(arguments)),
      m_strProgramFolder(std::move(programFolder)),
      m_limits(limits),
      m_sink(sink) {}

std::string CUpdateJob::ProgramPath() const {
    // CConsoleCloser compares this text exactly with the image path of a process, so both must be
    // spelled the same.
    return m_strProgramFolder + "/" + m_arguments.programName;
}

std::string CUpdateJob::IniPath() const { return m_strProgramFolder + "/config.ini"; }

bool CUpdateJob::CloseConsolesFirst() {
    CConsoleCloser closer(ProgramPath());
    if (closer.EndConsoles(m_limits.closeRounds, m_limits.closeWaitMs)) return true;
    m_sink.OnMessage(FillText(IDS_UPDATE_NOT_CLOSED, m_arguments.programName),
                     MB_OK | MB_ICONERROR);
    m_sink.OnStatus(LoadUpdateText(IDS_UPDATE_FAILED));
    return false;
}

// Takes the first free number: with <name>_1 and <name>_2 present it makes <name>_3, so earlier
// downloads are not touched.
bool CUpdateJob::MakeDownloadFolder() {
    for (int n = 1; n < 100000; ++n) {
        const std::string folder =
            m_strProgramFolder + "/" + m_arguments.programName + "_" + std::to_string(n);
        struct stat info {};
        // lstat also sees a link that points nowhere, so such a name counts as taken.
        if (lstat(folder.c_str(), &info) == 0) continue;
        if (mkdir(folder.c_str(), 0755) == 0) {
            m_strDownloadFolder = folder;
            return true;
        }
        // EEXIST means the name was taken after the lstat, and the next number is tried. Another
        // error, such as missing write permission, would most likely return for every number.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool CUpdateJob::WritePackage(const std::string& bytes) {
    const std::string path = m_strDownloadFolder + "/update.zip";
    // O_EXCL makes the open fail if the name already exists, even as a link, so nothing is written
    // through it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after a failed
    // write.
    return close(fd) == 0 && ok;
}

// An id of 0 leaves out the message box or the status text.
UpdateOutcome CUpdateJob::Fail(UpdateOutcome outcome, int statusText, int messageText) {
    if (messageText != 0) m_sink.OnMessage(LoadUpdateText(messageText), MB_OK | MB_ICONERROR);
    if (statusText != 0) m_sink.OnStatus(LoadUpdateText(statusText));
    return outcome;
}

UpdateOutcome CUpdateJob::Run() {
    m_strDownloadFolder.clear();
    if (!MakeDownloadFolder()) return Fail(UpdateOutcome::kNoFolder, 0, IDS_UPDATE_NO_FOLDER);
    std::string package;
    switch (DownloadPackage(m_arguments, m_limits, package)) {
        case DownloadResult::kDone:
            break;
        case DownloadResult::kNotFound:
            return Fail(UpdateOutcome::kNotDownloaded, IDS_UPDATE_NOT_FOUND, 0);
        case DownloadResult::kNotSent:
        case DownloadResult::kFailed:
            return Fail(UpdateOutcome::kNotDownloaded, IDS_UPDATE_DOWNLOAD_FAILED, 0);
    }
    // The later steps read the file, so the copy in memory is released right after this to keep a
    // large package from staying there during the install.
    if (!WritePackage(package)) return Fail(UpdateOutcome::kNotWritten, 0, IDS_UPDATE_WRITE_FAILED);
    package.clear();
    package.shrink_to_fit();
    m_sink.OnStatus(LoadUpdateText(IDS_UPDATE_DOWNLOADED));
    // A cancel leaves the download folder and its archive on disk.
    if (m_bCancel) return UpdateOutcome::kCancelled;

    // A console started since the forced close (or without it): ask; Cancel still installs.
    CConsoleCloser closer(ProgramPath());
    // The question appears only if a console is found, and only IDOK ends it.
    if (!closer.FindConsoles().empty() &&
        m_sink.OnMessage(FillText(IDS_UPDATE_RUNNING, m_arguments.programName),
                         MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        closer.EndConsoles(m_limits.closeRounds, m_limits.closeWaitMs);
    if (m_bCancel) return UpdateOutcome::kCancelled;

    m_sink.OnStatus(LoadUpdateText(IDS_UPDATE_INSTALLING));
    CPackageInstaller installer(m_limits);
    // Unpacks into the folder that also holds the archive, which is why the installer leaves out
    // the name "update.zip".
    if (!installer.Unpack(m_strDownloadFolder + "/update.zip", m_strDownloadFolder))
        return Fail(UpdateOutcome::kNotUnpacked, IDS_UPDATE_FAILED, IDS_UPDATE_FAILED);
    // Must be set before Install, which asks it ahead of each file.
    installer.m_bKeepGoing = [this] { return !m_bCancel.load(); };
    std::vector<InstallFailure> failures;
    const bool complete = installer.Install(m_strDownloadFolder, m_strProgramFolder, failures);
    for (const InstallFailure& failure : failures)
        m_sink.OnMessage(FillText(IDS_UPDATE_FILE_FAILED, failure.source, failure.error, true),
                         MB_OK);
    // Tested before the version is recorded, so a cancelled run leaves config.ini as it was. Files
    // already replaced stay replaced.
    if (m_bCancel) return UpdateOutcome::kCancelled;
    // The order matters: the version is written only after a complete install, and a failure to
    // write it also makes the update incomplete.
    if (!complete ||
        !RecordInstalledVersion(IniPath(), "Servers", "clientverion", m_arguments.version))
        return Fail(UpdateOutcome::kIncomplete, IDS_UPDATE_FAILED, 0);
    m_sink.OnProgress(100);
    m_sink.OnStatus(LoadUpdateText(IDS_UPDATE_DONE));
    return UpdateOutcome::kInstalled;
}
