// CTrafficReportCollection: every stored traffic report definition by its number, as the
// reports tree loads them from the data server. The collection owns its reports; the tree and
// the pages keep pointers to them while they are in it. User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

class CTrafficReport;

class CTrafficReportCollection {
public:
    CTrafficReportCollection();
    ~CTrafficReportCollection();
    CTrafficReportCollection(const CTrafficReportCollection&) = delete;
    CTrafficReportCollection& operator=(const CTrafficReportCollection&) = delete;
    // A move hands the reports over; pointers to them stay good.
    CTrafficReportCollection(CTrafficReportCollection&&) noexcept;
    CTrafficReportCollection& operator=(CTrafficReportCollection&&) noexcept;

    // Reads every item of "traffichis" through `key` (the caller's handle variable: opened on
    // the root of ZQ_INI here, closed before the answer) and adds each report that reads; a
    // later report of a number replaces the earlier one. Always 1; the reports held before stay.
    int LoadAll(const std::string& server, void*& key);

    // Takes `report` under its number (replacing and freeing one of that number); answers it.
    CTrafficReport* Add(std::unique_ptr<CTrafficReport> report);
    // The report of `number`, or null.
    CTrafficReport* Find(int number) const;
    // Whether `report` is one of the collection's.
    bool Holds(const CTrafficReport* report) const;
    // Takes `report` out of the collection, handing it over; null when it is not held.
    std::unique_ptr<CTrafficReport> Take(const CTrafficReport* report);
    void Clear();

    std::string m_strName;
    std::map<int, std::unique_ptr<CTrafficReport>> m_reports;  // by number
};
