/*
 * Copies the query fields from one parameter set to another. Copying onto itself returns early,
 * because a list must not be assigned from its own range.
 */
#include "console/common/event_query_param.h"

void CopyLogQuery(EventQueryParam& target, const EventQueryParam& source) {
    if (&target == &source) return;
    target.lstIds.assign(source.lstIds.begin(), source.lstIds.end());
    target.nSendType = source.nSendType;
    target.nSecond = source.nSecond;
    target.nFirst = source.nFirst;
    target.strSecond = source.strSecond;
    target.strFirst = source.strFirst;
    target.tmBegin = source.tmBegin;
    target.tmEnd = source.tmEnd;
}
