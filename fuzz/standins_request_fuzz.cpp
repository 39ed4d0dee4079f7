// Feeds arbitrary bytes to the data server as one connection's request stream: every request
// the parser accepts runs through the services on a scratch data folder, as the server would
// run it. Queue takes are given no wait, so an input cannot stall the run.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "key_store.h"
#include "queue_store.h"
#include "request.h"
#include "session.h"
#include "system_service.h"
#include "table_store.h"
#include "testing/temp_folder.h"

namespace {

struct Stores {
    tarvex_test::TempFolder folder{"standins-fuzz"};
    std::filesystem::path root = folder.Path();
    standins::QueueStore queues;
    std::unique_ptr<standins::SystemService> system;
    std::unique_ptr<standins::TableStore> tables;
    standins::KeyStore keys;

    Stores() {
        if (folder.Path().empty()) std::abort();
        for (const char* sub : {"db", "ini", "files", "tmp"})
            std::filesystem::create_directories(root / sub);
        std::string error;
        if (!queues.Open((root / "queues.sqlite").string(), &error) ||
            !keys.Open((root / "tree").string(), (root / "tmp").string(), &error))
            std::abort();
        system = std::make_unique<standins::SystemService>((root / "ini").string(),
                                                           (root / "files").string());
        if (!system->Open((root / "system.sqlite").string(), &error)) std::abort();
        tables = std::make_unique<standins::TableStore>((root / "db").string());
    }
};

Stores& TheStores() {
    static Stores stores;
    return stores;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Stores& s = TheStores();
    standins::MemorySource source(data, size);
    standins::Session session;
    for (;;) {
        standins::Request request;
        std::string why;
        if (standins::ReadRequest(source, request, &why) != standins::ParseStatus::kOk) break;
        switch (request.service) {
            case standins::kDatabase:
                s.tables->Handle(request, session);
                break;
            case standins::kTree:
                s.keys.Handle(request, session);
                break;
            case standins::kSystem:
                s.system->Handle(request, session);
                break;
            case standins::kQueue:
                if (request.command == 5 && request.operation() >= 2 && request.operation() <= 5) {
                    // The operation's own wait is replaced by none.
                    request.body[4] = static_cast<char>(
                        request.operation() <= 3 ? request.operation() : request.operation() - 2);
                    for (int i = 8; i < 12; ++i) request.body[i] = 0;
                }
                s.queues.Handle(request, session);
                break;
            default:
                break;
        }
    }
    return 0;
}
