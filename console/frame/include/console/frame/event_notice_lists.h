// CEventNoticeLists: the main frame's pending notices. Three lists, newest last:
//   - event notices: a CTEvent per object whose display state became 3, at most 100 (the
//     oldest goes when a new one would make 101); a later state of the object withdraws it;
//   - alert ids: the low half of each alert's notice id, at most 99, each id once;
//   - task-server errors of the central control unit (HqU_ERROR), as many as come.
//
// Ownership: the lists own their records; a record that leaves a list is freed at once. Readers
// get copies (Copy), never pointers into the lists.
//
// Every operation takes the notice lock, a re-entrant lock the frame also holds around a whole
// notice operation (list change, counters, tray), so the tip window's copy never sees half of
// one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/core/notice_records.h"

struct StateChangeData;

class CEventNoticeLists {
public:
    static constexpr std::size_t kMaxEvents = 100;
    static constexpr std::size_t kMaxAlerts = 99;
    // The display state that makes an event notice.
    static constexpr std::int32_t kEventState = 3;

    // What the tip window gets: copies of every record.
    struct Copies {
        std::vector<CTEvent> events;
        std::vector<int> alertIds;
        std::vector<HqU_ERROR> errors;
    };

    CEventNoticeLists() = default;
    CEventNoticeLists(const CEventNoticeLists&) = delete;
    CEventNoticeLists& operator=(const CEventNoticeLists&) = delete;

    std::recursive_mutex& Lock() const { return m_lock; }

    // A state change of an object the document knows. Display state 3 appends a notice made
    // from the record (id halves, key, the display state as kind); any other state removes the
    // first notice whose key equals the record's, byte for byte, if there is one.
    void AddEventNotice(const StateChangeData& record);
    // Appends the low half of `noticeId` unless it is listed already (false then); at 99 the
    // oldest goes first.
    bool AddAlert(std::int64_t noticeId);
    // Takes over a task-server error (null: nothing).
    void AddHqUError(std::unique_ptr<HqU_ERROR> error);
    // Frees every event notice and error and empties the alert ids.
    void ClearAll();

    std::size_t EventCount() const;
    std::size_t AlertCount() const;
    std::size_t ErrorCount() const;
    // Any of the three lists holds an entry.
    bool AnyPending() const;

    Copies Copy() const;
    // The keys of the event notices, oldest first.
    std::vector<std::string> EventKeys() const;
    // The alert ids, oldest first.
    std::vector<int> AlertIds() const;

private:
    mutable std::recursive_mutex m_lock;
    std::deque<std::unique_ptr<CTEvent>> m_events;
    std::deque<int> m_alertIds;
    std::vector<std::unique_ptr<HqU_ERROR>> m_errors;
};
