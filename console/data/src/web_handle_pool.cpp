#include "console/data/web_handle_pool.h"

#include <list>
#include <mutex>

#include "console/data/data_host.h"
#include "console/data/web_handle.h"

namespace {

constexpr int kPoolSize = 50;
constexpr int kTakeLooks = 5;
constexpr int kWebWaitMs = 1000;

struct WebHandlePool {
    std::mutex lock;
    std::list<CWebHandle*> freeList;
    WebHandlePool() { CreateHandles(); }
    ~WebHandlePool() { Destroy(); }
    int CreateHandles() {
        std::lock_guard<std::mutex> g(lock);
        for (int i = 0; i < kPoolSize; ++i) freeList.push_back(new CWebHandle);
        return kPoolSize;
    }
    void Destroy() {
        std::lock_guard<std::mutex> g(lock);
        for (CWebHandle* handle : freeList) delete handle;
        freeList.clear();
    }
};

WebHandlePool& WebPool() {
    static WebHandlePool pool;
    return pool;
}

}  // namespace

void InitWebHandlePool() { WebPool(); }

int CreateWebHandles() { return WebPool().CreateHandles(); }

CWebHandle* TakeWebHandle() {
    for (int look = 0; look < kTakeLooks; ++look) {
        {
            std::lock_guard<std::mutex> g(WebPool().lock);
            if (!WebPool().freeList.empty()) {
                CWebHandle* handle = WebPool().freeList.front();
                WebPool().freeList.pop_front();
                return handle;
            }
        }
        GetDataHost().Sleep(kWebWaitMs);
    }
    return nullptr;
}

void PushFreeWebHandle(CWebHandle* handle) {
    if (handle == nullptr) return;
    std::lock_guard<std::mutex> g(WebPool().lock);
    WebPool().freeList.push_front(handle);
}

bool AcquireWebHandle(const std::string& server, int port, CWebHandle*& handle) {
    handle = TakeWebHandle();
    if (handle == nullptr) return false;
    handle->SetTarget(server, port);
    return true;
}

void ReturnWebHandle(CWebHandle* handle) { PushFreeWebHandle(handle); }

void FreeWebHandlePool() { WebPool().Destroy(); }

int CountFreeWebHandles() {
    std::lock_guard<std::mutex> g(WebPool().lock);
    return static_cast<int>(WebPool().freeList.size());
}
