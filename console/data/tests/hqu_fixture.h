// The stand-in HqU in process beside the stand-in data server, with the sample registry (every
// sample device placed on task server TS1, DB server DB1); Hubclient talks to it.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "hubclient/hubclient.h"
#include "standins/hqu_server.h"
#include "testing/test_paths.h"

class HqUFixture : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::HqUServerOptions options;
        options.data_port = port_;
        options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(options);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
    }
    void TearDown() override {
        hqu_.reset();
        DataServerFixture::TearDown();
    }
    std::unique_ptr<standins::HqUServer> hqu_;
};
