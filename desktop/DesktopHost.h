#pragma once

#include "services/host/HostBridge.h"

/// The desktop program as the game's host. It has no ads, store or share dialog: each call is a line in the log.
class DesktopHost final : public HostBridge {
public:
    /// How a store purchase ends. No money is involved either way.
    enum class Purchases { Cancel, Grant };

    explicit DesktopHost(Purchases purchases) : m_purchases(purchases) {}

private:
    std::optional<std::string> invoke(const HostCall& call) override;

    Purchases m_purchases;
};
