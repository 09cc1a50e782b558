// The blocking half of a main-thread hand-off: posts the work through the given post
// function and waits until the main thread has run it, rethrowing its exception here.
#pragma once

#include <functional>

void runPostedAndWait(const std::function<void(std::function<void()>)>& post,
                      const std::function<void()>& function);
