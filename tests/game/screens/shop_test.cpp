// The shop of the game screen: buying units for coins (prices 4 + 128 n), the rewarded-ad forms
// of the buy buttons, what a full board does, and coins earned in battle. Clicks go through the
// real UI (`click NAME`).
#include <algorithm>
#include <functional>
#include <string_view>

#include "game/hooks/game_hooks.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

// Drives the two buy buttons of the game screen and checks what a purchase leaves behind in the
// store, the board cells, the labels, the sounds and the button forms. The fixture replaces two
// hooks of the loaded scene, so interface sounds land in `sounds` and ad requests are counted in
// `reward_ads`. Because the hooks belong to the scene, `listen` has to run after a load that a
// test wants to observe. Most tests load a board with chosen coins and prices, buy, and then
// compare the whole result.
class Shop : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    listen();
  }
  // Records the interface sounds and the rewarded-ad requests of the scene now loaded (again
  // after a scene load, which makes new hooks).
  void listen() {
    GameHooks* hooks = find_object_of_type<GameHooks>(true);
    ASSERT_TRUE(hooks);
    hooks->sound.interface = [this](std::string_view name) { sounds.emplace_back(name); };
    hooks->ads.show_reward_ad = [this] { ++reward_ads; };
  }
  // The order matters: the load makes new hooks, `listen` attaches to those, and clearing last
  // leaves only sounds made after this call. `reward_ads` is not reset here.
  void reopen_with(const std::map<std::string, int>& keys) {
    open_with(keys);
    listen();
    sounds.clear();
  }
  // Buy-button forms as shown now: "coin" or "ads" for monster, then warrior.
  std::pair<std::string, std::string> forms() {
    // Exactly one of the two objects must be visible. Any other mix gives "both or none", which
    // matches no expected pair, so a wrong switch fails the comparison.
    auto form = [&](const char* coin, const char* ads) {
      bool c = shown(coin), a = shown(ads);
      return c && !a ? "coin" : a && !c ? "ads" : "both or none";
    };
    return {form("btn_monster_", "btn_monster_ads"), form("btn_warrior_", "btn_warrior_ads")};
  }

  std::vector<std::string> sounds;
  int reward_ads = 0;
};

TEST_F(Shop, FirstStartOffersBothUnitsForAnAd) {
  EXPECT_EQ(forms(), (std::pair<std::string, std::string>{"ads", "ads"}));
  // `run` returns a value when the command fails, so a hidden coin button must refuse the click.
  EXPECT_TRUE(run("click btn_monster_").has_value()) << "the coin form is hidden";
  run_ok("click btn_monster_ads");
  run_ok("click btn_warrior_ads");
  EXPECT_EQ(reward_ads, 2);
  // Bought units fill the lowest free cells. The board starts with a monster in cell 2 and a
  // warrior in cell 12, so the new monster goes to 0 and the new warrior to 1.
  EXPECT_EQ(cells(), board_of({{0, {1, 0}}, {1, {0, 1}}, {2, {1, 0}}, {12, {0, 1}}}));
  EXPECT_EQ(saved_cells(), cells());
  EXPECT_EQ(store().get_int("coin"), 0);
  // A unit bought with an ad costs no coins and does not raise the price of its kind.
  EXPECT_EQ(store().get_int("coin_monster"), 4);
  EXPECT_EQ(store().get_int("coin_warrior"), 4);
  EXPECT_EQ(army("monsters"), (std::vector<std::pair<int, int>>{{1, 2}, {1, 0}}));
  EXPECT_EQ(board().list_cadres[0]->effect_one->play_count(), 1);
}

TEST_F(Shop, EachCoinPurchaseRaisesThatKindsPriceBy128) {
  reopen_with({{"coin", 100000}});
  ASSERT_EQ(forms(), (std::pair<std::string, std::string>{"coin", "coin"}));
  int balance = 100000;
  for (int n = 0; n < 4; ++n) {
    // The four prices are 4, 132, 260 and 388, 784 in all, so the balance ends at 99216 and the
    // label then shows 516.
    int price = 4 + 128 * n;
    EXPECT_EQ(store().get_int("coin_monster"), price);
    run_ok("click btn_monster_");
    balance -= price;
    EXPECT_EQ(store().get_int("coin"), balance);
    EXPECT_EQ(dump()["txt_mmoney"], std::to_string(balance));
    EXPECT_EQ(dump()["txt_coin_monster"], std::to_string(price + 128));
  }
  EXPECT_EQ(store().get_int("coin_warrior"), 4) << "each kind has its own price";
  run_ok("click btn_warrior_");
  EXPECT_EQ(store().get_int("coin_warrior"), 132);
  EXPECT_EQ(dump()["txt_coin_warrior"], "132");
  // Cell 2 was taken from the start, so the four monsters went to 0, 1, 3 and 4 and the warrior to
  // 5.
  EXPECT_EQ(cells(), board_of({{0, {1, 0}}, {1, {1, 0}}, {2, {1, 0}}, {3, {1, 0}}, {4, {1, 0}}, {5, {0, 1}},
                               {12, {0, 1}}}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "deploy"), 5);

  restart();
  EXPECT_EQ(dump()["txt_coin_monster"], "516");
  // The loop's balance does not include the warrior, hence the 4 taken off: 99216 - 4 = 99212.
  EXPECT_EQ(dump()["txt_mmoney"], std::to_string(balance - 4));
}

// One purchase: the stored coins and prices before it, then the expected result. `price_after` is
// the price of the kind that was bought, and `name` becomes the suffix of the test's name.
struct Purchase {
  const char* name;
  bool monster;
  int coin, monster_price, warrior_price;
  bool bought;
  int coin_after, price_after;
  std::pair<std::string, std::string> forms_after;  // monster, warrior
};

class ShopPurchase : public Shop, public testing::WithParamInterface<Purchase> {};

TEST_P(ShopPurchase, NeedsTheWholePriceAndSwitchesShortFormsToAds) {
  const Purchase& c = GetParam();
  reopen_with({{"coin", c.coin}, {"coin_monster", c.monster_price}, {"coin_warrior", c.warrior_price}});
  // The handlers are called directly because the coin form is hidden when the coins are short, and
  // a click on it would fail before reaching the purchase.
  if (c.monster) ui().btn_add_monster();
  else ui().btn_add_warrior();
  EXPECT_EQ(store().get_int("coin"), c.coin_after);
  EXPECT_EQ(store().get_int(c.monster ? "coin_monster" : "coin_warrior"), c.price_after);
  EXPECT_EQ(cells()[0], c.bought ? (c.monster ? CellUnits{1, 0} : CellUnits{0, 1}) : CellUnits{});
  EXPECT_EQ(forms(), c.forms_after);
  EXPECT_EQ(sounds, std::vector<std::string>{"deploy"}) << "tick and sound even when too poor";
}

// Forms are judged on the coins left and the raised price. With 10 coins a warrior for 4 leaves 6,
// less than the monster's 8 and the warrior's new 132, so both turn to ads. With 140 coins 136
// remain, enough for 132.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPurchase,
    testing::Values(Purchase{"LastCoinsGoBothFormsSwitch", true, 4, 4, 4, true, 0, 132, {"ads", "ads"}},
                    Purchase{"ExactPrice", true, 132, 132, 4, true, 0, 260, {"ads", "ads"}},
                    Purchase{"OneShort", true, 131, 132, 4, false, 131, 132, {"ads", "coin"}},
                    Purchase{"RichEnoughForMore", true, 1000, 4, 4, true, 996, 132, {"coin", "coin"}},
                    Purchase{"WarriorLeavesMonsterAffordable", false, 140, 4, 4, true, 136, 132, {"coin", "coin"}},
                    Purchase{"WarriorThenMonsterShort", false, 10, 8, 4, true, 6, 132, {"ads", "ads"}}),
    [](const testing::TestParamInfo<Purchase>& info) { return std::string(info.param.name); });

TEST_F(Shop, AFullBoardBuysNothingAndOnlyTheMonsterButtonSounds) {
  std::map<int, CellUnits> full;
  // Fills all 15 cells, even ones with monsters and odd ones with warriors, at mixed levels: cell
  // 9 gets warrior 1, cell 14 monster 5.
  for (int n = 0; n < 15; ++n) full[n] = n % 2 ? CellUnits{0, 1 + n % 9} : CellUnits{1 + n % 10, 0};
  open_with_board(full, {{"coin", 1000}, {"coin_monster", 4}, {"coin_warrior", 4}});
  listen();
  sounds.clear();
  int ticks = ui().vibrate_requests;
  for (const char* button : {"btn_monster_", "btn_warrior_"}) run_ok(std::string("click ") + button);
  EXPECT_EQ(sounds, std::vector<std::string>{"deploy"});
  // With 1000 coins the ad forms are hidden, so their handlers are called directly.
  ui().btn_add_monster_ads();
  ui().btn_add_warrior_ads();
  EXPECT_EQ(sounds, std::vector<std::string>{"deploy"});
  EXPECT_EQ(reward_ads, 0);
  // Each of the four presses ticks, even though none of them buys a unit or asks for an ad.
  EXPECT_EQ(ui().vibrate_requests, ticks + 4);
  EXPECT_EQ(store().get_int("coin"), 1000);
  EXPECT_EQ(store().get_int("coin_monster"), 4);
  EXPECT_EQ(cells(), board_of(full));
  EXPECT_FALSE(log().contains("list is empty")) << "the shop tests the queue before placing";
}

TEST_F(Shop, CoinsEarnedInBattleReachBalanceAndLevelTotal) {
  reopen_with({{"coin", 10}});
  ui().progress->match().earn(5);
  ui().progress->match().earn(8);
  EXPECT_EQ(store().get_int("coin"), 23);
  EXPECT_EQ(dump()["txt_mmoney"], "23");
  EXPECT_EQ(dump()["total_coin_in_level"], 13);
  EXPECT_EQ(forms(), (std::pair<std::string, std::string>{"coin", "coin"})) << "earning never touches the forms";
  restart();
  EXPECT_EQ(dump()["total_coin_in_level"], 0);
}

TEST_F(Shop, TheScreenStartsWithThePreFightControlsAndNoPanel) {
  reopen_with({{"coin", 100}});
  for (const char* field : {"ingame", "game_control", "btn_monster_", "btn_warrior_",
                            "level_nbr_txt", "txt_mmoney", "txt_coin_monster", "txt_coin_warrior"})
    EXPECT_TRUE(shown(field)) << field;
  for (const char* field : {"winpanel", "lose_panel", "card_panel", "setting_panel", "new_character_monster_panel",
                            "new_character_warrior_panel", "btn_retr", "btn_monster_ads", "btn_warrior_ads",
                            "txt_earning_win", "txt_earning_lose", "line_monster", "scroll_monster"})
    EXPECT_FALSE(shown(field)) << field;
  EXPECT_EQ(dump()["txt_coin_monster"], "4");
}

}  // namespace
}  // namespace mf::test
