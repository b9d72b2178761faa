/*
 * Looks up user interface builders by engine address in one process-wide map, without locking.
 */
#include "platform/render/ui_source.h"

#include <unordered_map>

namespace platform {
namespace {
std::unordered_map<const Engine*, UiDrawListBuilder>& Builders() {
  static std::unordered_map<const Engine*, UiDrawListBuilder> builders;
  return builders;
}
}  // namespace

void SetUiDrawListBuilder(const Engine& engine, UiDrawListBuilder builder) {
  if (builder)
    Builders()[&engine] = std::move(builder);
  else
    Builders().erase(&engine);
}

// The pointer leads into the map and stays valid until this engine's entry is erased; setting
// another builder changes what it points at.
const UiDrawListBuilder* UiDrawListBuilderFor(const Engine& engine) {
  auto it = Builders().find(&engine);
  return it == Builders().end() ? nullptr : &it->second;
}

}  // namespace platform
