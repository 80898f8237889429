// What every test program does before its first test and after its last, whoever starts it
// and from wherever:
// - it works in its own build folder, so that the frames and files its tests write for looking
//   at land beside its other output and never in the source tree;
// - without XDG_RUNTIME_DIR, it gives the engine's log a private folder of the program's own
//   for the lines tests log before they set a log folder (the log would otherwise make a fresh
//   folder in the shared temporary folder for each program), and removes it at the end; the
//   programs the tests start inherit it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TTestRun : public ::testing::Environment {
 public:
  void SetUp() override {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(program.parent_path(), error);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "tvtest-runtime-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return;
    mRuntime = pattern;
    setenv("XDG_RUNTIME_DIR", mRuntime.c_str(), 1);
  }
  void TearDown() override {
    if (mRuntime.empty()) return;
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(mRuntime, ignored);
  }

 private:
  std::string mRuntime;
};

[[maybe_unused]] ::testing::Environment* const kTestRun =
    ::testing::AddGlobalTestEnvironment(new TTestRun);

}  // namespace
