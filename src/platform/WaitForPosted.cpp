#include "platform/WaitForPosted.h"

#include <condition_variable>
#include <exception>
#include <mutex>

void runPostedAndWait(const std::function<void(std::function<void()>)>& post,
                      const std::function<void()>& function) {
    // The waiting worker and the main thread meet under one mutex, and the failure is
    // handed over only after the main thread is done with it, so the exception object is
    // never shared by both threads at once.
    struct Handover {
        std::mutex Mutex;
        std::condition_variable Finished;
        bool Done = false;          // guarded by Mutex
        std::exception_ptr Failure; // guarded by Mutex
    } handover;
    post([&function, &handover] {
        std::exception_ptr failure;
        try {
            function();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(handover.Mutex);
        handover.Failure = std::move(failure);
        handover.Done = true;
        handover.Finished.notify_one(); // under the lock: the waiter may free handover after
    });
    std::unique_lock lock(handover.Mutex);
    handover.Finished.wait(lock, [&handover] { return handover.Done; });
    if (handover.Failure) {
        std::rethrow_exception(handover.Failure);
    }
}
