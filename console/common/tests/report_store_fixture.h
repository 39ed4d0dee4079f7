// The stand-in data server over the sample (with its report definitions) and a key handle of
// the test's own on ZQ_INI to look at, plant and spoil what the store keeps.
#pragma once

#include <string>

#include "console/data/key_properties.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"

class ReportStoreFixture : public DataServerFixture {
protected:
    void TearDown() override {
        CloseCTHandle(key_);
        DataServerFixture::TearDown();
    }
    // The test's handle opened afresh on the table's root (a handle on a key the code under
    // test deleted answers nothing but 14).
    void Fresh() {
        CloseCTHandle(key_);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key_, 8), 1);
    }
    bool Exists(const std::string& path) {
        Fresh();
        return ReopenSubKey(key_, path, 8) == 1;
    }
    // The property as text, or "<none>" when it or its key is missing.
    std::string Prop(const std::string& path, const std::string& name) {
        Fresh();
        std::string text;
        if (ReopenSubKey(key_, path, 8) != 1 || !ReadKeyPropertyString(name, key_, text))
            return "<none>";
        return text;
    }
    // Sets a property, making the key and those above it when missing.
    void Put(const std::string& path, const std::string& name, const std::string& text) {
        Fresh();
        ASSERT_EQ(ReopenOrCreateSubKey(key_, path, 8), 1) << path;
        ASSERT_TRUE(PutKeyPropertyString(name, text, key_)) << path << " " << name;
    }
    void PutInt(const std::string& path, const std::string& name, int value) {
        Fresh();
        ASSERT_EQ(ReopenOrCreateSubKey(key_, path, 8), 1) << path;
        ASSERT_TRUE(PutKeyPropertyInt(name, value, key_)) << path << " " << name;
    }
    void Drop(const std::string& path) {
        Fresh();
        if (ReopenSubKey(key_, path, 8) == 1) {
            ASSERT_EQ(DeleteKey(key_), 1) << path;
        }
        Fresh();
    }
    // Every key operation `operation` (reopen 4, append of a sub-key 6, append of a property 7,
    // delete 8) on `name` (empty: any) answers `status` until ClearFaults.
    void Refuse(int operation, const std::string& name = {}, int status = 7) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = status;
        fault.count = 0;
        fault.operation = operation;
        fault.name = name;
        server_->InjectFault(fault);
    }

    void* key_ = reinterpret_cast<void*>(-1);
};
