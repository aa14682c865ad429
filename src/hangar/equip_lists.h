// The two lists from which the owned armors and weapons are equipped. Both lie on the hub, so the
// armor list serves the equip screen and the custom screen alike.
#pragma once

#include "hangar/list_window.h"

namespace sortie {

namespace list_frame {
constexpr int opening = 4;
constexpr int build = 6;
constexpr int open = 7;
constexpr int closing = 9;
constexpr int faded = 10;
constexpr int closed = 11;
constexpr int rest = 15;
}  // namespace list_frame

// Opens when its request is raised, closes at a pick or at `btn_back`, and then drops the request.
class EquipList : public ListWindow {
 public:
  explicit EquipList(const ClipInit& init);

 protected:
  void update();

 private:
  virtual ListRequest request() const = 0;
  virtual void set_request(ListRequest request) = 0;
  virtual void build() = 0;
  virtual void main_script() { update(); }
  virtual void pick(int id) = 0;

  void on_frame(int frame) final;
};

class ui_equip_armorselect : public EquipList {
 public:
  using EquipList::EquipList;

 private:
  ListRequest request() const override { return global.set_armor_flg; }
  void set_request(ListRequest request) override { global.set_armor_flg = request; }
  void build() override;
  void pick(int id) override;
};

class ui_equip_wepselect_a : public EquipList {
 public:
  using EquipList::EquipList;

 private:
  ListRequest request() const override;
  void set_request(ListRequest request) override;
  void build() override;
  void main_script() override;
  void pick(int id) override;

  int arm() const { return global.set_wep_flg == WeaponListRequest::arm2 ? 2 : 1; }
  void show_usable_cost();
};

}  // namespace sortie
