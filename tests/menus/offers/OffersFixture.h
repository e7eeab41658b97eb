#pragma once

#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "engine/core/Scene.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"

#include "tests/support/HostedGameTest.h"

#include <map>
#include <vector>

/// A launched edition with its tables, the fail hints' configuration and a player who owns the skills a test names.
class OffersFixture : public HostedGameTest {
protected:
    static FailHintUnlockSkillManager* hints() { return FailHintUnlockSkillManager::getInstance(); }

    void launch(int edition) {
        launchEdition(edition);
        loadConfigFiles();
        hints()->initFailHintUnlockSkillCfg();
    }

    /// Every skill at level 0 but those given.
    static void setSkills(const std::map<int, int>& levels) {
        for (int skill = 1; skill <= kSkillCount; ++skill)
            heldSkillLevel(skill) = toHeld(levels.count(skill) ? levels.at(skill) : 0);
    }
    static int skillLevel(int skill) { return toReal(data()->getSkillLevel(skill)); }

    /// The running scene's children of that type.
    template <class T>
    static std::vector<T*> onScene() {
        std::vector<T*> found;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        }
        return found;
    }

    /// A tap at the centre of a node as the player sees it.
    static void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
};
