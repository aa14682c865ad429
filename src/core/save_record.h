#pragma once

#include <string>

#include "core/record.h"
#include "platform/services.h"
#include "platform/store.h"

namespace sortie {

constexpr char save_store_name[] = "vntr_sp_save";
constexpr int save_data_ver = 20170905;

// What a new player starts with.
Progress fresh_progress();

// The progress as it is stored. Whatever it finds there, it never destroys a file that it did not
// understand and never hands the game a value that the game could not have written. Trouble is
// reported to the log and the game plays on.
class SaveRecord {
 public:
  SaveRecord(Storage& storage, Log& log) : store_(storage, save_store_name), log_(log) {}

  // Writes a fresh record unless there is one of this version or an older one.
  void save_initialize();
  void save_read(Progress& progress);
  // Does nothing until the progress has been read, since it would store the start values.
  void save_write(const Progress& progress);
  // Goes out with the next flush.
  void note_credits(int get_cp) { store_.set("get_cp", static_cast<double>(get_cp)); }
  void clear();

 private:
  enum class Version { current, older, unknown };

  std::string trouble_with_version() const;
  Version stored_version() const;
  void put(Progress progress);
  void keep_aside(const std::string& trouble);
  void flush();
  void stop_saving(const StorageUnavailable& error);

  Store store_;
  Log& log_;
  bool loaded_ = false;
  // The file could not be kept aside, so it must stay as it is; or the storage can't be written.
  bool hands_off_ = false;
};

}  // namespace sortie
