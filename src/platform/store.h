#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/services.h"

namespace sortie {

// A key-value store, kept as a TOML text with its keys at the top level. Changes stay in memory
// until a flush. Whatever touches the storage throws StorageError when that fails.
class Store {
 public:
  // A value that is neither a number nor a list, as a damaged file may hold. In a list, what is not
  // a number reads as NaN.
  struct Unusable {
    friend bool operator==(Unusable, Unusable) = default;
  };
  using Value = std::variant<Unusable, double, std::vector<double>>;

  Store(Storage& storage, std::string name);

  // Something is stored under this name, but it could not be read or parsed.
  bool unreadable() const { return unreadable_; }
  // What the storage said when the text could not be read; empty when it could but not be parsed.
  const std::string& why_unreadable() const { return why_unreadable_; }
  // Nothing at all was stored when the store was opened, or it has been cleared since.
  bool absent() const { return absent_; }

  size_t size() const { return data_.size(); }
  const Value* find(const std::string& key) const;
  void set(const std::string& key, Value value) { data_[key] = std::move(value); }

  void flush();
  void forget() { data_.clear(); }  // In memory only.
  void clear();                     // In the storage too.
  std::string keep_aside() { return storage_.keep_aside(name_); }

 private:
  Storage& storage_;
  std::string name_;
  std::map<std::string, Value> data_;
  bool unreadable_ = false;
  std::string why_unreadable_;
  bool absent_ = false;
};

}  // namespace sortie
