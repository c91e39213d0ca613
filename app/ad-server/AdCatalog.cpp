// Loads {"apps": {app: {"interstitial": [ids], "rewarded": [ids]}}, "rewardedLength", "interstitialClosableAfter",
// "creatives": [{"id", "title", "picture", "link"}]} and answers offers and picture fetches.
#include "AdCatalog.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

using nlohmann::json;

namespace {

// Carries the place of a fault in the JSON with its message, as in "/creatives/0/title: expected a
// non-empty text". The constructor of AdCatalog catches it and puts the file's path in front.
struct Fault : std::runtime_error {
  Fault(const json::json_pointer& where, const std::string& what)
      : std::runtime_error(fmt::format("{}: {}", where.empty() ? "/" : where.to_string(), what)) {}
};

// Indexing a const json by a key it lacks is undefined, so the test comes first. The result refers
// into `object`, which must outlive it.
const json& Member(const json& object, const char* key, const json::json_pointer& where) {
  if (!object.is_object() || !object.contains(key)) throw Fault(where, fmt::format("missing \"{}\"", key));
  return object[key];
}

// An optional key may be left out and reads as "", but once present it must hold a non-empty text
// like a required one.
std::string Text(const json& object, const char* key, const json::json_pointer& where, bool required = true) {
  if (!required && !object.contains(key)) return "";
  const json& value = Member(object, key, where);
  if (!value.is_string() || value.get<std::string>().empty()) throw Fault(where / key, "expected a non-empty text");
  return value.get<std::string>();
}

// An app without this kind gets an empty set, so its placements get no fill rather than an error
// at load. Repeated ids collapse into one.
std::set<std::string> Ids(const json& app, const char* kind, const json::json_pointer& where) {
  std::set<std::string> ids;
  if (!app.contains(kind)) return ids;
  if (!app[kind].is_array()) throw Fault(where / kind, "expected a list of placement ids");
  for (size_t i = 0; i < app[kind].size(); ++i) {
    if (!app[kind][i].is_string()) throw Fault(where / kind / i, "expected a placement id");
    ids.insert(app[kind][i].get<std::string>());
  }
  return ids;
}

double Seconds(const json& root, const char* key, double fallback) {
  if (!root.contains(key)) return fallback;
  if (!root[key].is_number() || root[key].get<double>() < 0 || root[key].get<double>() > 60)
    throw Fault(json::json_pointer() / key, "expected seconds from 0 to 60");
  return root[key].get<double>();
}

std::string ReadPicture(const std::filesystem::path& file, const json::json_pointer& where) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Fault(where, fmt::format("cannot open {}: {}", file.string(), std::strerror(errno)));
  std::stringstream bytes;
  bytes << in.rdbuf();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Only the PNG signature is checked; the picture itself is not decoded.
  if (bytes.str().rfind("\x89PNG\r\n\x1a\n", 0) != 0) throw Fault(where, file.string() + " is not a PNG picture");
  return bytes.str();
}

}  // namespace

AdCatalog::AdCatalog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("{}: cannot open: {}", path, std::strerror(errno)));
  try {
    json root = json::parse(in);
    json::json_pointer top;
    const json& appList = Member(root, "apps", top);
    if (!appList.is_object()) throw Fault(top / "apps", "expected an object mapping app ids to placements");
    for (const auto& [id, app] : appList.items()) {
      if (!app.is_object()) throw Fault(top / "apps" / id, "expected an object");
      apps[id] = {Ids(app, "interstitial", top / "apps" / id), Ids(app, "rewarded", top / "apps" / id)};
    }
    // The member's initial value goes in as the fallback, so a file without the key leaves it as
    // it was.
    rewardedLength = Seconds(root, "rewardedLength", rewardedLength);
    interstitialClosableAfter = Seconds(root, "interstitialClosableAfter", interstitialClosableAfter);
    const json& list = Member(root, "creatives", top);
    // Offer takes the turn modulo the number of creatives, so an empty list would make it divide
    // by zero.
    if (!list.is_array() || list.empty()) throw Fault(top / "creatives", "expected a list of creatives");
    auto folder = std::filesystem::path(path).parent_path();
    for (size_t i = 0; i < list.size(); ++i) {
      auto where = top / "creatives" / i;
      Creative c{Text(list[i], "id", where), Text(list[i], "title", where), Text(list[i], "link", where, false), ""};
      // Pictures are read once here and served from memory. A relative name is resolved against
      // the catalogue's folder, not the working directory.
      c.picture = ReadPicture(folder / Text(list[i], "picture", where), where / "picture");
      creatives.push_back(std::move(c));
    }
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // The library starts its text with a bracketed exception name and a space; skipping two
    // characters from the "]" leaves just the description.
    throw std::runtime_error(fmt::format("{}: {}", path, what.substr(what.find(']') + 2)));
  } catch (const Fault& e) {
    throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
  }
}

AdCatalog::Answer AdCatalog::Offer(const std::string& app, const std::string& placement, const std::string& kind) {
  auto found = apps.find(app);
  if (found == apps.end()) return {403, "unknown app\n"};
  if (kind != "interstitial" && kind != "rewarded") return {400, "kind must be interstitial or rewarded\n"};
  const auto& ids = kind == "rewarded" ? found->second.rewarded : found->second.interstitial;
  // Only the turn and the fill count need the lock: the apps and creatives do not change after the
  // constructor.
  std::lock_guard lock(mutex);
  // An unknown placement leaves before the counters move, so it neither uses up a fill nor skips a
  // creative.
  if (!ids.count(placement) || fillLeft == 0) return {200, json{{"fill", false}}.dump()};
  // A limit of 2 goes 2, 1, 0 and then stops filling; a negative count is never touched and so
  // never runs out.
  if (fillLeft > 0) --fillLeft;
  // One turn is shared by all apps and placements. With three creatives the turns 0, 1, 2, 3 pick
  // 0, 1, 2, 0.
  const Creative& c = creatives[turn++ % creatives.size()];
  json ad = {{"id", c.id}, {"title", c.title}};
  if (!c.link.empty()) ad["link"] = c.link;
  if (kind == "rewarded") ad["length"] = rewardedLength;
  else ad["closableAfter"] = interstitialClosableAfter;
  return {200, json{{"fill", true}, {"ad", ad}}.dump()};
}

AdCatalog::Answer AdCatalog::Picture(const std::string& app, const std::string& id) const {
  if (!apps.count(app)) return {403, "unknown app\n"};
  // The first match wins, so of two creatives with the same id only the earlier one's picture can
  // be fetched.
  for (const Creative& c : creatives)
    if (c.id == id) return {200, c.picture};
  return {404, "no such creative\n"};
}
