#pragma once

/// Registers the makers of the activity claim views and the seven-day sign-in with `LayerManager`, under their class
/// names, so that the heads-up display can open them. Called once at start-up.
void registerActivityViews();
