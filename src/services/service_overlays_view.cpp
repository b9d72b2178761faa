/*
 * Builds the advert overlay and the toast under one canvas and returns both components with their
 * references filled in. Each component sits on the root of its own layer. The two are hidden
 * differently: the advert by switching off a child of its root, the toast by a transparent group
 * on the root itself.
 */
#include "services/service_overlays_view.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui_kit.h"
#include "services/advert_overlay.h"
#include "services/toast_view.h"

namespace spindle {
namespace {

AdvertOverlay* BuildAdvert(const ui::WidgetKit& kit, platform::Transform& canvas) {
  platform::GameObject* root = kit.Layer(canvas, "AdvertOverlay");
  auto* overlay = root->AddComponent<AdvertOverlay>();
  // The component stays on the root and only this child is switched off, so hiding the advert
  // doesn't deactivate the object that has to show it again.
  platform::GameObject* content = kit.Layer(root->transform(), "Advert");
  overlay->content = content;
  platform::Transform& top = content->transform();
  // At alpha 0.94 the backdrop lets 6 % of the game show through.
  content->AddComponent<platform::Image>()->color = {0.08f, 0.06f, 0.05f, 0.94f};

  platform::Transform& card =
      kit.Panel(top, "Card", {{0.5f, 0.5f}, {0, 40}, {900, 1100}}, ui::kCream)->transform();
  // Centred 80 below the card's top edge and 160 high, so it sits flush with that edge.
  platform::Transform& header =
      kit.Panel(card, "Header", {{0.5f, 1}, {0, -80}, {900, 160}}, ui::kWood)->transform();
  overlay->textTitle = kit.Label(header, "Title", "Advertisement",
                                 {{0.5f, 0.5f}, {0, 0}, {820, 120}}, 72, ui::kCream);
  // The advert itself: a turned spindle drawn in cards.
  const platform::Color woods[] = {{0.78f, 0.55f, 0.33f, 1}, {0.62f, 0.40f, 0.22f, 1}};
  const float widths[] = {120, 220, 160, 300, 180};
  // Centres step down by 90 from 260 to -100. Bars 80 high therefore leave gaps of 10, and the two
  // woods alternate, with the first on bars 0, 2 and 4.
  for (int i = 0; i < 5; ++i)
    kit.Panel(card, "Turned " + std::to_string(i),
              {{0.5f, 0.5f}, {0, 260.0f - 90.0f * static_cast<float>(i)}, {widths[i], 80}},
              woods[i % 2]);
  overlay->textBody = kit.Label(card, "Body", "Fine tools for fine turning",
                                {{0.5f, 0}, {0, 260}, {820, 90}}, 56, ui::kInk);
  platform::Image* track =
      kit.Panel(card, "ProgressTrack", {{0.5f, 0}, {0, 150}, {760, 48}}, {0.84f, 0.76f, 0.64f, 1});
  // The zero size is only a start: the stretch below takes the size from the track.
  platform::Image* fill =
      kit.Panel(track->transform(), "Progress", {{0.5f, 0.5f}, {0, 0}, {0, 0}}, ui::kGreen);
  fill->gameObject().GetComponent<platform::RectTransform>()->StretchToParent(glm::vec2(6.0f));
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillOrigin = platform::Image::FillOrigin::Left;
  fill->raycastTarget = false;
  overlay->imageProgress = fill;
  overlay->textTime =
      kit.Label(card, "Time", "Reward in 5 s", {{0.5f, 0}, {0, 80}, {760, 70}}, 44, ui::kQuiet);

  // A child of the full layer and not of the card, so it keeps to the layer's top right corner.
  overlay->buttonClose =
      kit.Button(top, "Close", "CLOSE", {{1, 1}, {-170, -130}, {260, 110}}, ui::kDark, 48);
  overlay->buttonClose->onClick.AddListener(overlay, &AdvertOverlay::ButtonCloseClicked);
  // Switched off last, once everything under it is built and wired.
  content->SetActive(false);
  return overlay;
}

ToastView* BuildToast(const ui::WidgetKit& kit, platform::Transform& canvas) {
  platform::GameObject* root = kit.Layer(canvas, "Toast");
  auto* view = root->AddComponent<ToastView>();
  auto* group = root->AddComponent<platform::CanvasGroup>();
  // Invisible through alpha alone; the object itself stays active.
  group->alpha = 0;
  group->blocksRaycasts = false;  // a toast never takes a touch
  group->interactable = false;
  view->canvasGroup = group;
  platform::Image* chip = kit.Panel(root->transform(), "Chip", {{0.5f, 0}, {0, 340}, {940, 160}},
                                    {0.15f, 0.1f, 0.07f, 0.9f});
  chip->raycastTarget = false;
  // Room for two lines: a long message (a file's path) wraps rather than shrinks.
  view->textMessage = kit.Label(chip->transform(), "Message", "",
                                {{0.5f, 0.5f}, {0, 0}, {880, 140}}, 44, ui::kCream, false);
  view->textMessage->wrap = true;
  return view;
}

}  // namespace

ServiceOverlays BuildServiceOverlays(const ui::WidgetKit& kit, platform::Transform& canvas) {
  // Braces evaluate left to right, so the advert's layer is always made before the toast's; plain
  // function arguments would not promise that.
  return {BuildAdvert(kit, canvas), BuildToast(kit, canvas)};
}

}  // namespace spindle
