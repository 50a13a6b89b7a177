/*
 * Makes a routine wait by polling the transfer's done flag, and gives a null transfer a default
 * response, whose outcome is already TransportError.
 */
#include "engine/services/HttpAwait.h"

#include "engine/core/Log.h"

namespace engine {

void TransferAwaiter::await_suspend(Routine::Handle routine) {
    // The condition holds its own shared pointer, so the transfer outlives other owners while
    // waiting.
    WaitUntil([transfer = transfer] { return transfer->IsDone(); }).await_suspend(routine);
}

HttpResponse TransferAwaiter::await_resume() const {
    if (transfer) return transfer->Response();
    HttpResponse missing;
    missing.error = "no transfer to wait for";
    LogError("a routine awaited a null HTTP transfer");
    return missing;
}

}  // namespace engine
