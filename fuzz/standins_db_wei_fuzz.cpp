// Feeds arbitrary bytes to the stand-in web service's key-change request decoder: the first byte
// picks the operation text, the rest is the JSON value (as the query decoder hands it over), also
// percent-decoded once more.
#include <cstdint>
#include <string>

#include "db_wei_page.h"
#include "http_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kOperations[] = {"2", "4", "7", "0", "", "44"};
    const std::string operation = kOperations[data[0] % 6];
    const std::string json(reinterpret_cast<const char*>(data + 1), size - 1);
    standins::web::DBWeiQuery query;
    std::string why;
    standins::web::ParseDBWeiQuery(operation, json, query, &why);
    standins::web::ParseDBWeiQuery(operation, standins::web::PercentDecodeText(json), query, &why);
    return 0;
}
