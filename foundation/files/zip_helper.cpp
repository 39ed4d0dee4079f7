#include "foundation/files/zip_helper.h"

#include <fnmatch.h>
#include <stdio_ext.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace vorn {

namespace {
constexpr int kAddLevel = 5;
constexpr int kSmartLevel = 7;
constexpr unsigned long kTransferBuffer = 65536;
}  // namespace

bool CZipHelper::CompressFiles(std::string archivePath, const std::list<std::string>* files,
                               std::string rootPath, bool fullPath) {
    try {
        CZipArchive archive;
        std::error_code ec;
        int mode = fs::exists(archivePath, ec) ? CZipArchive::zipOpen : CZipArchive::zipCreate;
        SpanCallback span;
        archive.SetSpanCallback(&span);
        try {
            archive.Open(archivePath.c_str(), mode, 0);
        } catch (const CZipException& e) {
            std::printf("%s\n", e.what());
            return false;
        }
        archive.SetRootPath(rootPath.c_str());
        std::vector<std::pair<std::string, std::string>> kept;
        if (files != nullptr) {
            for (const std::string& path : *files) {
                std::string name = archive.PredictFileNameInZip(path.c_str(), fullPath, 2, false);
                if (!name.empty()) kept.emplace_back(path, name);
            }
        }
        for (const auto& [path, name] : kept) {
            if (archive.AddNewFile(path.c_str(), kAddLevel, fullPath, kSmartLevel, kTransferBuffer))
                std::printf("%s added\n", name.c_str());
            else
                std::printf("%s not added\n", path.c_str());
        }
        return archive.Close(0, false);
    } catch (const std::exception& e) {
        std::printf("Compressing into %s failed: %s\n", archivePath.c_str(), e.what());
        return false;
    } catch (...) {
        return false;
    }
}

bool CZipHelper::ExtractArchive(std::string destinationFolder, std::string archivePath) {
    try {
        CZipArchive archive;
        try {
            archive.Open(archivePath.c_str(), CZipArchive::zipOpenReadOnly, 0);
        } catch (const CZipException& e) {
            std::printf("%s\n", e.what());
            return false;
        }
        bool result = true;
        int count = archive.GetCount();
        for (int i = 0; i < count; ++i) {
            if (!archive.ExtractFile(i, destinationFolder.c_str(), true, nullptr,
                                     kTransferBuffer)) {
                std::printf("%s not extracted\n", archive.GetEntryName(i).c_str());
                result = false;
            }
        }
        archive.Close(0, false);
        return result;
    } catch (const std::exception& e) {
        std::printf("Extracting %s failed: %s\n", archivePath.c_str(), e.what());
        return false;
    } catch (...) {
        return false;
    }
}

bool SpanCallback::Callback(std::uint64_t code) {
    std::printf(
        "Insert disk number %d and hit ENTER to contuniue \n or press 'n' key followed by ENTER to "
        "abort (code = %d)\n",
        m_uDiskNeeded, static_cast<int>(code));
    std::fflush(stdout);
    return ReadAnswerKey() != 'n';
}

int ReadAnswerKey() {
    // Typed-ahead input is dropped first (glibc's fflush leaves an input pipe's buffer alone),
    // and the rest of the answer's line is consumed so it does not answer the next prompt.
    __fpurge(stdin);
    int c = std::getchar();
    for (int rest = c; rest != '\n' && rest != EOF;) rest = std::getchar();
    return c == EOF ? EOF : std::tolower(c);
}

void ReadPathListFile(std::list<std::string>* paths, const char* listFile, bool onlyExisting) {
    if (paths == nullptr || listFile == nullptr) return;
    std::ifstream in(listFile);
    if (!in) {
        std::printf("File %s could not be opened\n", listFile);
        return;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        std::string::size_type first = line.find_first_not_of(' ');
        std::string::size_type last = line.find_last_not_of(' ');
        line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
        if (!line.empty()) {
            std::error_code ec;
            if (!onlyExisting || fs::exists(line, ec)) paths->push_back(line);
        }
        start = end + 1;
    }
}

bool IsDotsEntry(const char* name) {
    return name != nullptr && (std::string(name) == "." || std::string(name) == "..");
}

void CollectFolderFiles(std::string folder, FolderCollectContext* context, bool folderAdded) {
    if (context == nullptr || context->paths == nullptr) return;
    if (!folder.empty()) {
        while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        folder += '/';
    }
    bool added = folderAdded || context->addFolders;
    if (context->addFolders && !folder.empty() && !folderAdded) context->paths->push_back(folder);

    std::error_code ec;
    fs::path searched = folder.empty() ? fs::path(".") : fs::path(folder);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (fs::directory_iterator it(searched, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        bool isFolder = it->is_directory(typeError);
        if (isFolder) {
            if (!IsDotsEntry(name.c_str())) folders.push_back(name);
        } else if (::fnmatch(context->pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const std::string& name : files) {
        if (!added && !folder.empty()) {
            context->paths->push_back(folder);
            added = true;
        }
        context->paths->push_back(folder + name);
    }
    if (context->recurse)
        for (const std::string& name : folders) CollectFolderFiles(folder + name, context, false);
}

void CollectPathFiles(std::list<std::string>* paths, const char* pathPattern, bool recurse,
                      bool addFolders, bool addFolderItself) {
    if (pathPattern == nullptr) return;
    std::string text = pathPattern;
    std::string::size_type slash = text.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? "" : text.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    FolderCollectContext context{paths, name, recurse, addFolders};
    CollectFolderFiles(folder, &context, !addFolderItself);
}

void FindMatchesOfPatterns(CZipArchive& archive, const std::list<std::string>* patterns,
                           CZipIndexesArray& indexes) {
    if (patterns == nullptr) return;
    for (const std::string& pattern : *patterns)
        archive.FindMatches(pattern.c_str(), indexes, true);
}

}  // namespace vorn
