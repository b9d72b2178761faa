#include "shop/catalog_loader.h"

#include <algorithm>
#include <cstdlib>

#include "platform/json/json_document.h"

namespace spindle {
namespace {

using platform::JsonValue;

// Collects the first fault met; later reads after a fault are skipped.
class Reader {
 public:
  Reader(std::filesystem::path dir, std::string file)
      : dir_(std::move(dir)), file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& what) {
    if (ok()) error_ = file_ + ": " + what;
  }

  std::string Text(const JsonValue& v, const char* key, const std::string& where) {
    if (!v[key].isString() || v[key].AsString().empty())
      Fail(where + " needs a text \"" + key + "\"");
    return v[key].AsString();
  }

  std::shared_ptr<platform::Texture2D> Image(const JsonValue& v, const char* key,
                                             const std::string& where) {
    const std::string relative = Text(v, key, where);
    if (!ok()) return nullptr;
    const std::filesystem::path path = dir_ / relative;
    auto texture = platform::Texture2D::LoadPng(path.string());
    if (!texture) Fail(where + ": image " + path.string() + " cannot be read");
    return texture;
  }

  std::optional<platform::Color> ParseColor(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#' ||
        !std::all_of(hex.begin() + 1, hex.end(), [](char c) { return std::isxdigit(c); }))
      return std::nullopt;
    auto channel = [&](size_t at) {
      return static_cast<float>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return platform::Color{channel(1), channel(3), channel(5), 1};
  }

  platform::Color Colour(const JsonValue& v, const std::string& where) {
    auto color = ParseColor(v.AsString());
    if (!color) Fail(where + ": \"" + v.AsString() + "\" is not a colour like \"#a0522d\"");
    return color.value_or(platform::Color::White());
  }

  const JsonValue& List(const JsonValue& root, const char* key) {
    if (!root[key].isArray() || root[key].size() == 0)
      Fail(std::string("needs a non-empty list \"") + key + "\"");
    lists_.push_back(root[key]);
    return lists_.back();
  }

 private:
  std::filesystem::path dir_;
  std::string file_;
  std::string error_;
  std::vector<JsonValue> lists_;
};

std::shared_ptr<platform::Material> SkinMaterial(std::shared_ptr<platform::Texture2D> grain) {
  auto material = std::make_shared<platform::Material>("Spindle/Wood");
  grain->wrap = platform::Texture2D::Wrap::Clamp;
  material->SetMainTexture(std::move(grain));
  return material;
}

std::shared_ptr<platform::Material> ShavingMaterial(std::shared_ptr<platform::Texture2D> image) {
  auto material = std::make_shared<platform::Material>("Spindle/Particle");
  material->SetMainTexture(std::move(image));
  return material;
}

}  // namespace

std::optional<Catalog> LoadCatalog(const std::filesystem::path& assetsDir, std::string& error) {
  const std::filesystem::path file = assetsDir / "catalog.json";
  Reader r(assetsDir, file.string());
  std::string parseError;
  const std::optional<JsonValue> root = JsonValue::ParseFile(file.string(), &parseError);
  if (!root) {
    error = file.string() + ": " + parseError;
    return std::nullopt;
  }
  if (!root->isObject()) r.Fail("is not a JSON object");

  Catalog catalog;
  std::vector<ChiselInfo> chisels;
  std::vector<ColorInfo> colors;
  std::vector<DecalInfo> decals;

  const JsonValue& skins = r.List(*root, "skins");
  for (size_t i = 0; r.ok() && i < skins.size(); ++i) {
    const std::string where = "skin " + std::to_string(i);
    TurningSkin skin;
    skin.id = r.Text(skins[i], "id", where);
    auto grain = r.Image(skins[i], "texture", where);
    auto shavings = r.Image(skins[i], "shavings", where);
    if (!r.ok()) break;
    skin.targetMaterial = SkinMaterial(grain);
    skin.peelMaterial = ShavingMaterial(shavings);
    catalog.turningSkins.push_back(std::move(skin));
  }

  const JsonValue& colorList = r.List(*root, "colors");
  for (size_t i = 0; r.ok() && i < colorList.size(); ++i) {
    const std::string where = "colour " + std::to_string(i);
    colors.push_back({r.Text(colorList[i], "name", where), r.Colour(colorList[i]["color"], where)});
  }

  const JsonValue& decalList = r.List(*root, "decals");
  for (size_t i = 0; r.ok() && i < decalList.size(); ++i) {
    const std::string where = "decal " + std::to_string(i);
    std::string name = r.Text(decalList[i], "name", where);
    decals.push_back({std::move(name), r.Image(decalList[i], "texture", where)});
  }
  const DecalTable decalTable(decals);

  const JsonValue& palettes = r.List(*root, "palettes");
  for (size_t i = 0; r.ok() && i < palettes.size(); ++i) {
    const std::string where = "palette " + std::to_string(i);
    ColorPalette palette;
    palette.id = r.Text(palettes[i], "id", where);
    palette.name = r.Text(palettes[i], "name", where);
    const JsonValue swatches = palettes[i]["colors"];
    if (swatches.size() == 0) r.Fail(where + " needs a non-empty list \"colors\"");
    for (size_t k = 0; r.ok() && k < swatches.size(); ++k)
      palette.colors.push_back(r.Colour(swatches[k], where));
    catalog.colorPalettes.push_back(std::move(palette));
  }

  const JsonValue& packs = r.List(*root, "decalPacks");
  for (size_t i = 0; r.ok() && i < packs.size(); ++i) {
    const std::string where = "decal pack " + std::to_string(i);
    DecalPack pack;
    pack.id = r.Text(packs[i], "id", where);
    pack.name = r.Text(packs[i], "name", where);
    const JsonValue names = packs[i]["decals"];
    if (names.size() == 0) r.Fail(where + " needs a non-empty list \"decals\"");
    for (size_t k = 0; r.ok() && k < names.size(); ++k) {
      const DecalInfo* decal = decalTable.FindDecalWithName(names[k].AsString());
      if (!decal) {
        r.Fail(where + ": no decal named \"" + names[k].AsString() + "\"");
        break;
      }
      pack.sprites.push_back(platform::Sprite::Whole(decal->texture));
    }
    catalog.decalPacks.push_back(std::move(pack));
  }

  const JsonValue& chiselList = r.List(*root, "chisels");
  for (size_t i = 0; r.ok() && i < chiselList.size(); ++i) {
    const std::string where = "chisel " + std::to_string(i);
    ChiselInfo info;
    info.name = r.Text(chiselList[i], "name", where);
    if (auto icon = r.Image(chiselList[i], "icon", where))
      info.sprite = platform::Sprite::Whole(icon);
    chisels.push_back(std::move(info));
  }

  if (r.ok()) {
    catalog.chisels = ChiselTable(chisels);
    catalog.colors = ColorTable(colors);
    catalog.decals = DecalTable(decals);
    auto hasSkin = [&](const std::string& id) {
      return std::any_of(catalog.turningSkins.begin(), catalog.turningSkins.end(),
                         [&](const TurningSkin& s) { return s.id == id; });
    };
    if (!hasSkin(kStarterSkinId)) r.Fail(std::string("lacks the skin \"") + kStarterSkinId + "\"");
    for (const char* id : kStarterChiselIds)
      if (!catalog.chisels.FindChiselInfoWithName(id))
        r.Fail(std::string("lacks the chisel \"") + id + "\"");
    if (catalog.colorPalettes.front().id != kStarterPaletteId)
      r.Fail(std::string("the first palette must be \"") + kStarterPaletteId + "\"");
    if (catalog.decalPacks.front().id != kStarterDecalPackId)
      r.Fail(std::string("the first decal pack must be \"") + kStarterDecalPackId + "\"");
  }
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return catalog;
}

}  // namespace spindle
