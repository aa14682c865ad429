/*
 * Carries the progress between the game's fields and a key-value store, and checks each number on
 * its way in. One key list, built by keys_of, serves both reading and writing, so the two can't
 * drift apart. save_initialize comes first, then save_read, and only after that does save_write
 * have any effect. Once hands_off_ is set, nothing more is flushed and the game continues on what
 * it holds in memory.
 */
#include "core/save_record.h"

#include <limits>
#include <span>
#include <vector>

namespace sortie {
namespace {

// Stored records carry these, and nothing changes them.
constexpr std::pair<const char*, double> fixed_keys[] = {
    {"data_ver", save_data_ver}, {"player_exp", 0}, {"player_lv", 1}};

// Both ends are included. As a template, each range becomes a plain function that fits the pointer
// in Key.
template <int least, int most>
bool between(int value) {
  return value >= least && value <= most;
}

// Being a valid id is not enough: amr_02 is missing from armor_sort, so a stored 2 is refused.
bool listed_armor(int id) {
  return std::find(armor_sort.begin(), armor_sort.end(), id) != armor_sort.end();
}

// One key and the field behind it. A field of one number is stored as a number, not as a list.
struct Key {
  const char* name;
  std::span<int> field;
  bool (*allowed)(int);
};

// The spans point into p, so the list is usable only while p lives, and writing through it changes
// p directly.
std::vector<Key> keys_of(Progress& p) {
  const auto one = [](int& field) { return std::span<int>(&field, 1); };
  constexpr auto mark = between<0, 1>;
  constexpr auto look = between<look_unoffered, look_seen>;
  // Settings start at 1 because the armor tables are read at setting - 1; a 0 would index before
  // the first entry.
  constexpr auto setting = between<1, top_setting>;
  constexpr auto weapon = between<0, weapon_count - 1>;
  // Credits and materials are capped on one screen each, and are saved uncapped in between.
  constexpr auto credits = between<0, std::numeric_limits<int>::max()>;
  constexpr auto materials = between<0, 999'999>;
  return {
      {"set_armor", one(p.armor_id), listed_armor},
      {"set_wep1", one(p.wep1_id), weapon},
      {"set_wep2", one(p.wep2_id), weapon},
      {"read_tutorial", p.read_tutorial, mark},
      {"armor_set_bst", p.armor_set_bst, setting},
      {"armor_set_pwr", p.armor_set_pwr, setting},
      {"armor_set_life", p.armor_set_life, setting},
      {"armor_set_sld", p.armor_set_sld, setting},
      {"armor_set_ext", p.armor_set_ext, setting},
      {"armor_set_resld", p.armor_set_resld, setting},
      {"armor_set_rebst", p.armor_set_rebst, setting},
      {"get_armor", p.get_armor, mark},
      {"get_wep_a", p.get_wep_a, mark},
      {"get_wep_b", p.get_wep_b, mark},
      {"look_armor", p.look_armor, look},
      {"look_wep_a", p.look_wep_a, look},
      {"look_wep_b", p.look_wep_b, look},
      {"shop_armor", p.shop_armor, mark},
      {"shop_wep_a", p.shop_wep_a, mark},
      {"shop_wep_b", p.shop_wep_b, mark},
      {"get_cp", one(p.get_cp), credits},
      {"armor_lv", p.armor_lv, between<0, top_armor_level>},
      {"get_matels", p.get_matels, materials},
      {"cleared_mission", p.cleared_mission, mark},
      {"trial_clear_flg", one(p.trial_clear_flg), mark},
  };
}

// Copies the sound values into the field, and tells whether all of them were.
bool take(const Store::Value* stored, const Key& key) {
  // Stays empty when the key is missing or holds the wrong kind of value. The field then keeps
  // what it had and the result is false.
  std::span<const double> numbers;
  if (key.field.size() == 1) {
    if (const auto* number = std::get_if<double>(stored)) numbers = {number, 1};
  } else if (const auto* list = std::get_if<std::vector<double>>(stored)) {
    numbers = *list;
  }
  // A list of the wrong length is still used as far as it goes: with 90 numbers for 100 ids, the
  // first 90 are checked and copied, the last 10 keep their values, and the key is reported.
  bool sound = numbers.size() == key.field.size();
  for (size_t i = 0; i < std::min(numbers.size(), key.field.size()); ++i) {
    const double number = numbers[i];
    // The range is tested before any cast, because converting a double that doesn't fit an int is
    // undefined. NaN fails this test too, and 2.5 fails the comparison with its floor.
    const bool whole =
        std::abs(number) <= std::numeric_limits<int>::max() && number == std::floor(number);
    if (whole && key.allowed(static_cast<int>(number))) {
      key.field[i] = static_cast<int>(number);
    } else {
      sound = false;
    }
  }
  return sound;
}

}  // namespace

Progress fresh_progress() {
  Progress fresh;
  fresh.armor_id = amr_01;
  fresh.wep2_id = pwep_mg01;
  // The weapon equipped just above also has to count as owned; the default armor and the empty
  // weapon slot already do.
  fresh.get_wep_a[pwep_mg01] = 1;
  for (PerId* look : {&fresh.look_armor, &fresh.look_wep_a, &fresh.look_wep_b}) {
    (*look)[0] = (*look)[1] = look_seen;
  }
  fresh.get_cp = 99'999'999;
  fresh.get_matels = all_ids_at(999);
  return fresh;
}

void SaveRecord::save_initialize() {
  const Version version = stored_version();
  if (version == Version::older) {
    log_.warn("The save record is from an older version: progress is not being saved.");
  }
  if (version != Version::unknown) return;
  // The unknown file is put aside before the fresh record is flushed over it. If that fails,
  // hands_off_ is set and the flush below does nothing.
  if (!store_.absent()) keep_aside(trouble_with_version());
  put(fresh_progress());
  flush();
}

void SaveRecord::save_read(Progress& progress) {
  // With an older record, loaded_ stays false, so later saves do nothing and the file stays as it
  // is.
  if (stored_version() != Version::current) return;
  // Fresh values go in first, so that each missing or refused number falls back to what a new
  // player has.
  progress = fresh_progress();
  const std::vector<Key> keys = keys_of(progress);
  std::string bad_keys;
  const auto note_bad = [&](const char* name) {
    bad_keys += (bad_keys.empty() ? "" : ", ") + std::string(name);
  };
  for (const Key& key : keys) {
    if (!take(store_.find(key.name), key)) note_bad(key.name);
  }
  for (const auto& [name, value] : fixed_keys) {
    const auto* stored = std::get_if<double>(store_.find(name));
    if (!stored || *stored != value) note_bad(name);
  }
  // A full record has 25 + 3 = 28 keys, so 29 means a stranger. A stranger that replaces a known
  // key leaves the count at 28, but the missing key has been noted already.
  if (store_.size() > keys.size() + std::size(fixed_keys)) note_bad("unknown keys");
  // Has to happen before save_write below replaces the file with the repaired values.
  if (!bad_keys.empty()) keep_aside("has bad values, which were reset (" + bad_keys + ")");
  loaded_ = true;
  save_write(progress);
}

void SaveRecord::save_write(const Progress& progress) {
  if (!loaded_) return;
  put(progress);
  flush();
}

void SaveRecord::clear() {
  loaded_ = false;
  try {
    // A file that must stay as it is gets dropped from memory only, not deleted.
    hands_off_ ? store_.forget() : store_.clear();
  } catch (const StorageUnavailable& error) {
    stop_saving(error);
  } catch (const StorageError& error) {
    log_.warn(std::string("The save record could not be deleted: ") + error.what());
  }
}

std::string SaveRecord::trouble_with_version() const {
  if (store_.unreadable()) {
    const std::string& why = store_.why_unreadable();
    return "can't be read" + (why.empty() ? "" : " (" + why + ")");
  }
  return store_.size() == 0 ? "is empty" : "is not from a version that this game knows";
}

SaveRecord::Version SaveRecord::stored_version() const {
  const auto* data_ver = std::get_if<double>(store_.find("data_ver"));
  // A missing or non-numeric version counts as unknown, and so does one above save_data_ver; only
  // a lower number is older.
  if (!data_ver || *data_ver > save_data_ver) return Version::unknown;
  return *data_ver < save_data_ver ? Version::older : Version::current;
}

// Taken by value because keys_of needs fields that it may write to, while save_write has only a
// const progress.
void SaveRecord::put(Progress progress) {
  store_.forget();
  for (const auto& [name, value] : fixed_keys) store_.set(name, value);
  for (const auto& [name, field, allowed] : keys_of(progress)) {
    // Mirrors take, which accepts a bare number only for fields of size one.
    if (field.size() == 1) {
      store_.set(name, static_cast<double>(field[0]));
    } else {
      store_.set(name, std::vector<double>(field.begin(), field.end()));
    }
  }
}

void SaveRecord::keep_aside(const std::string& trouble) {
  // Keeping the file aside has failed before or storage is unavailable, so there is no second
  // attempt or warning.
  if (hands_off_) return;
  const std::string lead = "The save record " + trouble + ". ";
  try {
    log_.warn(lead + "It is kept as " + store_.keep_aside() + ".");
  } catch (const StorageUnavailable& error) {
    log_.warn(lead + "It is left alone.");
    stop_saving(error);
  } catch (const StorageError& error) {
    hands_off_ = true;
    log_.warn(lead + "It could not be kept aside (" + error.what() +
              "), so it is left alone and progress is not being saved.");
  }
}

void SaveRecord::flush() {
  if (hands_off_) return;
  try {
    store_.flush();
  } catch (const StorageUnavailable& error) {
    stop_saving(error);
  } catch (const StorageError& error) {
    // hands_off_ is left unset here, so the next save tries again.
    log_.warn(std::string("Progress could not be saved: ") + error.what());
  }
}

// Trying again would only say the same at every screen, so the game plays on in memory.
void SaveRecord::stop_saving(const StorageUnavailable& error) {
  hands_off_ = true;
  log_.warn(std::string("Progress is not being saved: ") + error.what());
}

}  // namespace sortie
