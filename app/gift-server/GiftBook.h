// The gift server's codes and the reply text each one gets, loaded from a JSON file.
#pragma once
#include <map>
#include <string>

class GiftBook {
 public:
  // Throws std::runtime_error naming the file and the JSON path of the fault.
  static GiftBook Load(const std::string& path);

  // The reply body for a dialled code; unknown codes get a status that carries no list.
  std::string Reply(const std::string& code) const;

 private:
  std::map<std::string, std::string> replies;
};
