// The values of a clip file. They are copied out of the TOML parser's tree so that templates can
// be expanded on them, and each remembers its file and line for the sake of error messages.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_files.h"

namespace sortie {

struct DataValue {
  enum class Kind { number, text, flag, list, table };

  Kind kind = Kind::table;
  double number = 0;  // Also a flag, as 0 or 1.
  std::string text;
  std::vector<DataValue> items;  // Of a list, or the entries of a table.
  std::string key;               // Its name, when it is an entry of a table.
  const std::string* file = nullptr;
  int line = 0;

  bool is(Kind other) const { return kind == other; }

  // Each of these fails when the value is of another kind.
  double as_number() const;
  int as_int() const;
  bool as_flag() const;
  std::string as_text() const;  // A number is written out.
  const std::vector<DataValue>& as_list() const;
  const std::vector<DataValue>& as_table() const;

  // The key as a frame number.
  int frame_key() const;

  const DataValue* find(std::string_view name) const;
  // Takes over every entry of another table, replacing those of the same name.
  void overlay(const DataValue& other);
  // Fails on an entry whose key is not among these.
  void allow_only(std::span<const std::string_view> names) const;

  // A text that is the same for equal values.
  std::string fingerprint() const;

  [[noreturn]] void fail(const std::string& why) const;
};

// The values point at `file.path`, which must outlive them.
DataValue parse_data(const AssetFile& file);

using Parameters = std::map<std::string, DataValue, std::less<>>;

// Replaces "$name" and "${name}" throughout, keys included. A text that is one name alone takes
// that value whole, and one that turns out to be arithmetic ("$w / 2 - 4") becomes a number.
DataValue substituted(const DataValue& value, const Parameters& parameters,
                      const Parameters& constants);

}  // namespace sortie
