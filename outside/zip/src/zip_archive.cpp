/*
 * Reads, writes, searches and extracts zip archives through libzip, working either on a disk path
 * or on a byte block in memory. One of the two Open overloads sets the libzip handle that the
 * other archive methods check or rely on, and Close clears it so the object can be opened again.
 * Added entries are queued in libzip and reach the disk file or memory file when Close succeeds.
 * Extraction goes through ReadEntry, which collects an entry's bytes before anything is written to
 * the destination. Opening reports failure by throwing CZipException, while the other operations
 * return false, zero or an empty string.
 */
#include "outside_zip/zip_archive.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// ---------------------------------------------------------------- memory file

void CZipMemFile::Write(const void* data, std::size_t size) {
    // An empty block returns early because memcpy must not be given a null pointer, which both
    // data and an empty vector's data() may be.
    if (size == 0) return;
    // Writing overwrites in place and grows the block only past its end: with 10 bytes and the
    // position at 8, writing 4 replaces two bytes and extends the length to 12.
    if (m_position + size > m_bytes.size()) m_bytes.resize(m_position + size);
    std::memcpy(m_bytes.data() + m_position, data, size);
    m_position += size;
}

std::size_t CZipMemFile::Read(void* data, std::size_t size) {
    // The inner min keeps the unsigned subtraction from wrapping when the position lies past the
    // end. With 4 bytes and the position at 1, a request for 10 gives 3; at or past the end it
    // gives 0.
    std::size_t n = std::min(size, m_bytes.size() - std::min(m_position, m_bytes.size()));
    if (n > 0) std::memcpy(data, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

// Shrinking drops the tail and growing appends zero bytes. The position moves only if it would
// otherwise lie beyond the new end.
void CZipMemFile::SetLength(std::size_t size) {
    m_bytes.resize(size);
    m_position = std::min(m_position, size);
}

// Hands the bytes to the caller by swapping with an empty vector, so nothing is copied. The
// position goes back to 0 to match the now empty block, which can be written again.
std::vector<unsigned char> CZipMemFile::Detach() {
    std::vector<unsigned char> out;
    out.swap(m_bytes);
    m_position = 0;
    return out;
}

// ---------------------------------------------------------------- archive

namespace {

// Loops because removing one prefix can expose another: "/./a" becomes "./a" and then "a". A name
// made of nothing but such prefixes ends up empty, which PredictFileNameInZip treats as no name.
std::string StripLeadingSlashes(std::string name) {
    for (;;) {
        if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
            name.erase(0, 1);
        } else if (name.compare(0, 2, "./") == 0) {
            name.erase(0, 2);
        } else {
            return name;
        }
    }
}

// Stops at one character so that the root "/" survives instead of becoming an empty path.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the seek or the stream failed, so the sign is tested before the value is
    // used as a vector size.
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file succeeds without a read. A file that became shorter since it was measured
    // makes the read fail.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    return true;
}

}  // namespace

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive() {
    // Closing with 1 discards pending changes, so an archive that goes out of scope without an
    // explicit Close, for instance during an exception, writes nothing. Callers who want their
    // additions kept must call Close themselves.
    if (m_archive != nullptr) Close(1);
}

void CZipArchive::Open(const char* path, int mode, int /*volumeSize*/) {
    if (m_archive != nullptr) throw CZipException("archive already open");
    if (path == nullptr || *path == '\0') throw CZipException("no archive path");
    int flags = 0;
    // Creating empties an archive that already exists at the path. With zipOpen the flags stay 0,
    // so a missing file is an error instead of a new archive.
    if (mode == zipCreate) flags = ZIP_CREATE | ZIP_TRUNCATE;
    if (mode == zipOpenReadOnly) flags = ZIP_RDONLY;
    int error = 0;
    m_archive = zip_open(path, flags, &error);
    if (m_archive == nullptr) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        // The text is copied into a std::string before zip_error_fini, because the error object
        // may own the string that zip_error_strerror returns.
        std::string message =
            std::string("cannot open archive ") + path + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw CZipException(message);
    }
    m_readOnly = mode == zipOpenReadOnly;
}

// The archive keeps a pointer to the memory file and libzip reads its bytes directly, so the file
// must outlive the archive and stay unchanged until Close. For zipCreate the old contents are
// ignored and the source starts empty.
void CZipArchive::Open(CZipMemFile& file, int mode) {
    if (m_archive != nullptr) throw CZipException("archive already open");
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the memory file's bytes in place; they are copied back at Close.
    zip_source_t* source =
        zip_source_buffer_create(mode == zipCreate ? nullptr : file.GetData(),
                                 mode == zipCreate ? 0 : file.GetLength(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw CZipException("cannot open archive in memory");
    }
    // zip_open_from_source takes over one reference and drops it when the archive is closed or
    // discarded. This second reference keeps the source alive so that Close can read the finished
    // archive back from it.
    zip_source_keep(source);
    int flags = mode == zipCreate ? ZIP_TRUNCATE : (mode == zipOpenReadOnly ? ZIP_RDONLY : 0);
    m_archive = zip_open_from_source(source, flags, &error);
    if (m_archive == nullptr) {
        std::string message =
            std::string("cannot open archive in memory: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        zip_source_free(source);  // the reference kept above
        zip_source_free(source);  // the reference zip_open_from_source did not take
        throw CZipException(message);
    }
    zip_error_fini(&error);
    m_memorySource = source;
    m_memoryFile = &file;
    m_readOnly = mode == zipOpenReadOnly;
}

// Ends the session in one of three ways: a discard for read-only use or after an exception, a
// normal zip_close, or a discard after zip_close failed. The last returns false. Closing an
// archive that isn't open counts as success.
bool CZipArchive::Close(int afterException, bool /*updateTimeStamp*/) {
    if (m_archive == nullptr) return true;
    bool ok = true;
    if (afterException != 0 || m_readOnly) {
        zip_discard(m_archive);
    } else if (zip_close(m_archive) != 0) {
        // A failed zip_close leaves the handle allocated, so it has to be discarded to release it.
        zip_discard(m_archive);
        ok = false;
    }
    m_archive = nullptr;
    if (m_memorySource != nullptr) {
        if (ok && afterException == 0 && !m_readOnly && m_memoryFile != nullptr &&
            zip_source_open(m_memorySource) == 0) {
            // The result is gathered in a separate vector first, so a read error halfway leaves
            // the caller's memory file as it was.
            std::vector<unsigned char> bytes;
            unsigned char buffer[65536];
            zip_int64_t n;
            while ((n = zip_source_read(m_memorySource, buffer, sizeof buffer)) > 0)
                bytes.insert(bytes.end(), buffer, buffer + n);
            if (n < 0) ok = false;
            zip_source_close(m_memorySource);
            if (ok) {
                // The length is cut to 0 first because Write overwrites in place; otherwise a
                // longer old archive would leave its tail behind the new one.
                m_memoryFile->SetLength(0);
                m_memoryFile->Write(bytes.data(), bytes.size());
                m_memoryFile->SeekToBegin();
            }
        }
        // Releases the reference taken in Open, whether or not the bytes were copied back.
        zip_source_free(m_memorySource);
        m_memorySource = nullptr;
        m_memoryFile = nullptr;
    }
    return ok;
}

void CZipArchive::SetRootPath(const char* path) {
    m_rootPath = path == nullptr ? "" : WithoutTrailingSlashes(path);
}

// Works out the name an added path gets, looking at the disk just to learn whether it is a folder,
// which earns a trailing slash. fullPath keeps the whole path without its leading slashes;
// otherwise a path below the root path loses that prefix, and one outside it is cut to its last
// component. An empty result means the path can't be named.
std::string CZipArchive::PredictFileNameInZip(const char* path, bool fullPath, int /*kind*/,
                                              bool /*exactly*/) const {
    if (path == nullptr || *path == '\0') return "";
    std::error_code ec;
    bool folder = fs::is_directory(path, ec);
    std::string p = WithoutTrailingSlashes(path);
    std::string name;
    if (fullPath) {
        // fullPath wins over the root path, so "/elsewhere/z.txt" gives "elsewhere/z.txt" even
        // when a root is set.
        name = StripLeadingSlashes(p);
    } else if (!m_rootPath.empty() && p.size() > m_rootPath.size() &&
               p.compare(0, m_rootPath.size(), m_rootPath) == 0 &&
               (p[m_rootPath.size()] == '/' || m_rootPath.back() == '/')) {
        name = StripLeadingSlashes(p.substr(m_rootPath.size()));
    } else {
        std::string::size_type slash = p.find_last_of("/\\");
        name = slash == std::string::npos ? p : p.substr(slash + 1);
    }
    if (name.empty() || name == "." || name == "..") return "";
    if (folder && name.back() != '/') name += '/';
    return name;
}

bool CZipArchive::AddNewFile(const char* path, int level, bool fullPath, int /*smartLevel*/,
                             unsigned long /*bufferSize*/) {
    if (m_archive == nullptr || m_readOnly) return false;
    std::string name = PredictFileNameInZip(path, fullPath);
    if (name.empty()) return false;
    struct stat st {};
    if (::stat(path, &st) != 0) return false;
    zip_int64_t index;
    if (S_ISDIR(st.st_mode)) {
        index = zip_dir_add(m_archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // Already there: nothing to add.
            return zip_name_locate(m_archive, name.c_str(), 0) >= 0;
        }
    } else {
        if (!S_ISREG(st.st_mode)) return false;
        // The bytes are read now, so a file that cannot be read fails here, not at Close.
        std::vector<unsigned char> bytes;
        if (!ReadWholeFile(path, bytes)) return false;
        CZipMemFile memory(bytes.data(), bytes.size());
        if (!AddNewFile(memory, name.c_str(), level)) return false;
        // The other overload returns just success, so the index is looked up by name to attach the
        // time and mode below.
        index = zip_name_locate(m_archive, name.c_str(), 0);
        if (index < 0) return false;
    }
    zip_file_set_mtime(m_archive, static_cast<zip_uint64_t>(index), st.st_mtime, 0);
    // Unix archivers keep the file mode in the upper 16 bits of the external attributes;
    // IsRegularFile and GetUnixPermissions shift it back down from there.
    zip_file_set_external_attributes(m_archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(st.st_mode & 0xFFFF) << 16);
    return true;
}

// Queues a private copy of the bytes, since libzip doesn't read them until Close and the caller's
// file may be gone by then. An entry with the same name is replaced, not duplicated.
bool CZipArchive::AddNewFile(CZipMemFile& file, const char* nameInZip, int level) {
    if (m_archive == nullptr || m_readOnly || nameInZip == nullptr || *nameInZip == '\0')
        return false;
    void* copy = nullptr;
    if (file.GetLength() > 0) {
        copy = std::malloc(file.GetLength());
        if (copy == nullptr) return false;
        std::memcpy(copy, file.GetData(), file.GetLength());
    }
    // The final 1 makes the source own the copy and release it with free, which is why it comes
    // from malloc. Until this call succeeds, the copy has to be freed by hand.
    zip_source_t* source = zip_source_buffer(m_archive, copy, file.GetLength(), 1);
    if (source == nullptr) {
        std::free(copy);
        return false;
    }
    zip_int64_t index =
        zip_file_add(m_archive, nameInZip, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds. Freeing the source here
        // frees the copied bytes with it.
        zip_source_free(source);
        return false;
    }
    // Level 0 stores the bytes uncompressed. A negative level becomes 0, libzip's value for the
    // default deflate strength, and levels above 9 are lowered to 9.
    if (level == 0)
        zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 level < 0 ? 0 : static_cast<zip_uint32_t>(std::min(level, 9)));
    return true;
}

int CZipArchive::GetCount() const {
    if (m_archive == nullptr) return 0;
    zip_int64_t n = zip_get_num_entries(m_archive, 0);
    return n < 0 ? 0 : static_cast<int>(n);
}

std::string CZipArchive::GetEntryName(int index) const {
    if (m_archive == nullptr || index < 0) return "";
    const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return name == nullptr ? "" : name;
}

bool CZipArchive::IsDirectory(int index) const {
    std::string name = GetEntryName(index);
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

std::uint64_t CZipArchive::GetEntrySize(int index) const {
    if (m_archive == nullptr || index < 0 || index >= GetCount()) return 0;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &st) != 0) return 0;
    // libzip flags which fields it filled in, so an undeclared size gives 0, the same as an empty
    // entry.
    return (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
}

bool CZipArchive::IsRegularFile(int index) const {
    if (m_archive == nullptr || index < 0 || index >= GetCount() || IsDirectory(index))
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_archive, static_cast<zip_uint64_t>(index), 0, &system,
                                         &attributes) != 0)
        return false;
    // The mode bits mean something only for entries made on Unix, so others that aren't folders
    // count as regular.
    if (system != ZIP_OPSYS_UNIX) return true;
    const unsigned type = (attributes >> 16) & 0170000u;
    // A mode of 0100644 has type 0100000 and passes, while a symbolic link's 0120777 has type
    // 0120000 and doesn't. Type 0 means that no type was recorded.
    return type == 0 || type == 0100000u;
}

unsigned CZipArchive::GetUnixPermissions(int index) const {
    if (m_archive == nullptr || index < 0 || index >= GetCount()) return 0;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_archive, static_cast<zip_uint64_t>(index), 0, &system,
                                         &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return 0;
    return (attributes >> 16) & 0777u;
}

// Judges the text alone and resolves nothing, so "a/../b" is refused although it would stay inside
// the folder. Backslashes count as separators.
bool CZipArchive::IsSafeEntryName(const std::string& name) {
    if (name.empty()) return false;
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n[0] == '/') return false;
    if (n.size() >= 2 && n[1] == ':') return false;  // a drive letter
    std::string::size_type start = 0;
    while (start <= n.size()) {
        std::string::size_type end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        // The whole component must be "..", so "..a/b" passes while "a/.." fails at its last
        // component.
        if (n.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Callers must have checked the archive and the index. On failure, bytes may hold part of the
// entry.
bool CZipArchive::ReadEntry(int index, std::vector<unsigned char>& bytes,
                            unsigned long bufferSize) {
    zip_file_t* entry = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (entry == nullptr) return false;
    // An entry that yields more than it declares is damaged or hostile (a small declared size
    // in front of a huge stream): it stops there instead of filling memory.
    zip_stat_t st;
    zip_stat_init(&st);
    const bool sized = zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
                       (st.valid & ZIP_STAT_SIZE);
    std::vector<unsigned char> buffer(bufferSize > 0 ? bufferSize : 65536);
    bytes.clear();
    zip_int64_t n;
    while ((n = zip_fread(entry, buffer.data(), buffer.size())) > 0) {
        if (sized && bytes.size() + static_cast<std::uint64_t>(n) > st.size) {
            zip_fclose(entry);
            return false;
        }
        bytes.insert(bytes.end(), buffer.data(), buffer.data() + n);
    }
    zip_fclose(entry);
    // Zero is the normal end of the entry; a negative count is a read or checksum error.
    return n == 0;
}

bool CZipArchive::ExtractFile(int index, const char* folder, bool fullPath, const char* newName,
                              unsigned long bufferSize) {
    if (m_archive == nullptr || index < 0 || index >= GetCount() || folder == nullptr) return false;
    std::string name = GetEntryName(index);
    if (!IsSafeEntryName(name)) return false;
    std::replace(name.begin(), name.end(), '\\', '/');
    bool directory = name.back() == '/';
    std::string relative;
    if (newName != nullptr && *newName != '\0') {
        relative = newName;
        if (!IsSafeEntryName(relative)) return false;
    } else if (fullPath) {
        relative = name;
    } else {
        std::string trimmed = WithoutTrailingSlashes(name);
        std::string::size_type slash = trimmed.rfind('/');
        relative = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    }
    // Joining an absolute path would drop the folder altogether, so names with a leading slash
    // have to be refused before this point.
    fs::path target = fs::path(folder) / relative;
    std::error_code ec;
    if (directory) {
        fs::create_directories(target, ec);
        // create_directories returns false for a folder that already exists, so success is judged
        // by what is there afterwards.
        return fs::is_directory(target, ec);
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::vector<unsigned char> bytes;
    // Reading before the target is opened means a damaged entry doesn't truncate an existing file.
    if (!ReadEntry(index, bytes, bufferSize)) return false;
    // A link or other special file already at the target is replaced, never written through.
    if (fs::is_symlink(fs::symlink_status(target, ec))) fs::remove(target, ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (!bytes.empty())
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows up in the check that follows. It also has
    // to precede setting the time, which a later write would change.
    out.close();
    if (!out) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_MTIME)) {
        timespec times[2];
        times[0].tv_sec = times[1].tv_sec = st.mtime;
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ::utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
    return true;
}

bool CZipArchive::ExtractFile(int index, CZipMemFile& file, bool rewind, unsigned long bufferSize) {
    if (m_archive == nullptr || index < 0 || index >= GetCount()) return false;
    std::vector<unsigned char> bytes;
    if (!ReadEntry(index, bytes, bufferSize)) return false;
    // Writes at the file's current position and keeps what is already there, so a caller can
    // append several entries by passing false for rewind.
    file.Write(bytes.data(), bytes.size());
    if (rewind) file.SeekToBegin();
    return true;
}

// Appends matches to indexes without clearing it. With fullPath false, the pattern is compared
// with the last component alone.
void CZipArchive::FindMatches(const char* pattern, CZipIndexesArray& indexes, bool fullPath) const {
    if (m_archive == nullptr || pattern == nullptr) return;
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        std::string name = GetEntryName(i);
        if (!fullPath) {
            std::string trimmed = WithoutTrailingSlashes(name);
            std::string::size_type slash = trimmed.find_last_of("/\\");
            name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
        }
        // Without FNM_PATHNAME a star also matches slashes, so "*.txt" finds "x/y/z.txt". Case is
        // ignored.
        if (::fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0) indexes.push_back(i);
    }
}
