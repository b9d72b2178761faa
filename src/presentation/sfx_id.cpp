/*
 * Translates sound and music ids to names and back through one table per enumeration, searched
 * from the front by two templates that the four public overloads share.
 */
#include "presentation/sfx_id.h"

#include <array>
#include <utility>

namespace spindle {
namespace {

constexpr std::array<std::pair<SFXId, const char*>, 7> kSounds{
    {{SFXId::None, "None"},
     {SFXId::Button, "Button"},
     {SFXId::Win, "Win"},
     {SFXId::Failed, "Failed"},
     {SFXId::Unlocked, "Unlocked"},
     {SFXId::CarveDull, "CarveDull"},
     {SFXId::CarveBright, "CarveBright"}}};
constexpr std::array<std::pair<BGMId, const char*>, 1> kMusic{{{BGMId::BGM, "BGM"}}};

template <class Id, size_t N>
std::string Name(const std::array<std::pair<Id, const char*>, N>& names, Id id) {
  for (const auto& [value, name] : names)
    if (value == id) return name;
  // An id without an entry, say 9, comes out as "9", which Parse does not read back.
  return std::to_string(static_cast<int32_t>(id));
}

template <class Id, size_t N>
bool Parse(const std::array<std::pair<Id, const char*>, N>& names, const std::string& text,
           Id& id) {
  // The match is exact and case-sensitive; on a miss `id` keeps the value it had.
  for (const auto& [value, name] : names)
    if (text == name) {
      id = value;
      return true;
    }
  return false;
}

}  // namespace

std::string ToString(SFXId id) {
  return Name(kSounds, id);
}
std::string ToString(BGMId id) {
  return Name(kMusic, id);
}
bool FromString(const std::string& name, SFXId& id) {
  return Parse(kSounds, name, id);
}
bool FromString(const std::string& name, BGMId& id) {
  return Parse(kMusic, name, id);
}

}  // namespace spindle
