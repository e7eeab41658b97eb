// How things are paid for. An offer starts a purchase (`SDKBuy`); the host only ever reports one that is over.
// Only such a report counts as a recharge.

#include "services/purchases/Purchases.h"

#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Boxed.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/core/NotificationCenter.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"
#include "services/analytics/AnalyseManager.h"
#include "services/host/AdmobHelper.h"
#include "services/host/MyGoogleIAB.h"
#include "services/purchases/PurchaseItems.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr const char* kPaid = "0";
constexpr int kPackCount = static_cast<int>(priceKeyItem.size());
/// Hosts also name pack n by the code 20 + n.
constexpr int kPackCodeBase = 20;
constexpr int kEditionWithoutShop = 2;
constexpr void (*kStorePurchases[kPackCount])() = {MyGoogleIAB::buyDiamond6, MyGoogleIAB::buyDiamond12,
                                                   MyGoogleIAB::buyDiamond30, MyGoogleIAB::buyDiamond68,
                                                   MyGoogleIAB::buyDiamond128};

GlobalData& data() {
    return *GlobalData::getInstance();
}

constexpr bool isPack(int pack) {
    return pack >= 1 && pack <= kPackCount;
}

std::string productOfPack(int pack) {
    return data().getLocalString(priceKeyItem.at(pack - 1), 0);
}

/// 0 for none.
template <class Predicate>
int findPack(Predicate matches) {
    for (int pack = 1; pack <= kPackCount; ++pack) {
        if (matches(pack))
            return pack;
    }
    return 0;
}

/// Without "LocalPackConfig" all ids are empty and would match each other.
bool checkProductId(const std::string& productId) {
    if (productId.empty())
        log("purchase refused: no product id");
    return !productId.empty();
}

/// The skill the item would raise, 0 when it raises none. None, logged, when that skill cannot be raised.
std::optional<int> targetSkill(const PurchaseItem& item, std::optional<int> named = std::nullopt) {
    if (!item.chosenSkill)
        return 0;
    const int skill = named.value_or(item.chosenSkill());
    if (isSkillId(skill) && toReal(data().getSkillLevel(skill)) < kMaxSkillLevel)
        return skill;
    log("purchase refused: %s cannot raise skill %d", item.key, skill);
    return std::nullopt;
}

std::optional<int> offeredSkill(const PurchaseItem& item, int arg) {
    return item.key == std::string_view("SDK_ID_UNLOCK_HERO") ? targetSkill(item, arg) : targetSkill(item);
}

void markOfferBought() {
    AnalyseManager::getInstance()->m_buyState = 1;
}

/// The purchase of that item is over and nothing was granted.
void refuse(const std::string& itemKey) {
    data().purchases.m_refusedItem = itemKey;
}

void grant(const PurchaseItem& item, std::optional<int> skill) {
    if (!skill) {
        refuse(item.key);
        return;
    }
    markOfferBought();
    item.grant(data(), *skill);
}

void bookRecharge(const std::string& productId) {
    data().SDKSTATICS("STATICS_PAY_SUCCESSD", std::to_string(toReal(GRD_MAXLEVEL_ID)));
    markOfferBought();
    LevelAndRechargeOpenManager::getInstance()->onRechargeSuccess(productId);
}

void endAds() {
    if (!AdmobHelper::areAdsOn())
        return;
    AdmobHelper::turnAdsOff();
    engine::NotificationCenter::getInstance()->postNotification(kAdsRemovedMsg);
}

void creditPack(int pack) {
    data().SDKSTATICS("STATICS_DIAMOND", "2");
    data().addDiamond(diamondItem.at(pack - 1));
}

void openDiamondsPage() {
    engine::NotificationCenter::getInstance()->postNotification(kOpenDiamondsPageMsg);
}

std::string textOf(Ref* object) {
    const auto* text = dynamic_cast<BoxedString*>(object);
    return text ? text->getValue() : std::string();
}

} // namespace

void GlobalData::SDKBuy(const std::string& itemKey, int arg) {
    const std::string productId = getLocalString(itemKey, 0);
    log("buyId = %s", productId.c_str());
    if (!checkProductId(productId)) {
        refuse(itemKey);
        return;
    }
    if (isSpecialBuy(itemKey, arg))
        return;
    if (const PurchaseItem* item = PurchaseItem::withKey(itemKey))
        grant(*item, offeredSkill(*item, arg));
    else if (const int pack = findPack([&](int number) { return itemKey == priceKeyItem[number - 1]; }))
        kStorePurchases[pack - 1]();
    else
        refuse(itemKey);
}

bool isSpecialBuy(const std::string& itemKey, int arg) {
    const PurchaseItem* item = PurchaseItem::withKey(itemKey);
    if (game_version == 0 || !item || !item->diamondPrice)
        return false;
    const std::optional<int> skill = offeredSkill(*item, arg);
    if (skill && data().addDiamond(-item->diamondPrice(*skill))) {
        grant(*item, skill);
        return true;
    }
    refuse(item->key);
    if (skill && game_version != kEditionWithoutShop)
        openDiamondsPage();
    return true;
}

void GlobalData::SDKBuyCallBack(const std::string& productId, const std::string& result) {
    if (result != kPaid) {
        if (const PurchaseItem* item = productId.empty() ? nullptr : PurchaseItem::withProductId(productId))
            refuse(item->key);
        return;
    }
    if (!checkProductId(productId))
        return;
    const int pack = findPack([&](int number) {
        return productId == std::to_string(kPackCodeBase + number) || productId == productOfPack(number);
    });
    if (pack) {
        isBuySuccessCallback(pack);
        return;
    }
    bookRecharge(productId);
    if (const PurchaseItem* item = PurchaseItem::withProductId(productId))
        grant(*item, targetSkill(*item));
}

void GlobalData::isBuySuccessCallback(int pack) {
    endAds();
    if (!isPack(pack) || !checkProductId(productOfPack(pack)))
        return;
    creditPack(pack);
    bookRecharge(productOfPack(pack));
}

void observeStoreNotifications() {
    GlobalData* data = GlobalData::getInstance();
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->addObserver(data, &GlobalData::iosPaySuccessed, kBuySuccessMsg);
    notifications->addObserver(data, &GlobalData::iosExchangeSuccessed, kExchangeSuccessMsg);
}

void GlobalData::iosPaySuccessed(Ref* productId) {
    SDKBuyCallBack(textOf(productId), kPaid);
}

void GlobalData::iosExchangeSuccessed(Ref* packNumber) {
    const int number = parseNumber<int>(textOf(packNumber)).value_or(0);
    const int pack = number > kPackCodeBase ? number - kPackCodeBase : number;
    if (!isPack(pack)) {
        log("purchase refused: no diamond pack %d", number);
        return;
    }
    if (!checkProductId(productOfPack(pack)))
        return;
    // Redeemed, not paid for: no recharge.
    const int heldBefore = getDiamond();
    endAds();
    creditPack(pack);
    ShowGetDiamond(heldBefore);
}

void ShowGetDiamond(int heldBefore) {
    if (data().getDiamond() <= heldBefore)
        return;
    // A hot update can replace this text, so it never reaches printf.
    std::string text = data().getLocalString("REDEEMCODE_TIPS", 0);
    if (const size_t place = text.find("%d"); place != text.npos)
        text.replace(place, 2, std::to_string(data().getDiamond() - heldBefore));
    data().addFloatLabel(text);
}

void GlobalData::isRewardVideoCallback() {
    Random::getInstance()->seedRand48FromClock();
    const int diamonds = 50 + static_cast<int>(lrand48() % 51);
    addFloatLabel(format("You get %d diamonds!!", diamonds));
    addDiamond(diamonds);
}
