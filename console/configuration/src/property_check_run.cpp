#include "console/configuration/property_check_run.h"

#include <cstring>
#include <list>
#include <utility>

#include "console/configuration/property_check.h"
#include "console/data/return.h"

bool CPropertyCheckRun::Start(const std::shared_ptr<Shared>& shared, PropertyCheckJob job,
                              std::thread& thread) {
    {
        std::lock_guard<std::mutex> g(shared->lock);
        if (shared->running) return false;
        shared->running = true;
    }
    if (thread.joinable()) thread.join();  // the last run's thread, ended
    shared->stop.store(false);
    shared->allPassed.store(true);
    thread = std::thread([shared, job = std::move(job)] { Run(job, *shared); });
    return true;
}

void CPropertyCheckRun::Deliver(Shared& shared, const std::string& line) {
    std::lock_guard<std::mutex> g(shared.lock);
    if (shared.stop.load() || !shared.deliver) return;
    auto copy = std::make_unique<char[]>(line.size() + 1);
    std::memcpy(copy.get(), line.c_str(), line.size() + 1);
    if (shared.deliver(copy.get())) copy.release();
}

void CPropertyCheckRun::Run(const PropertyCheckJob& job, Shared& shared) {
    bool stopped = false;
    for (const PropertyCheckDef& check : job.checks) {
        if (shared.stop.load()) {
            stopped = true;
            break;
        }
        Deliver(shared, CheckTitleLine(check.label, check.help));
        vorn::VariableData reply;
        CheckAnswer answer;
        const bool called =
            job.call && job.call(check.dll, check.function,
                                 BuildCheckParameters(job.deviceParameters, check), reply);
        if (shared.stop.load()) {
            stopped = true;
            break;
        }
        if (!called || !ParseCheckAnswer(reply, answer)) {
            shared.allPassed.store(false);
            Deliver(shared, CheckNoAnswerLine(job.noAnswerText, job.programFolder));
            continue;
        }
        if (answer.failed) shared.allPassed.store(false);
        std::list<CReturn*> outputs;
        std::list<CReturn> owned;
        for (const auto& [name, label] : check.outputs) {
            CReturn& output = owned.emplace_back();
            output.m_strName = name.c_str();
            output.m_strLabel = label.c_str();
            outputs.push_back(&output);
        }
        Deliver(shared, CheckResultLine(answer, outputs, job.programFolder));
    }
    if (!stopped && !job.readError.empty()) {
        shared.allPassed.store(false);
        Deliver(shared, job.readError);
    }
    if (!stopped && !shared.stop.load())
        Deliver(shared, shared.allPassed.load() ? job.passedText : job.failedText);
    std::lock_guard<std::mutex> g(shared.lock);
    shared.running = false;
}
