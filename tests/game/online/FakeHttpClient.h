#pragma once
// An HttpClient that keeps every request and completes it only when the test answers it,
// at the next Poll (the frame's HTTP step), as a real client would.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Http.h"

class FakeHttpClient : public engine::HttpClient {
public:
    struct Sent {
        engine::HttpRequest request;
        std::shared_ptr<engine::HttpTransfer> transfer;
    };

    std::shared_ptr<engine::HttpTransfer> Send(engine::HttpRequest request,
                                               engine::HttpTransfer::Callback onDone) override {
        auto transfer = std::make_shared<engine::HttpTransfer>();
        transfer->SetCallback(std::move(onDone));
        sent.push_back({std::move(request), transfer});
        return transfer;
    }

    void Poll() override {
        auto due = std::move(answers);
        answers.clear();
        for (auto& [index, response] : due) sent[index].transfer->Complete(std::move(response));
    }

    // Answers request index at the next Poll.
    void Answer(std::size_t index, engine::HttpResponse response) {
        answers.emplace_back(index, std::move(response));
    }
    void AnswerOk(std::size_t index, std::string body, long status = 200) {
        Answer(index, {engine::HttpResponse::Outcome::Success, status, std::move(body), {}});
    }
    void AnswerHttpError(std::size_t index, long status, std::string body = {}) {
        Answer(index, {engine::HttpResponse::Outcome::HttpError, status, std::move(body), "HTTP error"});
    }
    void AnswerUnreachable(std::size_t index) {
        Answer(index, {engine::HttpResponse::Outcome::TransportError, 0, {}, "Couldn't connect to server"});
    }

    const engine::HttpRequest& Request(std::size_t index) const { return sent.at(index).request; }

    std::vector<Sent> sent;

private:
    std::vector<std::pair<std::size_t, engine::HttpResponse>> answers;
};
