/*
 * Prints log lines to standard error, debug ones only when verbose.
 */
#pragma once

#include <cstdio>

#include "platform/services.h"

namespace sortie {

class StderrLog : public Log {
 public:
  explicit StderrLog(bool verbose) : verbose_(verbose) {}

  void debug(const std::string& line) override {
    // Through warn(), so both kinds carry the same prefix.
    if (verbose_) warn(line);
  }
  void warn(const std::string& line) override {
    std::fprintf(stderr, "iron-sortie: %s\n", line.c_str());
  }

 private:
  bool verbose_;
};

}  // namespace sortie
