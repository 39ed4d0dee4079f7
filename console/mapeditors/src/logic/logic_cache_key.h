// The local copy's ZQSE key, open for one walk of the logic map editor (binding, placing child
// maps, the refresh's snapshot); closed when it goes. Opened under the application data lock.
#pragma once

#include "arborstore/arborstore.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/maps/cache_map_keys.h"

class LogicCacheKey {
public:
    LogicCacheKey() {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CAppDataLock lock;
        if (app == nullptr) return;
        void*& cache = app->GetDataDocument().m_hGroupCache;
        if (cache == kNone) return;
        if (ARB_OpenKey(cache, key_, "ZQSE", "", kDotted) != 1) {
            if (key_ != kNone) ARB_CloseARBHandle(key_);
            key_ = kNone;
        }
    }
    ~LogicCacheKey() {
        if (key_ != kNone) ARB_CloseARBHandle(key_);
    }
    LogicCacheKey(const LogicCacheKey&) = delete;
    LogicCacheKey& operator=(const LogicCacheKey&) = delete;
    // The key's access, null when it could not be opened.
    CMapKeys* Keys() { return key_ != kNone ? &keys_ : nullptr; }

private:
    static constexpr unsigned kDotted = 40;
    inline static void* const kNone = reinterpret_cast<void*>(-1);
    void* key_ = kNone;
    CCacheMapKeys keys_{key_};
};
