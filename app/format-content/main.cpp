// format-content: rewrites every content file the engine and the game know in its canonical form, or with
// --check lists the files that are not in it. Exit 1 on a file that is not canonical or cannot be read.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "GameClasses.h"
#include "platform/content/ContentFormat.h"
#include "platform/content/EngineClasses.h"

namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Rewrites the content files in their canonical form"};
  std::filesystem::path assets = "assets";
  bool check = false;
  app.add_flag("--check", check, "Change nothing; list the files that are not in canonical form");
  app.add_option("assets", assets, "The content folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(app, argc, argv);

  engine::RegisterEngineClasses();
  RegisterGameClasses();
  int status = 0;
  for (const auto& file : engine::ContentFormat::Files(assets)) {
    try {
      std::string canonical = engine::ContentFormat::Format(file, assets);
      if (canonical == Contents(file)) continue;
      status = check ? 1 : status;
      std::cout << (check ? "not in canonical form: " : "formatted: ") << file.string() << "\n";
      if (!check) std::ofstream(file, std::ios::binary) << canonical;
    } catch (const std::exception& e) {
      std::cerr << "format-content: " << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}
