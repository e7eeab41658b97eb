#pragma once

/// Hands the guide manager the makers of its dialog and forced layers, which stand above it. Once per run, before
/// the first screen fires a trigger point.
void registerGuideLayers();
