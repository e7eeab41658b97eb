#include "services/host/HostBridge.h"

#include "engine/base/Singleton.h"

namespace {

struct InstalledHost {
    std::shared_ptr<HostBridge> host;
};

} // namespace

std::string HostCall::describe() const {
    std::string text = method + '(';
    const char* separator = "";
    for (const Argument& argument : arguments) {
        const int* number = std::get_if<int>(&argument);
        text += separator + (number ? std::to_string(*number) : std::get<std::string>(argument));
        separator = ", ";
    }
    return text + ')';
}

void HostBridge::install(std::shared_ptr<HostBridge> host) {
    engine::Singleton<InstalledHost>::get()->host = std::move(host);
}

std::optional<std::string> HostBridge::dispatch(const HostCall& call) {
    const InstalledHost* installed = engine::Singleton<InstalledHost>::peek();
    return installed && installed->host ? installed->host->invoke(call) : std::nullopt;
}
