#include "scenes/replay/timelapse.h"

#include <algorithm>

#include "platform/render/gif_writer.h"
#include "platform/render/texture2d.h"

namespace spindle {
namespace {

// The part of the screen a timelapse shows: below the top bar, down past the wood on the
// lathe (fractions of the height, from the top).
constexpr float kTop = 0.1f, kBottom = 0.56f;

// `screen`'s band scaled to `width` pixels across, each pixel the mean of those it covers.
std::shared_ptr<platform::Texture2D> Shrink(const platform::Texture2D& screen, int width) {
  const int sw = screen.width();
  const int top = static_cast<int>(kTop * static_cast<float>(screen.height()));
  const int rows = static_cast<int>((kBottom - kTop) * static_cast<float>(screen.height()));
  const int height = std::max(1, rows * width / std::max(sw, 1));
  auto out = std::make_shared<platform::Texture2D>(width, height);
  const std::vector<uint8_t>& in = screen.rgba();
  std::vector<uint8_t>& px = out->mutableRgba();
  for (int y = 0; y < height; ++y) {
    // Rows from the bottom up in both; y counts down from the band's top.
    const int s0 = top + (height - 1 - y) * rows / height, s1 = std::max(s0 + 1, top + (height - y) * rows / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * sw / width, x1 = std::max(x0 + 1, (x + 1) * sw / width);
      unsigned sum[4] = {0, 0, 0, 0}, count = 0;
      for (int sy = s0; sy < s1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const size_t at =
              (static_cast<size_t>(screen.height() - 1 - sy) * static_cast<size_t>(sw) + sx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += in[at + c];
          ++count;
        }
      const size_t at = (static_cast<size_t>(y) * width + x) * 4;
      for (int c = 0; c < 4; ++c) px[at + c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
  return out;
}

}  // namespace

void Timelapse::Skip() {
  if (countdown_ > 0) --countdown_;
}

void Timelapse::Offer(const platform::Texture2D& screen) {
  if (countdown_ > 0) return Skip();
  kept_.push_back(Shrink(screen, kWidth));
  countdown_ = stride_ - 1;
  // Twice as many as needed: every other one goes, and from now on half as many are kept.
  if (kept_.size() >= 2 * static_cast<size_t>(kFrames)) {
    for (size_t i = 1; 2 * i < kept_.size(); ++i) kept_[i] = kept_[2 * i];
    kept_.resize((kept_.size() + 1) / 2);
    stride_ *= 2;
  }
}

bool Timelapse::Write(const std::filesystem::path& path, std::string& error) const {
  if (kept_.empty()) {
    error = "no frame of the carve to show";
    return false;
  }
  platform::GifWriter gif;
  if (!gif.Open(path, kept_.front()->width(), kept_.front()->height(), error)) return false;
  const size_t count = std::min(kept_.size(), static_cast<size_t>(kFrames));
  for (size_t k = 0; k < count; ++k) {
    const size_t i = count == 1 ? 0 : k * (kept_.size() - 1) / (count - 1);
    // 100 / 15 centiseconds a frame, as 7, 7, 6.
    const int centiseconds = k % 3 == 2 ? 6 : 7;
    if (!gif.Add(*kept_[i], centiseconds, error)) return false;
  }
  return gif.Finish(error);
}

}  // namespace spindle
