// What a frame costs. There are 33 ms to a frame; a tick should take 1/300 of that, the draw list
// 1/100, and drawing with a software renderer half.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>

#include "battle/hud/ui_main.h"
#include "host/gl/offscreen.h"
#include "platform/draw_list.h"
#include "support/autopilot.h"

namespace sortie {
namespace {

constexpr int enemies_before_last_wave = 4;

// Mission 10's last wave with two gatlings firing. Nobody dies and no magazine runs out, so every
// frame is as busy as the game gets.
class Melee {
 public:
  // Plays the battle forward to its last wave, then runs frames through tick(), so that what is
  // timed later starts from a fight in full swing and not from an empty field.
  Melee() {
    game.enter_battle(mission_count, [](Progress& progress) {
      progress.armor_id = amr_04;
      progress.wep1_id = progress.wep2_id = pwep_gg01;
    });
    // The earlier enemies have to be destroyed first. Each one on the field is booked damage equal
    // to its whole remaining life, which its next update takes off.
    while (game.global.enemy_destroy_num < enemies_before_last_wave) {
      game.global.p_life = game.global.p_life_max;
      for (Enemy* enemy : battle().lists().enemy) enemy->dmg += enemy->life;
      game.tick();
    }
    // At 33 ms to a frame, this is about five seconds of fighting before anything is timed.
    for (int frame = 0; frame < 150; ++frame) tick();
  }

  // The count is a total: enemies that are already there are included, and a field that holds
  // enough of them is left as it is.
  void fill_up_to(size_t enemies) {
    for (size_t i = battle().lists().enemy.size(); i < enemies; ++i) {
      constexpr const char* kinds[] = {"en01_gunner00", "en04_tank01", "en05_fly01"};
      // The index spreads them over x from -1000 to 1899 and rotates the kinds. Number 11 gets
      // 3113 % 2900 = 213, so it is born at x = -787 as kind 2, the flyer.
      battle().born_enemy(-1000 + static_cast<double>(i * 283 % 2900), -300, kinds[i % 3], 21, 1);
    }
  }

  // The values are set again before each frame, since one tick may use some of them up. Setting
  // them once would let damage and spent ammunition add up over a long run.
  void tick() {
    CTRL_PR& global = game.global;
    global.p_life = global.p_life_max = 1e6;
    global.mission_time_now = 3000;
    global.wep1.ammo_wep = global.wep2.ammo_wep = 100;
    for (Enemy* enemy : battle().lists().enemy) enemy->life = enemy->life_max = 1e6;
    game.tick();
  }

  // The reference is to the one member list, so the next call rewrites what an earlier caller
  // still holds.
  const DrawList& picture() {
    list_.start(2);
    list_.add(game.stage.root());
    return list_;
  }

  root_main1& battle() const { return game.sequence().root_main->as<root_main1>(); }

  TestGame game;
  Atlas atlas{IRON_SORTIE_ASSETS, game_library()};

 private:
  // Must stay declared after `atlas`, which its initializer uses.
  DrawList list_{game_library(), atlas};
};

// Times `work` alone, on one frame after another.
template <class Work>
void time_each_frame(benchmark::State& state, Melee& melee, Work work) {
  // The tick gives `work` a new frame but stays outside the measured span. The library goes by the
  // reported time only if the benchmark is registered with UseManualTime().
  while (state.KeepRunning()) {
    melee.tick();
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void tick_last_wave(benchmark::State& state) {
  Melee melee;
  while (state.KeepRunning()) melee.tick();
}

void tick_with_enemies(benchmark::State& state) {
  Melee melee;
  melee.fill_up_to(state.range());
  while (state.KeepRunning()) melee.tick();
}

// What the HUD asks in every frame to let the fighters show through its panels.
void find_fighters_beneath_panels(benchmark::State& state) {
  Melee melee;
  melee.fill_up_to(state.range());
  // Looked up once, outside the timed work. The boxes of its panels are asked for inside it, so
  // their cost counts.
  auto& hud = melee.battle().child<ui_main>("ui_main");
  std::vector<bool> beneath;
  time_each_frame(state, melee,
                  [&] { beneath = melee.battle().fighters_beneath(hud.panel_boxes()); });
  // From the last frame alone, as each frame overwrites `beneath`.
  state.counters["panels_found"] =
      static_cast<double>(std::count(beneath.begin(), beneath.end(), true));
}

void build_draw_list(benchmark::State& state) {
  Melee melee;
  size_t most_calls = 0;
  size_t most_quads = 0;
  time_each_frame(state, melee, [&] {
    const DrawList& list = melee.picture();
    // The peaks are kept, not the averages. A quad has four vertices, so 4000 vertices count as
    // 1000 quads.
    most_calls = std::max(most_calls, list.batches().size());
    most_quads = std::max(most_quads, list.vertices().size() / 4);
  });
  state.counters["most_draw_calls"] = static_cast<double>(most_calls);
  state.counters["most_quads"] = static_cast<double>(most_quads);
}

void draw_at_1200x600(benchmark::State& state) {
  Melee melee;
  Offscreen surface(melee.atlas, 1200, 600);
  // The draw list is built within the timed work, so this figure includes the cost that
  // build_draw_list measures by itself.
  time_each_frame(state, melee, [&] { surface.draw(melee.picture(), melee.game.stage.quality); });
}

void load_clips(benchmark::State& state) {
  // Each round both loads and destroys a library. Handing its size to DoNotOptimize keeps the
  // result in use.
  while (state.KeepRunning())
    benchmark::DoNotOptimize(ClipLibrary(IRON_SORTIE_ASSETS).pictures().size());
}

// The heap in use between battles, after the tenth and after the last.
void a_hundred_battles(benchmark::State& state) {
  TestGame game;
  game.enter_battle(1);
  for (int battle = 1; state.KeepRunning(); ++battle) {
    Autopilot(game).fight();
    game.tick();
    game.global.retry_flg = true;
    // The mission moves on after each battle and wraps round: with ten missions, battle 9 leads to
    // mission 10 and battle 10 back to mission 1.
    game.global.mission_id_now = 1 + battle % mission_count;
    game.sequence().advance_sequence();
    game.tick();
    // Each key is overwritten until its last battle, so the early figure stays at what battle 10
    // left. A late figure well above it means that battles leave memory behind.
    state.counters[battle <= 10 ? "heap_kb_early" : "heap_kb_late"] =
        static_cast<double>(mallinfo2().uordblks) / 1024;
  }
}

BENCHMARK(tick_last_wave)->Unit(benchmark::kMicrosecond);
BENCHMARK(tick_with_enemies)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_fighters_beneath_panels)
    ->Arg(0)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(build_draw_list)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(draw_at_1200x600)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(load_clips)->Unit(benchmark::kMillisecond);
// The count is fixed because the late figure exists only from the eleventh battle on.
BENCHMARK(a_hundred_battles)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sortie

BENCHMARK_MAIN();
