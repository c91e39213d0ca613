// An object list that has been built once without a fault, taken apart so later builds replay it: each entry's
// name, id, template and parent, its transform values decoded, and each component's field reads already found,
// with the JSON path of every value ready for a fault. It points into the JSON it was made from.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ClassRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

struct ObjectPlan {
  struct FieldRead {
    ClassRegistry::FieldReader read;
    const Json* value;
    std::string path;
  };
  struct Part {
    const ClassRegistry::Entry* entry;
    std::vector<FieldRead> reads;
  };
  // What an entry sets on its own object, or on one below a template's root (`child`, its path from the root).
  struct Patch {
    std::string child;
    std::optional<Vector3> position, scale;
    std::optional<Quaternion> rotation;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::vector<Part> parts;
  };
  struct Entry {
    std::optional<std::string> name, id;
    const Json* tmpl = nullptr;  // an entry that places a template
    std::string tmplPath;
    const Json* parent = nullptr;
    std::string parentPath;
    std::vector<Patch> patches;  // the entry's own first
  };

  // What each id of the built list names (an explicit id, or an object's name while no other entry has it): the
  // entry's index, -1 for a shared name. It holds while the entries have the names they had when it was made (a
  // template's copy takes its root's name from the template's file).
  struct Ids {
    std::map<std::string, int, std::less<>> index;
    std::vector<std::string> names;
    std::vector<int> parents;  // each entry's parent among the entries, -1 for none
  };

  // The plan of an object list known to build without a fault.
  static ObjectPlan Of(const Json& objects, const std::string& path);

  std::vector<Entry> entries;
  Ids ids;
};

}  // namespace engine
