// EventQueryParam: the condition of one query of a log page (alert send log 54, event log 55,
// operation log 53, syslog 56): a span, the objects it is limited to and a type filter. The
// senders (the event tree's time buttons, the advanced search) fill one on their own stack and
// send its address with message 2029; the call is synchronous, and a page that keeps the
// condition copies it (CopyLogQuery or the copy constructor) before the call returns.
//
// The two further integers and the two texts are carried with every copy; no page reads them.
#pragma once

#include <list>
#include <string>

#include "foundation/values/time_face.h"

struct EventQueryParam {
    // The message that carries the record's address (lParam) to a log page.
    static constexpr unsigned kQueryMessage = 2029;
    // The type filter that lets every type through.
    static constexpr int kAllTypes = -1;

    int nFirst = 0;
    // The chosen type (for the alert send log the SendType code); kAllTypes for every type.
    // Starts as kAllTypes, so a sender that offers no choice never passes an unset value.
    int nSendType = kAllTypes;
    vorn::TimeFace tmBegin;  // 0 after construction
    vorn::TimeFace tmEnd;
    int nSecond = 0;
    // The chosen objects' ids, in the order chosen; a page that filters by object shows those
    // objects and everything below them.
    std::list<std::string> lstIds;
    std::string strFirst;
    std::string strSecond;
};

// Makes `target` a full copy of `source` (its own list and texts). `target` may be `source`.
void CopyLogQuery(EventQueryParam& target, const EventQueryParam& source);
