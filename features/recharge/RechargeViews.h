#pragma once

/// Gives the screen switcher the makers of the recharge popups, which the display and the shop open by name: the
/// level milestones, the first-recharge gift and the recharge rebate.
void registerRechargeViews();
