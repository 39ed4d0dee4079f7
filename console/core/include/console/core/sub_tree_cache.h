// Local copies of sub-trees of the data server's tree of keys, in the document's two local tree
// files: the local object database (sub-trees of ZQSE and NNM, such as the logic maps and the
// topology) and the local template database (the whole of EntityTemplate and PluginData).
//
// A copy is refreshed when the server's freshness stamp differs from the local one: the server
// writes the sub-tree into a transfer file (Datalane ExportSubTree, with no time-out on the
// exporting thread only), the stale local copy is replaced only after that export succeeded,
// and the import is bracketed by the completeness marker of the file in config.ini ("0" before,
// "1" only after an import that succeeded).
//
// Locks: ExportNnmCache takes the application-wide data lock for its run and gives it up before
// it shows anything; callers of ExportEntityCache hold that lock. Both serialise their imports
// with one process-wide cache import lock. SyncTemplateCache takes neither: it runs once, on the
// template loader, before anything else reads the local template database.
#pragma once

#include <atomic>
#include <string>

class CHqDataDocoment;

class CSubTreeCache {
public:
    // Transfer-file answers that call for another try under a new name: the data server's
    // export refused for now, and Datalane unable to create or map the local file.
    static constexpr int kExportBusy = 46;
    static constexpr int kExportNotCreated = 49;

    explicit CSubTreeCache(CHqDataDocoment& document) : m_document(document) {}
    CSubTreeCache(const CSubTreeCache&) = delete;
    CSubTreeCache& operator=(const CSubTreeCache&) = delete;

    // 1 when the local copy of NNM\<path> is current or was just refreshed, else 0. `key` is
    // the caller's Datalane key handle on NNM; it may be moved or reopened here.
    int ExportNnmCache(void*& key, const std::string& path);
    // The same for ZQSE\<path> (with the data lock held by the caller). `key` is the caller's
    // handle on ZQSE, -1 for none; it may be moved here but never replaced by a handle the
    // caller does not own.
    int ExportEntityCache(const std::string& path, void*& key);
    // 1 when EntityTemplate and PluginData of the local template database `treeFile` match the
    // server's zq_version after the call (each exported and imported when they differ), else 0.
    int SyncTemplateCache(const std::string& server, void*& treeFile);

    // The server's EntityTemplate zq_version as last read by SyncTemplateCache (0 before).
    int GetServerTemplateVersion() const { return m_nServerTemplateVersion.load(); }

    // Transfer files, native paths: the first try and retry number i of a kind.
    static std::string NnmTransferFile(int retry);
    static std::string EntityTransferFile(const std::string& userId, int retry);
    static std::string TemplateTransferFile(const std::string& server);

private:
    // One export into `file` with no time-out on this thread; 46 and 49 ask for another try.
    static int ExportStep(void*& key, const std::string& file);
    // The marked import of `file` into `database` (named `name`); Arborstore's answer.
    static int MarkedImport(void*& database, const std::string& name, const std::string& file);

    CHqDataDocoment& m_document;
    std::atomic<int> m_nServerTemplateVersion{0};
};
