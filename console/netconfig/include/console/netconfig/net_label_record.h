// NetLabelRecord: one label of a device's configuration as the web service lists it, and the
// two label requests of the web service.
//
// GetLabel.cfg?ID=<id> answers an XML document whose `label` elements carry the attributes id,
// Label, Comment, nIndex and CreateTime, each URL-encoded (nIndex and CreateTime decimal 64-bit
// numbers). SetLabel.cfg?ID=<id>&label=<label>&comment=<comment> answers "ok" when it stored the
// label. Query values are URL-encoded keeping the unreserved characters only.
//
// The functions block on the network; they keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"

struct NetLabelRecord {
    std::string label;
    std::string comment;
    // -1 when the answer gave none.
    std::int64_t index = -1;
    vorn::TimeFace createTime;
    // The id from its first ".Label" to its end; empty when the id holds no ".Label".
    std::string keyPart;
};

// Appends one record per `label` element of `text`, in document order; false (nothing
// appended) when the text is not well-formed XML. Attributes that are missing leave their field
// as it was made; numbers that do not read leave it too.
bool ParseLabelList(const std::string& text, std::vector<std::unique_ptr<NetLabelRecord>>& list);

// GET GetLabel.cfg for `id` from the web service at `server`:`webPort`; the records of a reply
// that came whole with status 200 and parsed. False otherwise (nothing appended).
bool FetchLabelList(const std::string& server, int webPort, const std::string& id,
                    std::vector<std::unique_ptr<NetLabelRecord>>& list);

// GET SetLabel.cfg; true when the body is "ok".
bool StoreLabel(const std::string& server, int webPort, const std::string& id,
                const std::string& label, const std::string& comment);
