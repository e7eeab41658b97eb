#pragma once

#include "services/host/HostMethods.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// One call of a static method of the host.
struct HostCall {
    using Argument = std::variant<int, std::string>;

    std::string method;
    std::vector<Argument> arguments;
    bool returnsText = false;

    /// Such as `ExtrasEvents(level_in, 12)`.
    [[nodiscard]] std::string describe() const;
};

/// The game's way out to whatever runs it: the Java activity, the desktop program or a test.
/// The host answers through `HostCallbacks`. Main thread only.
class HostBridge {
public:
    /// The channel of a host that names none.
    static constexpr const char* kDefaultChannel = "27";

    virtual ~HostBridge() = default;

    /// Holds until the engine shuts down. Without a host every call is skipped.
    static void install(std::shared_ptr<HostBridge> host);

    /// For example `HostBridge::call(host::FBLevelFinish, 12)`.
    template <class... Parameters, class... Arguments>
    static void call(host::Method<void(Parameters...)> method, const Arguments&... arguments) {
        dispatch({method.name, {HostCall::Argument(static_cast<Parameters>(arguments))...}});
    }

    /// None when the host lacks the method or has no answer.
    static std::optional<std::string> call(host::Method<std::string()> method) {
        return dispatch({method.name, {}, true});
    }

private:
    static std::optional<std::string> dispatch(const HostCall& call);

    /// A method the host does not have is skipped silently.
    virtual std::optional<std::string> invoke(const HostCall& call) = 0;
};
