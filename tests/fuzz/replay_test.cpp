// Plays the fuzzer's seeds, and each input that it once failed on, through the same target, so that
// a fault that it found stays found. An input that fails again aborts this test, as it would abort
// the fuzzer; the last name written before that is the input's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

TEST(SaveFuzzer, PassesEachSeedAndEachInputThatItFoundOnce) {
  int inputs = 0;
  for (const char* folder : {"seeds", "found"}) {
    const fs::path path = fs::path(IRON_SORTIE_FUZZ_INPUTS) / folder;
    if (!fs::exists(path)) continue;
    for (const auto& file : fs::directory_iterator(path)) {
      std::fprintf(stderr, "%s\n", file.path().c_str());
      std::ifstream stream(file.path(), std::ios::binary);
      const std::string text(std::istreambuf_iterator<char>(stream), {});
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
