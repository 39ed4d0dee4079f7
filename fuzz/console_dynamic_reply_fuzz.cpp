// Feeds arbitrary bytes to the reader of the web service's dynamic-data reply and applies what
// it read to a document that knows two of the ids a reply may name ("a" and "b"; "b" a VADari
// monitor). Both objects are made anew for every input.
#include <cstdint>
#include <memory>
#include <vector>

#include "console/core/dynamic_reply.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<DynamicReplyObject> objects;
    ParseDynamicReply(text, size, objects);

    static CHqDataDocoment* document = new CHqDataDocoment;
    CCommObj a("127.0.0.1", 1, "guid");
    CCommObj b("127.0.0.1", 1, "guid");
    a.m_strId = "a";
    b.m_strId = "b";
    b.SetProp("", "zqpluginname", false, PropertyValue("VADari"));
    document->SetCommObj("a", &a);
    document->SetCommObj("b", &b);
    document->GetStates().ApplyDynamicReply(text, size);
    document->RemoveCommObj("a");
    document->RemoveCommObj("b");
    return 0;
}
