/*
 * Renders a review image of a character's art. It draws a title, a row of variant samples, and
 * then one row per clip, adding a second row for a "_layer_1" clip that has a "_layer_2" twin.
 * entriesOf flattens a clip's intro, loop and outro spans into cells, and drawRow paints those
 * cells with their frames and captions. drawContactSheet collects every row first, so that it can
 * size the image to the widest row before any drawing starts.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "placement.h"

namespace asset_generator {
namespace {

// The left column holds each row's label, and frame cells start at its right edge.
constexpr int kLabelWidth = 190;
constexpr int kGap = 4;
constexpr int kCaption = 14;
// A cell's pitch is one frame plus a gap, and a row's height is a frame, a caption strip and a gap
// above and below.
constexpr int kCellWidth = kFrameWidth + kGap;
constexpr int kRowHeight = kFrameHeight + kCaption + 2 * kGap;
constexpr Rgba kPaper = rgb(0xfafafc);
constexpr Rgba kText = rgb(0x202030);
constexpr Rgba kTapBox = rgb(0xff8fb0);
// This array is indexed by Entry::segment, so its three colours must stay in the order intro,
// loop, outro.
constexpr Rgba kSegmentColours[] = {rgb(0xd9ecff), rgb(0xe9e9ef), rgb(0xffe5cc)};

// frame and overlay index the frames vector of the default sheet, and an overlay of -1 means no
// second layer.
struct Entry {
  int frame;
  int hold;
  int segment;       // 0 intro, 1 loop, 2 outro
  int overlay = -1;  // a second layer's frame
};

// Visits intro, loop and outro in display order and skips any null span. An overlay frame is
// paired by its position within the same segment of the twin. If the twin's span is shorter, the
// remaining cells keep overlay -1; if it is longer, its extra frames are never shown.
std::vector<Entry> entriesOf(const app::SpriteClip& clip, const app::SpriteClip* overlay) {
  std::vector<Entry> entries;
  const app::FrameSpanRef spans[] = {clip.intro, clip.loop, clip.outro};
  const app::FrameSpanRef overlays[] = {overlay ? overlay->intro : nullptr,
                                        overlay ? overlay->loop : nullptr,
                                        overlay ? overlay->outro : nullptr};
  for (int segment = 0; segment < 3; ++segment) {
    if (!spans[segment]) {
      continue;
    }
    for (std::size_t i = 0; i < spans[segment]->length(); ++i) {
      Entry entry{spans[segment]->frames()[i], spans[segment]->holdAt(i), segment};
      if (overlays[segment] && i < overlays[segment]->length()) {
        entry.overlay = overlays[segment]->frames()[i];
      }
      entries.push_back(entry);
    }
  }
  return entries;
}

// Outlines a box from 15% to 85% of the frame's width and from 30% of its height down to the
// bottom row, using integer division. It draws four one-pixel lines so that the art stays visible
// inside the box.
void drawTapBox(RgbaImage& image, int x, int y) {
  const int left = x + kFrameWidth * 15 / 100;
  const int right = x + kFrameWidth * 85 / 100 - 1;
  const int top = y + kFrameHeight * 30 / 100;
  const int bottom = y + kFrameHeight - 1;
  image.fillRect(left, top, right - left + 1, 1, kTapBox);
  image.fillRect(left, bottom, right - left + 1, 1, kTapBox);
  image.fillRect(left, top, 1, bottom - top + 1, kTapBox);
  image.fillRect(right, top, 1, bottom - top + 1, kTapBox);
}

// Each cell is painted in a fixed order: background, tap box, frame, overlay, caption. Later
// layers cover earlier ones, so the outline sits beneath the art. The background starts half a gap
// left of the frame, so neighbouring cells split the gap between them. An out-of-range index is
// not drawn, but its number still appears in the caption.
void drawRow(RgbaImage& image, const LabelFont& font, const std::string& label,
             const std::vector<Entry>& entries, const std::vector<RgbaImage>& frames, int y) {
  font.draw(image, label, kGap, y + kRowHeight / 2 - 8, 15, kText);
  int x = kLabelWidth;
  for (const Entry& entry : entries) {
    image.fillRect(x - kGap / 2, y, kCellWidth, kRowHeight - kGap, kSegmentColours[entry.segment]);
    drawTapBox(image, x, y + kGap);
    if (entry.frame >= 0 && entry.frame < static_cast<int>(frames.size())) {
      image.draw(frames[entry.frame], x, y + kGap);
    }
    std::string caption = std::to_string(entry.frame);
    if (entry.overlay >= 0 && entry.overlay < static_cast<int>(frames.size())) {
      image.draw(frames[entry.overlay], x, y + kGap);
      caption.append("+").append(std::to_string(entry.overlay));
    }
    caption.append(" x").append(std::to_string(entry.hold));
    font.draw(image, caption, x + 2, y + kGap + kFrameHeight + 1, 12, kText);
    x += kCellWidth;
  }
}

// Only a name that ends exactly in "_layer_1" gets a lookup, and a shorter name is rejected before
// compare can run out of range. The caller treats a null result as having no twin.
const app::SpriteClip* layeredTwin(const app::ClipTable& clips, const std::string& name) {
  const std::string suffix = "_layer_1";
  if (name.size() < suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return nullptr;
  }
  return clips.find(name.substr(0, name.size() - suffix.size()) + "_layer_2");
}

}  // namespace

// The width fits the longest row, counting the variant samples as a row. The height covers the
// header, one row per clip row, the variants row (the +1) and 24 pixels for the legend.
RgbaImage drawContactSheet(const ContactSheetInput& input, const LabelFont& font) {
  struct Row {
    std::string label;
    std::vector<Entry> entries;
  };
  std::vector<Row> rows;
  // Rows follow the ClipTable's iteration order, and a layered row comes right after the row of
  // its first layer.
  for (const auto& [name, clip] : *input.clips) {
    rows.push_back({name, entriesOf(clip, nullptr)});
    if (const app::SpriteClip* twin = layeredTwin(*input.clips, name)) {
      rows.push_back({name + " + layer 2", entriesOf(clip, twin)});
    }
  }
  std::size_t widest = input.variantSamples.size();
  for (const Row& row : rows) {
    widest = std::max(widest, row.entries.size());
  }
  const int header = 28;
  const int width = kLabelWidth + static_cast<int>(widest) * kCellWidth + kGap;
  const int height = header + kRowHeight * (static_cast<int>(rows.size()) + 1) + 24;
  RgbaImage image(width, height, kPaper);
  font.draw(image, input.title, kGap, 4, 20, kText);
  int y = header;
  font.draw(image, "variants", kGap, y + kRowHeight / 2 - 8, 15, kText);
  int x = kLabelWidth;
  // Variant samples get the tap box and a name but no segment background, because they belong to
  // no segment.
  for (const auto& [name, sample] : input.variantSamples) {
    drawTapBox(image, x, y + kGap);
    image.draw(sample, x, y + kGap);
    font.draw(image, name, x, y + kGap + kFrameHeight + 1, 12, kText);
    x += kCellWidth;
  }
  y += kRowHeight;
  for (const Row& row : rows) {
    drawRow(image, font, row.label, row.entries, *input.frames, y);
    y += kRowHeight;
  }
  font.draw(image, "tap box outlined; intro blue, loop grey, outro orange; frame x hold", kGap,
            y + 4, 13, kText);
  return image;
}

}  // namespace asset_generator
