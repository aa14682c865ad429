#pragma once

#include <optional>

#include "core/ad_bridge.h"
#include "core/record.h"
#include "core/save_record.h"
#include "core/sound_control.h"
#include "core/touch_decoder.h"
#include "platform/clip.h"
#include "platform/services.h"

namespace sortie {

class main_sequence1;

// The root of the clip tree. It lives for the whole run, carries the game state record and the
// sound operations, and wires the stage's events to them. Every other clip knows it as `global`.
class CTRL_PR : public Clip, public Record, public SoundControl {
 public:
  CTRL_PR(const ClipInit& init, const Services& services);

  // Every button is this test. The tap point only exists in the frame in which a tap ends.
  bool tapped(const Clip& button) const { return has_tap() && button.hit_test(tap_point()); }

  // Uniform in [0, 1). Draw once to a statement, so that every compiler gives the same order.
  double random() { return services_.random.next(); }
  void trace(const std::string& line) { services_.log.debug(line); }

  void save_read() { save_data.save_read(*this); }
  void save_write() { save_data.save_write(*this); }
  void unlock_mission();
  void init_p_skill();

  SaveRecord save_data;
  main_sequence1* main_sequence = nullptr;  // From frame 2 on.

 private:
  void on_frame(int frame) override;
  void drop_mission_info();
  void listen();
  void stageMouseClick_ON() { touch_flg = true; }
  void stageMouseClick_OFF() { touch_flg = false; }
  void onDeactivate();
  void onActivate();

  Services services_;
  TouchDecoder touch_decoder_{*this};
  std::optional<AdBridge> ad_bridge_;
};

// A clip of the game, which reaches everything that it shares with others through `global`.
class GameClip : public Clip {
 public:
  explicit GameClip(const ClipInit& init);

 protected:
  CTRL_PR& global;
};

}  // namespace sortie
