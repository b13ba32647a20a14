#pragma once
#include <atomic>
#include <memory>
#include <stdexcept>

namespace engine {

// Thrown where a cancelled token is checked.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

// Read-only view of a cancellation request. Nothing is interrupted: the request is seen only where code
// checks it. A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const { return m_Flag && m_Flag->load(); }
    bool CanBeCanceled() const { return m_Flag != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : m_Flag(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> m_Flag;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : m_Flag(std::make_shared<std::atomic<bool>>(false)) {}
    CancellationToken token() const { return CancellationToken(m_Flag); }
    void Cancel() { m_Flag->store(true); }
    bool IsCancellationRequested() const { return m_Flag->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_Flag;
};

}  // namespace engine
