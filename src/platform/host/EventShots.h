// When to take the pictures of a run that are tied to its events: "scene_load scene=Home_Yard +1.5" is 1.5 s
// of game time (unscaled) after the first trace event "scene_load" whose "scene" is "Home_Yard". The host
// steps the frames and draws; this only watches the trace and says which pictures are due.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventShots {
 public:
  struct Shot {
    std::string when;  // as written, for messages
    std::string event;
    std::vector<std::pair<std::string, std::string>> fields;
    double delay = 0;
    std::filesystem::path file;
    std::optional<double> due;
    bool taken = false;
  };
  // "<event> [<field>=<value>]… [+<seconds>]"; throws std::invalid_argument naming what is wrong.
  static Shot Parse(const std::string& when, std::filesystem::path file);

  // Watches the trace while it lives.
  explicit EventShots(std::vector<Shot> shots);
  ~EventShots();
  EventShots(const EventShots&) = delete;
  EventShots& operator=(const EventShots&) = delete;

  // The pictures whose time has come by now, each handed out once.
  std::vector<std::filesystem::path> Due();
  bool AllTaken() const;
  // The shots whose event has not happened (or whose time has not come), as written.
  std::vector<std::string> Pending() const;

 private:
  void See(const nlohmann::json& line);
  std::vector<Shot> shots;
};

}  // namespace engine
