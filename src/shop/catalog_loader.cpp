/*
 * Turns the content file and its images into a Catalog, or into one error line. A Reader carries
 * the first fault through the whole load, so most reads can follow one another without a test
 * after each, and LoadCatalog decides the outcome at the end. The decals section has to be read
 * before the decal packs, which look their decals up by name. Tables are filled and starter
 * content is checked only once the sections have been read without a fault.
 */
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
  // Keeps the first message and drops later ones, which are often mere consequences of it. The
  // message always contains at least the separator, so a recorded fault makes ok() false for good.
  void Fail(const std::string& what) {
    if (ok()) error_ = file_ + ": " + what;
  }

  // A value that is not text and an empty text fail alike. The returned string means nothing after
  // a fault, so callers go by ok().
  std::string Text(const JsonValue& v, const char* key, const std::string& where) {
    if (!v[key].isString() || v[key].AsString().empty())
      Fail(where + " needs a text \"" + key + "\"");
    return v[key].AsString();
  }

  std::shared_ptr<platform::Texture2D> Image(const JsonValue& v, const char* key,
                                             const std::string& where) {
    const std::string relative = Text(v, key, where);
    // Also stops when an earlier read has failed, so no further images are loaded for a catalog
    // that will be rejected. Without it, an empty name would make the path below the assets
    // directory itself.
    if (!ok()) return nullptr;
    const std::filesystem::path path = dir_ / relative;
    auto texture = platform::Texture2D::LoadPng(path.string());
    if (!texture) Fail(where + ": image " + path.string() + " cannot be read");
    return texture;
  }

  std::optional<platform::Color> ParseColor(const std::string& hex) {
    // The length is tested first, so the '#' and the six digits are known to exist before they are
    // looked at. Short forms and forms with an alpha pair are refused.
    if (hex.size() != 7 || hex[0] != '#' ||
        !std::all_of(hex.begin() + 1, hex.end(), [](char c) { return std::isxdigit(c); }))
      return std::nullopt;
    // Reads two hex digits as 0 to 255 and scales them to 0 to 1: "#a0522d" gives 160, 82 and 45,
    // or about 0.63, 0.32 and 0.18.
    auto channel = [&](size_t at) {
      return static_cast<float>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return platform::Color{channel(1), channel(3), channel(5), 1};
  }

  platform::Color Colour(const JsonValue& v, const std::string& where) {
    auto color = ParseColor(v.AsString());
    if (!color) Fail(where + ": \"" + v.AsString() + "\" is not a colour like \"#a0522d\"");
    // White only lets the caller carry on; the recorded fault already rules the catalog out.
    return color.value_or(platform::Color::White());
  }

  // Reads each item of the non-empty list `owner[key]` with `read(item, index)`, stopping at
  // the first fault; `where` names the owner in messages (empty for the file itself).
  template <class Read>
  void Each(const JsonValue& owner, const char* key, const std::string& where, Read read) {
    const JsonValue list = owner[key];
    if (!list.isArray() || list.size() == 0)
      Fail((where.empty() ? "" : where + " ") + "needs a non-empty list \"" + key + "\"");
    // ok() is tested before every item, so a fault recorded above, inside `read` or in an earlier
    // section ends the loop before another item is read.
    for (size_t i = 0; ok() && i < list.size(); ++i) read(list[i], i);
  }

  // Reads each record of the file's list `key` with `read(record, where)`, `where` naming the
  // record in messages ("skin 2").
  template <class Read>
  void Records(const JsonValue& root, const char* key, const char* kind, Read read) {
    // Positions in messages count from zero: the first skin is "skin 0".
    Each(root, key, "", [&](const JsonValue& record, size_t i) {
      read(record, std::string(kind) + " " + std::to_string(i));
    });
  }

 private:
  std::filesystem::path dir_;
  std::string file_;
  // Empty as long as no fault has been met.
  std::string error_;
};

std::shared_ptr<platform::Material> SkinMaterial(std::shared_ptr<platform::Texture2D> grain) {
  auto material = std::make_shared<platform::Material>("Spindle/Wood");
  // The wrap mode is set on the texture, not on the material, so it holds for everything that
  // shares this grain.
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
  // Without a parsed root there is nothing for the Reader to read, so the parser's own message is
  // returned directly.
  if (!root) {
    error = file.string() + ": " + parseError;
    return std::nullopt;
  }
  // The fault is only recorded here; the section reads below then skip their callbacks and the
  // check at the end returns it.
  if (!root->isObject()) r.Fail("is not a JSON object");

  Catalog catalog;
  // Gathered in plain lists first, because each table is constructed from a complete list.
  std::vector<ChiselInfo> chisels;
  std::vector<ColorInfo> colors;
  std::vector<DecalInfo> decals;

  r.Records(*root, "skins", "skin", [&](const JsonValue& v, const std::string& where) {
    TurningSkin skin;
    skin.id = r.Text(v, "id", where);
    auto grain = r.Image(v, "texture", where);
    auto shavings = r.Image(v, "shavings", where);
    // Either image may be null after a fault, and SkinMaterial dereferences the grain.
    if (!r.ok()) return;
    // The name is optional and falls back to the id, but a name that is present must be a
    // non-empty text.
    skin.name = v.Has("name") ? r.Text(v, "name", where) : skin.id;
    skin.preview = platform::Sprite::Whole(grain);
    skin.targetMaterial = SkinMaterial(grain);
    skin.peelMaterial = ShavingMaterial(shavings);
    catalog.turningSkins.push_back(std::move(skin));
  });

  r.Records(*root, "colors", "colour", [&](const JsonValue& v, const std::string& where) {
    colors.push_back({r.Text(v, "name", where), r.Colour(v["color"], where)});
  });

  r.Records(*root, "decals", "decal", [&](const JsonValue& v, const std::string& where) {
    std::string name = r.Text(v, "name", where);
    decals.push_back({std::move(name), r.Image(v, "texture", where)});
  });
  // A lookup for the packs below; the catalog gets its own table once everything has been read.
  const DecalTable decalTable(decals);

  r.Records(*root, "palettes", "palette", [&](const JsonValue& v, const std::string& where) {
    ColorPalette palette;
    palette.id = r.Text(v, "id", where);
    palette.name = r.Text(v, "name", where);
    r.Each(v, "colors", where, [&](const JsonValue& swatch, size_t) {
      palette.colors.push_back(r.Colour(swatch, where));
    });
    // A palette cut short by a faulty colour is still added, which does no harm because the whole
    // catalog is then discarded.
    catalog.colorPalettes.push_back(std::move(palette));
  });

  r.Records(*root, "decalPacks", "decal pack", [&](const JsonValue& v, const std::string& where) {
    DecalPack pack;
    pack.id = r.Text(v, "id", where);
    pack.name = r.Text(v, "name", where);
    r.Each(v, "decals", where, [&](const JsonValue& name, size_t) {
      // Packs refer to decals by name, and each mention gets its own sprite over the decal's
      // texture. One unknown name fails the load.
      if (const DecalInfo* decal = decalTable.FindDecalWithName(name.AsString()))
        pack.sprites.push_back(platform::Sprite::Whole(decal->texture));
      else
        r.Fail(where + ": no decal named \"" + name.AsString() + "\"");
    });
    catalog.decalPacks.push_back(std::move(pack));
  });

  r.Records(*root, "chisels", "chisel", [&](const JsonValue& v, const std::string& where) {
    ChiselInfo info;
    info.name = r.Text(v, "name", where);
    // Image returns null only with a fault recorded, so a chisel added without an icon belongs to
    // a catalog that is discarded.
    if (auto icon = r.Image(v, "icon", where)) info.sprite = platform::Sprite::Whole(icon);
    chisels.push_back(std::move(info));
  });

  // A clean read means that every section was a non-empty list, which is what makes the front()
  // calls below valid.
  if (r.ok()) {
    catalog.chisels = ChiselTable(chisels);
    catalog.colors = ColorTable(colors);
    catalog.decals = DecalTable(decals);
    // The starter skin and chisels may stand anywhere in their lists, whereas the starter palette
    // and decal pack must come first because they are known by position 0.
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
  // Catches faults from the sections and from the starter checks alike; `error` is left untouched
  // on success.
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return catalog;
}

}  // namespace spindle
