#pragma once

namespace engine {

// Something a routine can wait on: it is polled once per frame, with the other timed waits, until it no
// longer wants to wait (asynchronous scene loads, web requests...).
class CustomYield {
public:
    virtual ~CustomYield() = default;
    virtual bool keepWaiting() const = 0;
};

}  // namespace engine
