// An IP line of the network topology: a link between two interfaces of two objects, with a
// bandwidth and the monitors it depends on. Stored in NNM below the caller's line key (the
// topology editor's "line"): property "max" holds the next free line number, each line is the
// sub-key named by its number ("line\<n>", backslash paths) and its dependencies are the
// property names of its sub-key "Depends".
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class CMapKeys;

class CIpLine {
public:
    std::string m_strSrcId;         // "srcid"
    int m_nSrcIf = -1;              // "srcif"
    int m_nDestIf = -1;             // "destif"
    std::string m_strDestId;        // "destid"
    int m_nId = -1;                 // "id" and the key's name
    std::int64_t m_nBandwidth = 0;  // "bandwidth", bits per second
    std::list<std::string> m_dependencies;

    // Copies ends, line number and bandwidth; the dependencies stay as they were.
    void AssignFrom(const CIpLine& source);
    void CopyFrom(const CIpLine& source) { AssignFrom(source); }
    // True when both lines join the same two (object, interface) ends, in either direction.
    bool IsSameLink(const CIpLine& other) const;
};

class CIpLineList {
public:
    std::list<std::unique_ptr<CIpLine>> m_lines;
    void RemoveAll() { m_lines.clear(); }
    // Removes and frees the first line of that number; 1 when there was one.
    int RemoveByNumber(int number);
};

// Appends every line below `path` that reads (a line that fails to read is dropped); a path that
// cannot be opened leaves the list as it was.
void LoadIpLines(CIpLineList& list, CMapKeys& keys, const std::string& path);
// Reads one line from its key; 0 when the key cannot be opened or listed.
int LoadIpLine(const std::string& path, CMapKeys& keys, CIpLine& line);
// Gives the line the next free number below `path` (advancing "max", stepping over numbers
// whose keys exist) and saves it; 0 on failure.
int AddIpLine(const std::string& path, CMapKeys& keys, CIpLine& line);
// Writes the line as number `id` below `path`; true once the line's key was written.
bool SaveIpLine(CIpLine& line, const std::string& path, int id, CMapKeys& keys);
inline bool SaveIpLines(CIpLine& line, const std::string& path, int id, CMapKeys& keys) {
    return SaveIpLine(line, path, id, keys);
}
// Deletes "<path>\<n>" of the line; 1 without touching the store for numbers below 1, 0 only
// when the key cannot be opened.
int DeleteIpLineKey(const std::string& path, const CIpLine& line, CMapKeys& keys);
// Takes the first line of that number out of the list and hands it to the caller (`removed`,
// or freed when null); 1 when there was one.
int RemoveIpLineById(CIpLineList& list, int id, std::unique_ptr<CIpLine>* removed = nullptr);
