// A libFuzzer target: any bytes as the save file, then the hangar and a battle. See scripts/fuzz.
#include <cstdint>
#include <cstdlib>

#include "support/monkey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace sortie;
  constexpr int frames_per_screen = 60;

  TestSetup setup;
  const std::string& text = setup.storage.texts[save_store_name] = {data, data + size};
  for (const bool hangar : {true, false}) {
    TestGame game(setup);
    // A few ways of playing, chosen by the size. Were every size its own, each would count as new
    // ground, and the fuzzer would spend its time on them rather than on what the record holds.
    Monkey monkey(game, size % 8);
    if (hangar) {
      game.global.menu_id = static_cast<MenuId>(menu_id_equip + monkey.below(menu_id_shop));
      game.enter_hangar();
    } else {
      game.enter_battle(1 + monkey.below(mission_count));
    }
    // Whatever the game complained of must still be there, kept aside or untouched.
    const bool preserved =
        game.storage.texts[save_store_name] == text || game.storage.kept == std::vector{text};
    if (!game.log.warnings.empty() && !preserved) std::abort();
    for (int frame = 0; frame < frames_per_screen; ++frame) monkey.play_frame();
  }
  return 0;
}
