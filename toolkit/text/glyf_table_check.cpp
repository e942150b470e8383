/*
 * Walks every TrueType glyph through loca and glyf and fails with a format error at the first
 * damage. The GlyfCheck constructor reads and checks all loca offsets up front. checkEveryGlyph
 * then calls cost for each glyph, and cost keeps results in _costs and marks progress in _visits,
 * so a component used by many composites is measured once and a glyph that contains itself is
 * caught. measure takes a glyph's bytes and passes them to simpleGlyph or compositeGlyph.
 * compositeGlyph calls back into cost for each component, adds up vertices and visits, and takes
 * the largest nesting and reach.
 */
#include "toolkit/text/glyf_table_check.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "toolkit/text/outline_limits.h"

namespace toolkit {
namespace {

// Simple glyph flags.
constexpr std::uint8_t kOnCurve = 0x01;
constexpr std::uint8_t kShortX = 0x02;
constexpr std::uint8_t kShortY = 0x04;
constexpr std::uint8_t kRepeat = 0x08;
constexpr std::uint8_t kSameOrPositiveX = 0x10;
constexpr std::uint8_t kSameOrPositiveY = 0x20;
// Component flags.
constexpr std::uint16_t kWordArguments = 0x0001;
constexpr std::uint16_t kArgumentsAreOffsets = 0x0002;
constexpr std::uint16_t kScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kXAndYScale = 0x0040;
constexpr std::uint16_t kTwoByTwo = 0x0080;
// The scaling leaves a component's points off by a rounding at most.
constexpr double kFarthestScaledCoordinate = kFarthestCoordinate - 1;

// What drawing a glyph costs the reader: the points it gathers, the glyphs it visits, how deep
// its components nest, and how far from the origin its points lie.
struct OutlineCost {
  std::uint32_t vertices = 0;
  // Starts at 1, so each glyph counts itself, including the empty and out-of-range glyphs returned
  // as {}.
  std::uint32_t visits = 1;
  int nesting = 0;
  // The largest absolute coordinate among the glyph's points after placement.
  double reach = 0;
};

// A component's placement: x' = m (a x + c y + e), y' = n (b x + d y + f), with m and n the
// lengths of (a, b) and (c, d), as the reader places it.
struct Placement {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // With a = d = 0.5, e = 100, f = 0 and a child reach of 1000: m = n = 0.5, x = 0.5 × (500 + 100)
  // = 300, y = 0.5 × 500 = 250, so the reach is 300.
  double reach(double childReach) const {
    const double m = std::sqrt(a * a + b * b);
    const double n = std::sqrt(c * c + d * d);
    const double x = m * ((std::fabs(a) + std::fabs(c)) * childReach + std::fabs(e));
    const double y = n * ((std::fabs(b) + std::fabs(d)) * childReach + std::fabs(f));
    return std::max(x, y);
  }
};

// A signed 2.14 fixed-point value: 16384 gives 1.0 and -8192 gives -0.5.
double f2Dot14(std::int16_t value) {
  return value / 16384.0;
}

class GlyfCheck {
 public:
  GlyfCheck(const FontFileSpan& glyf, const FontFileSpan& loca, std::uint16_t locaFormat,
            std::uint32_t glyphCount)
      : _glyf(glyf), _offsets(glyphCount + 1), _visits(glyphCount), _costs(glyphCount) {
    loca.require(locaFormat <= 1, "has an index format the reader does not know");
    const std::uint64_t entrySize = locaFormat == 0 ? 2 : 4;
    loca.require(loca.holds(0, entrySize * (glyphCount + 1)), "has fewer offsets than glyphs");
    for (std::uint32_t i = 0; i <= glyphCount; ++i) {
      // Format 0 stores half the byte offset in 16 bits, so a stored 50 means byte 100.
      _offsets[i] = locaFormat == 0 ? std::uint32_t{loca.u16(2 * i)} * 2 : loca.u32(4 * i);
      // Offsets that never go back keep the length subtraction in measure from wrapping. Equal
      // neighbours mean an empty glyph.
      loca.require(i == 0 || _offsets[i] >= _offsets[i - 1], "has offsets that go back");
      loca.require(_offsets[i] <= glyf.size(), "has an offset past the end of glyf");
    }
  }

  void checkEveryGlyph() {
    // Every glyph is costed from depth 0. A glyph already reached as a component returns its
    // stored cost.
    for (std::uint32_t glyph = 0; glyph < _costs.size(); ++glyph) {
      (void)cost(glyph, 0);
    }
  }

 private:
  enum class Visit : std::uint8_t { notYet, underWay, done };

  // The cost of `glyph` when it is reached `depth` components down.
  OutlineCost cost(std::uint32_t glyph, int depth) {
    // This test comes before the range test, so a component that does not exist still counts
    // toward the depth limit.
    _glyf.require(depth <= kDeepestComponentNesting, "has components nested too deep");
    if (glyph >= _costs.size()) {
      return {};  // the reader draws nothing for a glyph it does not have
    }
    if (_visits[glyph] == Visit::done) {
      // A stored glyph's own nesting is added to the depth it is reached at now, since it may
      // first have been measured from a shallower depth.
      _glyf.require(depth + _costs[glyph].nesting <= kDeepestComponentNesting,
                    "has components nested too deep");
      return _costs[glyph];
    }
    // Reaching a glyph that is still underWay means it is one of its own components.
    _glyf.require(_visits[glyph] == Visit::notYet, "has a glyph that contains itself");
    _visits[glyph] = Visit::underWay;
    _costs[glyph] = measure(glyph, depth);
    _visits[glyph] = Visit::done;
    return _costs[glyph];
  }

  OutlineCost measure(std::uint32_t glyph, int depth) {
    const std::uint32_t length = _offsets[glyph + 1] - _offsets[glyph];
    if (length == 0) {
      return {};
    }
    const FontFileSpan bytes = _glyf.part(_offsets[glyph], length);
    // Ten bytes hold the contour count and the bounding box. A positive count means a simple
    // glyph, a negative count a composite one, and zero draws nothing.
    bytes.require(bytes.size() >= 10, "has a cut-off glyph header");
    const std::int16_t contours = bytes.i16(0);
    if (contours > 0) {
      return simpleGlyph(bytes, contours);
    }
    if (contours < 0) {
      return compositeGlyph(bytes, depth);
    }
    return {};
  }

  // Walks the glyph's flags and coordinates byte by byte as the reader does.
  static OutlineCost simpleGlyph(const FontFileSpan& bytes, std::uint32_t contours) {
    std::uint32_t previousEnd = 0;
    for (std::uint32_t i = 0; i < contours; ++i) {
      const std::uint32_t end = bytes.u16(10 + 2 * i);
      // Contour ends must rise strictly, so the last end gives the point count: ends 3 and 7 mean
      // 8 points.
      bytes.require(i == 0 || end > previousEnd, "has contour ends that go back");
      previousEnd = end;
    }
    const std::uint32_t points = previousEnd + 1;
    const std::uint64_t instructions = bytes.u16(10 + 2 * contours);
    // The flags follow the contour ends, the instruction length and the instructions, which are
    // skipped without being read.
    std::size_t at = 12 + 2 * contours + instructions;
    std::vector<std::uint8_t> flags(points);
    for (std::uint32_t i = 0; i < points;) {
      const std::uint8_t flag = bytes.u8(at++);
      // A repeat flag is followed by a count byte. The inner loop stops at `points` even when the
      // count runs over.
      std::uint32_t repeats = (flag & kRepeat) ? bytes.u8(at++) : 0;
      for (flags[i++] = flag; repeats > 0 && i < points; --repeats) {
        flags[i++] = flag;
      }
    }
    double reach = 0;
    // All x coordinates come before any y coordinate. Each axis sums its deltas starting from 0.
    for (const auto& [shortFlag, sameFlag] :
         {std::pair{kShortX, kSameOrPositiveX}, std::pair{kShortY, kSameOrPositiveY}}) {
      std::int32_t value = 0;
      for (const std::uint8_t flag : flags) {
        // A short delta is one unsigned byte that takes its sign from the same-or-positive flag. A
        // long delta is a signed 16-bit word. The same flag without the short flag adds nothing.
        if (flag & shortFlag) {
          const std::int32_t delta = bytes.u8(at++);
          value += (flag & sameFlag) ? delta : -delta;
        } else if (!(flag & sameFlag)) {
          value += static_cast<std::int16_t>(bytes.u16(at));
          at += 2;
        }
        // The reach uses the running sum cut to 16 bits, so it matches a coordinate stored as
        // int16.
        reach = std::max(reach, std::fabs(static_cast<double>(static_cast<std::int16_t>(value))));
      }
    }
    // The reader looks one point past a contour that starts off the curve; for a last contour
    // of a single point that is past the outline.
    const bool lastIsLonePoint =
        contours == 1 ? points == 1
                      : std::uint32_t{bytes.u16(10 + 2 * (contours - 2))} + 2 == points;
    bytes.require(!lastIsLonePoint || (flags.back() & kOnCurve),
                  "has a last contour of a single off-curve point");
    // Each contour adds two to the point count before the sum is held to kMostOutlineVertices.
    const std::uint32_t vertices = points + 2 * contours;
    bytes.require(vertices <= kMostOutlineVertices, "has a glyph with too many outline points");
    return {vertices, 1, 0, reach};
  }

  OutlineCost compositeGlyph(const FontFileSpan& bytes, int depth) {
    // The default visits of 1 counts the composite itself. Each child's visits are added on top.
    OutlineCost total;
    std::size_t at = 10;
    for (bool more = true; more;) {
      const std::uint16_t flags = bytes.u16(at);
      const std::uint16_t component = bytes.u16(at + 2);
      at += 4;
      // Only components placed by x and y offsets pass. Placement by point numbers is refused.
      bytes.require(flags & kArgumentsAreOffsets, "places a component by its points");
      Placement placement;
      if (flags & kWordArguments) {
        placement.e = bytes.i16(at);
        placement.f = bytes.i16(at + 2);
        at += 4;
      } else {
        // Byte arguments are signed, so 0xFF gives an offset of -1.
        placement.e = static_cast<std::int8_t>(bytes.u8(at));
        placement.f = static_cast<std::int8_t>(bytes.u8(at + 1));
        at += 2;
      }
      at += readScale(bytes, at, flags, placement);
      // The component is costed only after its whole record is read, so `at` already points at the
      // next record.
      const OutlineCost child = cost(component, depth + 1);
      total.vertices += child.vertices;
      total.visits += child.visits;
      // The composite nests one level deeper than its deepest component.
      total.nesting = std::max(total.nesting, child.nesting + 1);
      total.reach = std::max(total.reach, placement.reach(child.reach));
      bytes.require(total.vertices <= kMostOutlineVertices,
                    "has a glyph with too many outline points");
      bytes.require(total.visits <= kMostComponentVisits, "has a glyph with too many components");
      // The limit leaves one unit of room for the rounding that scaling can add.
      bytes.require(total.reach <= kFarthestScaledCoordinate,
                    "places a component outside 16-bit coordinates");
      // Components are read while this flag is set. Every u16 read is checked, so a list that runs
      // past the glyph's bytes fails.
      more = flags & kMoreComponents;
    }
    return total;
  }

  // Reads the component's scale into `placement`; gives the bytes it took.
  static std::size_t readScale(const FontFileSpan& bytes, std::size_t at, std::uint16_t flags,
                               Placement& placement) {
    // Only the first of these flags that is set gets read, in this order, and its size moves `at`
    // forward.
    if (flags & kScale) {
      placement.a = placement.d = f2Dot14(bytes.i16(at));
      return 2;
    }
    if (flags & kXAndYScale) {
      placement.a = f2Dot14(bytes.i16(at));
      placement.d = f2Dot14(bytes.i16(at + 2));
      return 4;
    }
    if (flags & kTwoByTwo) {
      placement.a = f2Dot14(bytes.i16(at));
      placement.b = f2Dot14(bytes.i16(at + 2));
      placement.c = f2Dot14(bytes.i16(at + 4));
      placement.d = f2Dot14(bytes.i16(at + 6));
      return 8;
    }
    return 0;
  }

  FontFileSpan _glyf;
  std::vector<std::uint32_t> _offsets;
  std::vector<Visit> _visits;
  std::vector<OutlineCost> _costs;
};

}  // namespace

void checkGlyfTable(const FontFileSpan& glyf, const FontFileSpan& loca, std::uint16_t locaFormat,
                    std::uint32_t glyphCount) {
  // The check builds a temporary GlyfCheck whose memo tables last only for this call.
  GlyfCheck(glyf, loca, locaFormat, glyphCount).checkEveryGlyph();
}

}  // namespace toolkit
