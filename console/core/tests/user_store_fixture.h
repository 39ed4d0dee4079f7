// The stand-in data server over the sample fixtures with Cipherpad loaded, and a key handle of
// the test's own on ZQ_INI to look at and change what the accounts and groups left there.
#pragma once

#include <string>

#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "data_server_fixture.h"

class UserStoreFixture : public DataServerFixture {
protected:
    static void SetUpTestSuite() { LoadCipherpad(); }
    void SetUp() override {
        DataServerFixture::SetUp();
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key_, 8), 1);
    }
    void TearDown() override {
        CloseCTHandle(key_);
        DataServerFixture::TearDown();
    }
    static unsigned ModeOf(const std::string& path) {
        return path.find('\\') != std::string::npos || path == "USER" || path == "UAUGRelation"
                   ? 8u
                   : 40u;
    }
    // The test's handle opened afresh: it may stand on a key that the code under test deleted,
    // and such a handle answers nothing but 14.
    void Fresh() {
        CloseCTHandle(key_);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key_, 8), 1);
    }
    bool Exists(const std::string& path) {
        Fresh();
        return ReopenSubKey(key_, path, ModeOf(path)) == 1;
    }
    // The property as text, or "<none>" when it or its key is missing.
    std::string Prop(const std::string& path, const std::string& name) {
        Fresh();
        std::string text;
        if (ReopenSubKey(key_, path, ModeOf(path)) != 1 || !ReadKeyPropertyString(name, key_, text))
            return "<none>";
        return text;
    }
    void Put(const std::string& path, const std::string& name, const std::string& text) {
        Fresh();
        ASSERT_EQ(ReopenOrCreateSubKey(key_, path, ModeOf(path)), 1) << path;
        ASSERT_TRUE(PutKeyPropertyString(name, text, key_)) << path << " " << name;
    }
    void PutInt(const std::string& path, const std::string& name, int value) {
        Fresh();
        ASSERT_EQ(ReopenOrCreateSubKey(key_, path, ModeOf(path)), 1) << path;
        ASSERT_TRUE(PutKeyPropertyInt(name, value, key_)) << path << " " << name;
    }
    void Drop(const std::string& path, const std::string& name) {
        Fresh();
        ASSERT_EQ(ReopenSubKey(key_, path, ModeOf(path)), 1) << path;
        DeleteProperty(key_, name);
    }
    // Deletes the key and opens the test's handle afresh (a handle on a deleted key is stale).
    void Remove(const std::string& path) {
        Fresh();
        ASSERT_EQ(ReopenSubKey(key_, path, ModeOf(path)), 1) << path;
        ASSERT_EQ(DeleteKey(key_), 1) << path;
        CloseCTHandle(key_);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key_, 8), 1);
    }
    // Requests of the log that took an injected fault of that kind. A connection's worker logs
    // a request after its reply, so the caller first sends one more request on the connection
    // it used (`flush`): everything before it is then in the log.
    int Took(standins::FaultKind kind, void*& flush) {
        ReopenSubKey(flush, "USER", 8);
        int n = 0;
        for (const auto& entry : server_->requests().Entries()) n += entry.fault == kind;
        return n;
    }
    void Inject(standins::FaultKind kind, int operation, const std::string& name, int status = 0,
                int count = 0) {
        standins::Fault fault;
        fault.kind = kind;
        fault.service = 3;
        fault.operation = operation;
        fault.name = name;
        fault.status = status;
        fault.count = count;
        server_->InjectFault(fault);
    }

    void* key_ = reinterpret_cast<void*>(-1);
};
