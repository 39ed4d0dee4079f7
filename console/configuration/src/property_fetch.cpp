#include "console/configuration/property_fetch.h"

#include <list>
#include <system_error>
#include <thread>

#include "console/data/pair_data.h"

std::unique_ptr<PropertyFetchJob> MakePropertyFetchJob(CCommObj* object,
                                                       const PropertyFetchRequests& requests,
                                                       CWnd* target) {
    auto job = std::make_unique<PropertyFetchJob>();
    job->m_pObject = object;
    job->m_pWindow = target;
    job->m_pFunctions = new std::list<PairData>;
    for (const auto& [dll, function] : requests) job->m_pFunctions->push_back({dll, function});
    return job;
}

bool StartPropertyFetch(CCommObj* object, const PropertyFetchRequests& requests, CWnd* target) {
    std::unique_ptr<PropertyFetchJob> job = MakePropertyFetchJob(object, requests, target);
    try {
        std::thread worker(SelfGetPropertyThreadProc, job.get());
        job.release();  // the worker frees it
        worker.detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
