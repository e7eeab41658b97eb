#pragma once

#include <optional>
#include <string>

/// A payment the host has reported and the player has not yet been credited with.
struct PaymentReport {
    /// The pack number of `buyDiamondCallBack`, whatever it is; none for a report of `BuyResultCallback`.
    std::optional<int> pack;
    /// The paid product of `BuyResultCallback`.
    std::string productId;
};

/// Keeps paid host reports in "payments.json" beside the saved game from the moment they arrive until their credit
/// has been saved, so that a process ended before the next frame, as under a store dialog, loses no payment.
/// Each report gets an id; the ids credited go into the saved game in the same flush as the credit, so a report
/// that is found again after a crash is recognised and pays only once.
namespace PaymentJournal {

/// Safe on any thread. Written at once when the data folder is known, otherwise as soon as `open` learns it.
void record(PaymentReport report);

/// On the main thread, once the data folder is set: learns it and takes in the reports left there. Only the first
/// call of a process counts. Front ends call it as soon as they set the folder, so that reports made before the
/// launch are kept on disk too.
void open();

/// On the main thread, once the game has launched: credits every report not yet credited, in the order they came.
void creditPending();

} // namespace PaymentJournal
