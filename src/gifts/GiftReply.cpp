// Reads the gift reply line by line: status, then per gift a category, an item, reason lines and "---".
#include "gifts/GiftReply.h"

#include <charconv>
#include <climits>
#include <optional>

#include <fmt/format.h>

namespace Quellwind {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Lines end at LF, CR or CR LF; a final line ending does not start an empty line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest(text) {}

  std::optional<std::string_view> Next() {
    if (rest.empty()) return std::nullopt;
    ++number;
    std::size_t end = rest.find_first_of("\r\n");
    std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
      rest.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
  }
  int Number() const { return number; }

 private:
  std::string_view rest;
  int number = 0;
};

// A decimal 32-bit integer with an optional sign and white space around it.
std::optional<int> ParseInt(std::string_view line) {
  std::string_view s = Trim(line);
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '+' || negative)) s.remove_prefix(1);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  long long magnitude = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  long long value = negative ? -magnitude : magnitude;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

bool StatusCarriesList(std::string_view line) {
  std::string_view status = Trim(line);
  if (status.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((status[i] | 0x20) != "done"[i]) return false;
  return true;
}

GiftReply Malformed(std::string error) {
  GiftReply reply;
  reply.kind = GiftReply::Kind::Malformed;
  reply.error = std::move(error);
  return reply;
}

// Reads `line` as the `what` number of gift `gift` into `out`; on failure, says why.
std::optional<std::string> ReadNumber(std::optional<std::string_view> line, const LineReader& reader,
                                      std::string_view what, std::size_t gift, int& out) {
  if (!line) return fmt::format("gift reply ends before the {} line of gift {}", what, gift);
  std::optional<int> value = ParseInt(*line);
  if (!value)
    return fmt::format("gift reply line {}: {} \"{}\" is not a 32-bit integer", reader.Number(), what,
                       line->substr(0, 40));
  out = *value;
  return std::nullopt;
}

}  // namespace

GiftReply ParseGiftReply(std::string_view body) {
  if (body.size() > GiftReply::maxBytes)
    return Malformed(fmt::format("gift reply of {} bytes is larger than {}", body.size(), GiftReply::maxBytes));
  // Text decoding drops a leading byte-order mark, which some editors write into the server's files.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  LineReader reader(body);
  std::optional<std::string_view> status = reader.Next();
  if (!status) return Malformed("gift reply is empty");
  GiftReply reply;
  if (!StatusCarriesList(*status)) return reply;
  reply.kind = GiftReply::Kind::List;

  for (std::size_t slot = 0;; ++slot) {
    std::optional<std::string_view> line = reader.Next();
    if (!line) break;
    GiftStruct gift;
    if (auto error = ReadNumber(line, reader, "category", slot + 1, gift.CategoryID)) return Malformed(*error);
    if (auto error = ReadNumber(reader.Next(), reader, "item", slot + 1, gift.ItemID)) return Malformed(*error);
    for (line = reader.Next(); line && !line->starts_with("---"); line = reader.Next()) {
      if (!gift.Reason.empty()) gift.Reason += '\n';
      gift.Reason += *line;
    }
    if (!line) return Malformed(fmt::format("gift reply ends inside gift {}, before its \"---\" line", slot + 1));
    // A gift past the tenth slot ends the reading; it and the rest are dropped.
    if (slot >= reply.gifts.size()) break;
    gift.isFull = true;
    reply.gifts[slot] = std::move(gift);
  }
  return reply;
}

}  // namespace Quellwind
