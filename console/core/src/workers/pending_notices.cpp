#include "console/core/pending_notices.h"

#include <cstring>

namespace {

struct PendingNoticeState {
    std::recursive_mutex lock;
    std::list<PendingNotice*> notices;
    std::size_t position = 0;
    ~PendingNoticeState() {
        for (PendingNotice* notice : notices) delete notice;
    }
};

PendingNoticeState& State() {
    static PendingNoticeState state;
    return state;
}

bool BeginsWithNoFind(const CString& text) {
    return std::strncmp(text.GetString(), kNoFindPrefix, std::strlen(kNoFindPrefix)) == 0;
}

}  // namespace

void InitPendingNotices() { State(); }

std::recursive_mutex& GetPendingNoticeLock() { return State().lock; }

std::list<PendingNotice*>& GetPendingNotices() { return State().notices; }

std::size_t& GetPendingNoticePosition() { return State().position; }

bool AddPendingNotice(PendingNotice* notice) {
    if (notice == nullptr) return false;
    for (const PendingNotice* pending : State().notices) {
        if (pending->m_strServer == notice->m_strServer &&
            pending->m_strLabel == notice->m_strLabel) {
            delete notice;
            return false;
        }
    }
    State().notices.push_back(notice);
    return true;
}

void RemovePendingNotices(const PendingNotice* notice) {
    std::lock_guard<std::recursive_mutex> guard(State().lock);
    auto& notices = State().notices;
    for (auto it = notices.begin(); it != notices.end();) {
        PendingNotice* pending = *it;
        bool keep = notice != nullptr && pending != notice &&
                    pending->m_strServer != notice->m_strServer &&
                    BeginsWithNoFind(pending->m_strServer);
        if (keep) {
            ++it;
            continue;
        }
        it = notices.erase(it);
        if (pending != notice) delete pending;
    }
}

PendingNotice* GetListItemAt(const std::list<PendingNotice*>& list, std::size_t index) {
    if (index >= list.size()) return nullptr;
    auto it = list.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return *it;
}
