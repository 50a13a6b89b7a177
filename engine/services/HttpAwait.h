#pragma once
// Awaiting an HTTP transfer from a routine: `co_await transfer` resumes at the routine step
// of the first frame the transfer is done in and yields its response. A transfer already
// done does not suspend; a null one yields a transport error.

#include <memory>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/services/Http.h"

namespace engine {

struct TransferAwaiter {
    std::shared_ptr<HttpTransfer> transfer;
    bool await_ready() const noexcept { return !transfer || transfer->IsDone(); }
    void await_suspend(Routine::Handle routine);
    HttpResponse await_resume() const;
};
inline TransferAwaiter operator co_await(std::shared_ptr<HttpTransfer> transfer) {
    return {std::move(transfer)};
}

}  // namespace engine
