#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "folder.h"
#include "generator.h"
#include "rt/console/console.h"
#include "rt/core/error.h"
#include "rt/db/db.h"
#include "rt/expr/install.h"
#include "rt/expr/registry.h"

namespace bench {

inline double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A generated installation of that scale in a fresh folder of the run's own.
inline std::filesystem::path generated(const char* folder, double scale) {
  const std::filesystem::path root = benchDirectory() / folder;
  std::filesystem::remove_all(root);
  std::printf("generating ...\n");
  std::fflush(stdout);
  gendata::generate(root, {scale});
  return root;
}

// Keys typed ahead: a report must not wait for one that is not there.
class TypedAhead : public rt::console::Terminal {
 public:
  bool awaitKey(int) override { throw rt::Error(rt::Error::Kind::Internal, "Tastatur", "keine Taste mehr"); }
  bool idle(int) override { return false; }
};

// Reports run without a clerk: on a console fed with keys typed ahead, deleted
// records hidden, the printer chosen wherever one asks for screen or printer.
class Headless {
 public:
  Headless() : scope_(console_) {
    rt::expr::install();
    rt::db::setDeletedHidden(true);
    console_.setTerminal(&terminal_);
    rt::expr::routines().add("AdMenu", [](std::vector<rt::Value>&) { return rt::Value("2"); });
  }
  rt::console::Console& console() { return console_; }

  // Keys typed ahead as a clerk who reads each screen before typing: seconds
  // apart, so that no Enter goes with an answer given before it.
  void type(std::string_view keys) {
    for (char key : keys) console_.keyboard().push(static_cast<unsigned char>(key), typedAt_ += 2000);
  }

 private:
  rt::console::Console console_;
  rt::console::ConsoleScope scope_;
  TypedAhead terminal_;
  rt::console::Keyboard::Milliseconds typedAt_ = 0;
};

}  // namespace bench
