#pragma once
#include <optional>
#include <string>

#include "engine/routine/Task.h"

namespace drennvale {

// The device's advertising identifier, asked of the platform once per process and kept. Personal data:
// never logged.
struct AdvertisingId {
    bool enabled = false;  // the platform allows ad tracking
    std::string type = "Adid";
    std::string id;

    static std::optional<AdvertisingId> cached;  // the first answer, kept for the process

    static engine::Task<AdvertisingId> Get();
};

}  // namespace drennvale
