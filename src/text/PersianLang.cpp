#include "text/PersianLang.h"

#include <vector>

namespace Toruk {

std::string PersianLang::GetText(const std::string& text) const {
  // Used before the first frame the shaper does not exist yet; an empty text is the safe answer.
  return convertor ? convertor->DisplayPersianText(text) : std::string();
}

std::string PersianLang::GetLines(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dollar; (dollar = text.find('$', start)) != std::string::npos; start = dollar + 1)
    parts.push_back(text.substr(start, dollar - start));
  parts.push_back(text.substr(start));
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += *it + "\n";
  return out;
}

}  // namespace Toruk
