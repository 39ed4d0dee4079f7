// ScanSettings: the discovery settings kept on the server under NNM\ScanConfig: the main SNMP
// community (`_comm`), whether to try the public community and to scan quickly, the number of
// scan threads, and further communities (`_comm1`, `_comm2` ... up to the first empty one).
// Communities are secrets: they go to the server and into the discovery record only, never to
// a log. Read and written on the user-interface thread through a leased NNM handle; when none
// can be had, or ScanConfig is missing, nothing is read (the values stay) or written.
#pragma once

#include <string>
#include <vector>

struct ScanSettings {
    static constexpr int kMinThreads = 100;
    static constexpr int kMaxThreads = 1000;
    // Further communities deleted before a save, at most: a server that never says "no such
    // property" cannot keep the save going forever.
    static constexpr int kMaxStoredCommunities = 1000;

    std::string community;  // empty: none stored
    int scanPublic = 0;
    int scanQuick = 1;
    int threads = 200;  // until read; a stored list without the number gives 800
    std::vector<std::string> communities;

    bool Read(const std::string& server);
    // The advanced settings: every stored further community goes (until the first deletion the
    // server does not take), then the flags, the number and the list are written. False when
    // the key could not be had or a write failed.
    bool SaveAdvanced(const std::string& server) const;
    // The main community alone.
    static bool SaveCommunity(const std::string& server, const std::string& community);

    static bool ThreadsValid(int threads) {
        return threads >= kMinThreads && threads <= kMaxThreads;
    }
    // Whether the main community (empty: none) and the further ones, each with its closing NUL,
    // fit the discovery record's community area.
    static bool CommunitiesFit(const std::string& main, const std::vector<std::string>& others);
};
