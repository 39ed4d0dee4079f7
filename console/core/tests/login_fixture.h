// The stand-in data server and web service in process, over the sample fixtures, with a fresh
// program folder: the servers a login talks to.
#pragma once

#include <memory>
#include <string>

#include "data_server_fixture.h"
#include "standins/web_service.h"

class LoginFixture : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        webPort_ = web_->port();
    }
    void TearDown() override {
        web_.reset();
        DataServerFixture::TearDown();
    }

    std::unique_ptr<standins::WebService> web_;
    int webPort_ = 0;
};
