#pragma once

/// Sets the pack contents and the prices of edition `game_version`.
void InitCommonData();
