#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace platform {

// The installed implementation of one platform service; until one is installed (or after null is), the
// default one the service names, made on first use.
template <class Service>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::shared_ptr<Service>()> makeDefault)
        : m_MakeDefault(std::move(makeDefault)) {}

    std::shared_ptr<Service> Current() {
        if (!m_Service) m_Service = m_MakeDefault();
        return m_Service;
    }
    void Install(std::shared_ptr<Service> service) { m_Service = std::move(service); }

private:
    std::function<std::shared_ptr<Service>()> m_MakeDefault;
    std::shared_ptr<Service> m_Service;
};

}  // namespace platform
