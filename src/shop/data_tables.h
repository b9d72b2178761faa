#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"

namespace spindle {

// Tables of single items by name: chisels, colours and decals. Content data; the lists are
// filled by the catalog loader and read-only afterwards.
template <class Entry>
class DataTable {
 public:
  explicit DataTable(std::vector<Entry> entries = {}) : entries_(std::move(entries)) {}
  int Count() const { return static_cast<int>(entries_.size()); }

 protected:
  const Entry* FindByName(const std::string& name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  // An index outside 0 … Count − 1 is the caller's error.
  const Entry& At(int index) const {
    assert(index >= 0 && index < Count() && "table index out of range");
    return entries_.at(static_cast<size_t>(index));
  }

 private:
  std::vector<Entry> entries_;
};

struct ChiselInfo {
  std::string name;
  std::shared_ptr<platform::Sprite> sprite;    // the chisel button's icon
  platform::Ref<platform::GameObject> prefab;  // the chisel's template
};

struct ColorInfo {
  std::string name;
  platform::Color color = platform::Color::White();
};

struct DecalInfo {
  std::string name;
  std::shared_ptr<platform::Texture2D> texture;
};

class ChiselTable : public DataTable<ChiselInfo> {
 public:
  using DataTable::DataTable;
  const ChiselInfo* FindChiselInfoWithName(const std::string& name) const {
    return FindByName(name);
  }
  const ChiselInfo& GetChiselInfoAtIndex(int idx) const { return At(idx); }
};

class ColorTable : public DataTable<ColorInfo> {
 public:
  using DataTable::DataTable;
  const ColorInfo* FindColorWithName(const std::string& name) const { return FindByName(name); }
  const ColorInfo& GetColorInfo(int idx) const { return At(idx); }
};

class DecalTable : public DataTable<DecalInfo> {
 public:
  using DataTable::DataTable;
  const DecalInfo* FindDecalWithName(const std::string& name) const { return FindByName(name); }
  const DecalInfo& GetDecalInfo(int idx) const { return At(idx); }
};

}  // namespace spindle
