/*
 * Reduces an RGBA image to a palette and one index per pixel. quantize counts each distinct colour
 * among pixels with alpha of 128 or more and keeps the colours exactly when they fit the limit.
 * Otherwise it runs median cut: the bucket with the widest channel range is split at its
 * pixel-weighted median until the limit is reached or no bucket can split, and each bucket becomes
 * its weighted average. Each opaque pixel then takes the nearest palette colour.
 */
#include "palette_quantizer.h"

#include <algorithm>
#include <array>
#include <map>

namespace asset_generator {
namespace {

// One distinct colour and the number of opaque pixels that have it.
struct Weighted {
  std::array<int, 3> channels;
  int count;
};

using Bucket = std::vector<Weighted>;

int channelRange(const Bucket& bucket, int channel) {
  int low = 255;
  int high = 0;
  for (const Weighted& colour : bucket) {
    low = std::min(low, colour.channels[channel]);
    high = std::max(high, colour.channels[channel]);
  }
  return high - low;
}

// On equal ranges the earlier channel wins, so red beats green and green beats blue.
int widestChannel(const Bucket& bucket) {
  int best = 0;
  for (int channel = 1; channel < 3; ++channel) {
    if (channelRange(bucket, channel) > channelRange(bucket, best)) {
      best = channel;
    }
  }
  return best;
}

// Splits the bucket at the pixel-weighted median of its widest channel.
std::pair<Bucket, Bucket> split(Bucket bucket) {
  const int channel = widestChannel(bucket);
  // Stable sorting keeps colours that are equal in this channel in the map's ascending order.
  std::stable_sort(bucket.begin(), bucket.end(), [channel](const Weighted& a, const Weighted& b) {
    return a.channels[channel] < b.channels[channel];
  });
  int total = 0;
  for (const Weighted& colour : bucket) {
    total += colour.count;
  }
  int running = 0;
  // The cut is the first index whose preceding colours hold at least half the pixels. Example:
  // counts 1, 1, 6 (total 8) give running sums of 1 and then 2, and the loop ends at cut 3. The
  // clamp brings it to 2, so each half keeps at least one colour. Callers pass at least two
  // colours, so the range 1 to size-1 is not empty.
  std::size_t cut = 1;
  for (; cut < bucket.size(); ++cut) {
    running += bucket[cut - 1].count;
    if (running * 2 >= total) {
      break;
    }
  }
  cut = std::clamp<std::size_t>(cut, 1, bucket.size() - 1);
  return {Bucket(bucket.begin(), bucket.begin() + static_cast<std::ptrdiff_t>(cut)),
          Bucket(bucket.begin() + static_cast<std::ptrdiff_t>(cut), bucket.end())};
}

Rgba average(const Bucket& bucket) {
  long sums[3] = {0, 0, 0};
  long total = 0;
  for (const Weighted& colour : bucket) {
    for (int c = 0; c < 3; ++c) {
      sums[c] += static_cast<long>(colour.channels[c]) * colour.count;
    }
    total += colour.count;
  }
  // Adding total/2 before dividing rounds to the nearest value. total is above zero because every
  // bucket holds at least one counted colour.
  return {static_cast<std::uint8_t>((sums[0] + total / 2) / total),
          static_cast<std::uint8_t>((sums[1] + total / 2) / total),
          static_cast<std::uint8_t>((sums[2] + total / 2) / total), 255};
}

std::vector<Rgba> medianCut(const Bucket& colours, int limit) {
  std::vector<Bucket> buckets{colours};
  // Buckets of one colour rank -1, so any bucket that can split wins over them. When the winner
  // has fewer than two colours, every bucket is a single colour and the loop stops short of the
  // limit.
  while (static_cast<int>(buckets.size()) < limit) {
    auto widest =
        std::max_element(buckets.begin(), buckets.end(), [](const Bucket& a, const Bucket& b) {
          const int ra = a.size() < 2 ? -1 : channelRange(a, widestChannel(a));
          const int rb = b.size() < 2 ? -1 : channelRange(b, widestChannel(b));
          return ra < rb;
        });
    if (widest->size() < 2) {
      break;
    }
    // The first half replaces the split bucket in place and the second is appended.
    auto [first, second] = split(*widest);
    *widest = std::move(first);
    buckets.push_back(std::move(second));
  }
  std::vector<Rgba> palette;
  for (const Bucket& bucket : buckets) {
    palette.push_back(average(bucket));
  }
  return palette;
}

// Uses squared RGB distance and ignores alpha. Ties keep the lower index.
std::uint8_t nearest(const std::vector<Rgba>& palette, Rgba colour) {
  int best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long dr = palette[i].r - colour.r;
    const long dg = palette[i].g - colour.g;
    const long db = palette[i].b - colour.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

PalettedImage quantize(const RgbaImage& image, int colours) {
  // The map orders colours by red, then green, then blue, so equal images give equal palettes in
  // equal order.
  std::map<std::array<int, 3>, int> counts;
  for (const Rgba& p : image.pixels()) {
    if (p.a >= 128) {
      ++counts[{p.r, p.g, p.b}];
    }
  }
  Bucket bucket;
  for (const auto& [channels, count] : counts) {
    bucket.push_back({channels, count});
  }
  PalettedImage result;
  result.width = image.width();
  result.height = image.height();
  // An image with no opaque pixels still gets a one-colour palette, so index 0 is valid.
  if (bucket.empty()) {
    result.palette = {rgb(0)};
  } else if (static_cast<int>(bucket.size()) <= colours) {
    // Each colour is packed with red in bits 16 to 23, green in bits 8 to 15 and blue in the low
    // byte.
    for (const Weighted& colour : bucket) {
      result.palette.push_back(rgb(static_cast<std::uint32_t>(
          (colour.channels[0] << 16) | (colour.channels[1] << 8) | colour.channels[2])));
    }
  } else {
    result.palette = medianCut(bucket, colours);
  }
  // transparent and indices get one entry per pixel, in the image's pixel order.
  for (const Rgba& p : image.pixels()) {
    const bool clear = p.a < 128;
    result.transparent.push_back(clear);
    result.indices.push_back(clear ? 0 : nearest(result.palette, p));
  }
  return result;
}

}  // namespace asset_generator
