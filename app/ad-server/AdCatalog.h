// The ad server's catalogue: which apps may ask for which placements, and the creatives it serves, loaded
// from a JSON file beside the creatives' pictures.
#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class AdCatalog {
 public:
  struct Creative {
    std::string id, title, link, picture;  // picture: the PNG's bytes
  };
  struct Answer {
    int status = 200;
    std::string body;
  };

  // Throws std::runtime_error naming the file and the JSON path of the fault.
  explicit AdCatalog(const std::string& path);

  // The offer for a placement of an app: the next creative in turn, or no fill.
  Answer Offer(const std::string& app, const std::string& placement, const std::string& kind);
  // A creative's picture, for a known app.
  Answer Picture(const std::string& app, const std::string& id) const;
  // After this many more fills every placement gets no fill; negative is unlimited.
  void LimitFill(int fills) { fillLeft = fills; }

 private:
  struct App {
    std::set<std::string> interstitial, rewarded;
  };
  std::map<std::string, App> apps;
  std::vector<Creative> creatives;
  double rewardedLength = 15, interstitialClosableAfter = 5;
  std::mutex mutex;  // the turn and the fill left change under it
  size_t turn = 0;
  int fillLeft = -1;
};
