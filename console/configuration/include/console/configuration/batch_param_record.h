// BatchParamRecord: the payload of the batch parameter command "BatchModifyFrequnce" (polling
// interval, error re-check count, fixed task server of many objects at once). A flat run of
// bytes:
//
//   entry count        decimal text, NUL
//   per entry          section ("main", "" or "page<n>"), NUL; property name, NUL;
//                      the value as a packed text value (tag 1, the text, NUL)
//   object ids         each id, NUL, in list order
//   spare              zero bytes
//
// The record goes out with its whole length, which is the fields plus a spare run of zero bytes
// whose length each sender fixes (the server reads up to the ids and ignores the rest).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class BatchParamRecord {
public:
    // The spare runs of the three senders: the interval, the re-check count, the task server.
    static constexpr int kFrequencySpare = 17;
    static constexpr int kRetrySpare = 19;
    static constexpr int kFixServerSpare = 18;

    struct Entry {
        std::string section;
        std::string name;
        std::string value;
    };

    void AddEntry(std::string section, std::string name, std::string value);
    void AddId(std::string id) { m_ids.push_back(std::move(id)); }

    // Bytes of the fields, without the spare run.
    int GetFieldsSize() const;
    // The whole record: the fields, then `spare` zero bytes.
    std::vector<std::uint8_t> Build(int spare) const;

    std::list<Entry> m_entries;
    std::list<std::string> m_ids;
};
