#pragma once

#include <vector>

#include "hangar/hangar_clip.h"
#include "hangar/upgrade_window.h"

namespace sortie {

// What the names of a setting's controls end in, by Parameter.
constexpr const char* row_suffixes[] = {"bst", "pwr", "sld", "life", "ext", "resld", "rebst"};

// The custom screen, where credits tune the equipped armor within the limits of its level. What
// can't be done is shown dim and is refused in silence.
class ui_mainmenu_custom_main : public ScreenBody {
 public:
  explicit ui_mainmenu_custom_main(const ClipInit& init);

 private:
  // The controls of one setting. The ext setting has no texts.
  struct Row {
    Row(const Clip& owner, Parameter tuned, const std::string& suffix);

    Parameter parameter;
    Clip& btn_up;
    Clip& btn_down;
    Clip& bar;
    Clip& bar_limit;
    Clip* nums_lv;
    Clip* nums_upcost;
    Clip* nums_downcost;
  };

  void set_up() override;
  void main_script() override { armor_custom(); }
  void armor_custom();
  void take_taps();
  void tune();
  void step_level();
  void show();
  void show_row(const Row& row);

  int& level() { return global.armor_lv[global.armor_id]; }

  std::vector<Row> rows_;
  Clip& armor_icons = child("armor_icons");
  Clip& btn_upgrade = child("btn_upgrade");
  ui_armor_upgrade& upgrade_window = child<ui_armor_upgrade>("ui_armor_upgrade");
};

}  // namespace sortie
