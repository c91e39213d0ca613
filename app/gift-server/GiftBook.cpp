// Loads {"code": [{"category": int, "item": int, "reason": text}, ...] or "status"} and renders replies.
#include "GiftBook.h"

#include <fmt/format.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::json;

namespace {

// Pairs the message with its JSON path, as in "/code/0/item: expected a 32-bit integer"; Load adds
// the file's name.
struct Fault : std::runtime_error {
  Fault(const json::json_pointer& where, const std::string& what)
      : std::runtime_error(fmt::format("{}: {}", where.empty() ? "/" : where.to_string(), what)) {}
};

// Either "\r" or "\n" ends a line, so "\r\n" just gives an extra empty line between. In
// "hi\r\n---" the lines start at 0, 3 and 4, and the last one matches.
bool HasLineStarting(const std::string& text, std::string_view prefix) {
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (std::string_view(text).substr(start, end - start).starts_with(prefix)) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

int ReadInt(const json& gift, const char* key, const json::json_pointer& where) {
  if (!gift.contains(key)) throw Fault(where, fmt::format("missing \"{}\"", key));
  const json& value = gift[key];
  // The library keeps non-negative integers unsigned. 18446744073709551615 read as a long long
  // would come out as -1 and pass the first range test, so unsigned values are compared as such
  // too. A number written as 3.0 is not an integer here.
  if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX ||
      (value.is_number_unsigned() && value.get<unsigned long long>() > INT_MAX))
    throw Fault(where / key, "expected a 32-bit integer");
  return value.get<int>();
}

std::string RenderGift(const json& gift, const json::json_pointer& where) {
  if (!gift.is_object()) throw Fault(where, "expected an object with \"category\", \"item\" and \"reason\"");
  // Refusing other keys makes a misspelt "reason" an error, where it would otherwise be dropped in
  // silence.
  for (const auto& [key, value] : gift.items())
    if (key != "category" && key != "item" && key != "reason") throw Fault(where / key, "unknown field");
  int category = ReadInt(gift, "category", where);
  int item = ReadInt(gift, "item", where);
  std::string reason;
  if (gift.contains("reason")) {
    if (!gift["reason"].is_string()) throw Fault(where / "reason", "expected a text");
    reason = gift["reason"].get<std::string>();
    // The client ends a gift at such a line, so the rest of the reason would be read as gifts.
    if (HasLineStarting(reason, "---")) throw Fault(where / "reason", "a line may not begin with \"---\"");
  }
  // Category 1, item 2 and reason "hi" give "1\n2\nhi\n---\n". A missing or empty reason leaves
  // its line out altogether: "1\n2\n---\n".
  return fmt::format("{}\n{}\n{}---\n", category, item, reason.empty() ? "" : reason + "\n");
}

// A list becomes "done" and then its gifts, so an empty list is just "done\n"; a text becomes the
// whole reply.
std::string RenderReply(const json& entry, const json::json_pointer& where) {
  if (entry.is_string()) {
    std::string status = entry.get<std::string>();
    if (status.find_first_of("\r\n") != std::string::npos) throw Fault(where, "a status must be one line");
    return status + "\n";
  }
  if (!entry.is_array()) throw Fault(where, "expected a list of gifts or a status text");
  std::string reply = "done\n";
  for (std::size_t i = 0; i < entry.size(); ++i) reply += RenderGift(entry[i], where / i);
  return reply;
}

}  // namespace

// Every reply is rendered here, so a fault in any entry fails the load, and Reply is left with a
// plain lookup.
GiftBook GiftBook::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("{}: cannot open: {}", path, std::strerror(errno)));
  GiftBook book;
  try {
    json root = json::parse(in);
    if (!root.is_object()) throw Fault(json::json_pointer(), "expected an object mapping codes to gifts");
    for (const auto& [code, entry] : root.items()) book.replies[code] = RenderReply(entry, json::json_pointer() / code);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    throw std::runtime_error(fmt::format("{}: {}", path, what.substr(what.find(']') + 2)));
  } catch (const Fault& e) {
    throw std::runtime_error(fmt::format("{}: {}", path, e.what()));
  }
  return book;
}

std::string GiftBook::Reply(const std::string& code) const {
  // The code must match exactly, case and spaces included. The map is not changed after loading,
  // so lookups need no lock.
  auto found = replies.find(code);
  return found == replies.end() ? "unknown code\n" : found->second;
}
