// The stand-in data server with the sample fixtures (views included), the administrator (user 1)
// logged in, and small readers of ZQ_INI that check what the view stores wrote.
#pragma once

#include <list>
#include <string>

#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"

class ViewsFixture : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        host_.serverAddress = server;
        host_.userId = "1";
    }
    void TearDown() override {
        CloseCTHandle(key_);
        DestroyKeyPoolRegistry();
        DataServerFixture::TearDown();
    }

    // A ZQ_INI handle of the test's own, at the root.
    void*& Key() {
        if (key_ == NoKey()) OpenKey(server, "ZQ_INI", "", key_, 8);
        return key_;
    }
    static void* NoKey() { return reinterpret_cast<void*>(-1); }

    // Opens the test's handle afresh at `path`: a handle whose key was deleted answers every
    // move with 14.
    int At(const std::string& path) {
        CloseCTHandle(key_);
        return OpenKey(server, "ZQ_INI", path, key_, 8);
    }
    bool Exists(const std::string& path) { return At(path) == 1; }
    std::list<std::string> SubKeys(const std::string& path) {
        std::list<std::string> names;
        if (At(path) == 1) SelectSubKeys(key_, names);
        return names;
    }
    int IntAt(const std::string& path, const std::string& name, int missing = -999) {
        if (At(path) != 1) return missing;
        return GetKeyPropertyInt(name, missing, key_);
    }
    std::string TextAt(const std::string& path, const std::string& name) {
        if (At(path) != 1) return "<no key>";
        return GetKeyPropertyString(name, "<missing>", key_);
    }
    // Makes every missing level of `path`.
    void Make(const std::string& path) {
        std::string parent;
        std::size_t at = 0;
        while (at <= path.size()) {
            std::size_t end = path.find('\\', at);
            if (end == std::string::npos) end = path.size();
            std::string name = path.substr(at, end - at);
            std::string here = parent.empty() ? name : parent + "\\" + name;
            if (At(here) != 1) {
                ASSERT_EQ(At(parent), 1) << parent;
                ASSERT_EQ(AppendSubKey(key_, name), 1) << here;
            }
            parent = here;
            at = end + 1;
        }
        ASSERT_EQ(At(path), 1) << path;
    }
    void SetInt(const std::string& path, const std::string& name, int value) {
        Make(path);
        ASSERT_TRUE(PutKeyPropertyInt(name, value, key_));
    }
    void SetText(const std::string& path, const std::string& name, const std::string& value) {
        Make(path);
        ASSERT_TRUE(PutKeyPropertyString(name, value, key_));
    }
    void Drop(const std::string& path) {
        ASSERT_EQ(At(path), 1) << path;
        ASSERT_EQ(DeleteKey(key_), 1) << path;
        CloseCTHandle(key_);
    }
    void DropProperty(const std::string& path, const std::string& name) {
        ASSERT_EQ(At(path), 1) << path;
        ASSERT_EQ(DeleteProperty(key_, name), 1) << name;
    }

    void* key_ = NoKey();
};
