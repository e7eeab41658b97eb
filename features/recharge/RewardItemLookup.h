#pragma once

// Until the shared reward tables carry it, the recharge views' own copy of their bounds-checked item look-up, with
// the same names and meaning, so that the two can become one.

#include "data/RecordTypes.h"
#include "data/tables/RewardTables.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

/// The entry of a table at an index that comes from a file or the server (a reward's type, a skill id), which may
/// hold any number: none for an index the table does not have.
template <class T, std::size_t N>
[[nodiscard]] constexpr std::optional<T> tableEntry(const std::array<T, N>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

/// The sprite frame of one reward item: a skill (type 1) by its id in `bySkill`, any other type by the type in
/// `byType`. Null for an index its table lacks and for a table's placeholders (empty, " ", "null"), so that the
/// item's slot stays empty rather than showing a picture that is not there.
template <std::size_t N, std::size_t S = skillPicName.size()>
[[nodiscard]] constexpr const char* rewardItemPicture(const RewardProp& reward,
                                                      const std::array<const char*, N>& byType,
                                                      const std::array<const char*, S>& bySkill = skillPicName) {
    const std::optional<const char*> entry =
        reward.type == 1 ? tableEntry(bySkill, reward.num) : tableEntry(byType, reward.type);
    if (!entry || !*entry)
        return nullptr;
    const std::string_view name = *entry;
    return name.empty() || name == " " || name == "null" ? nullptr : *entry;
}
