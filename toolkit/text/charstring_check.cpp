/*
 * Runs each glyph's Type 2 charstring through a model of the font reader's interpreter, and fails
 * at the first thing the interpreter would stop at or that would cost too much. checkCharstrings
 * makes one CharstringRun per glyph, and all of them share one font-wide step counter. A run reads
 * bytes through a Program and pushes numbers onto a float stack 48 deep. It enters subroutines
 * through subroutine(), which applies the bias, and saves the caller on a stack of up to 10
 * Programs so it can resume at return. Outline operators move a pen, and vertex() counts and
 * bounds its every point and control point; a run ends only at endchar.
 */
#include "toolkit/text/charstring_check.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "toolkit/text/outline_limits.h"

namespace toolkit {
namespace {

// The interpreter's own limits.
constexpr int kStackDepth = 48;
// This sizes _callers; a call fails before it would push an eleventh caller.
constexpr int kDeepestSubroutineCall = 10;
// Steps of one glyph's program and of all of them: far above what a text font's glyphs take,
// and low enough that a glyph draws and a font loads in moments.
constexpr std::uint32_t kMostStepsPerGlyph = 1 << 16;
// The font-wide limit is shared by every glyph through the counter that checkCharstrings passes by
// reference; it allows 128 glyphs that each run the full per-glyph limit.
constexpr std::uint64_t kMostStepsPerFont = std::uint64_t{1} << 23;

// A charstring or subroutine being run, and where in it.
struct Program {
  // Each subroutine call gets its own Program, so returning restores the caller's bytes together
  // with its cursor.
  FontFileSpan bytes;
  std::size_t cursor = 0;

  bool atEnd() const { return cursor >= bytes.size(); }
  std::uint8_t next() { return bytes.u8(cursor++); }
  std::uint16_t next16() {
    // The cursor moves first and the read looks back, so next16 and next32 read the bytes just
    // passed over.
    cursor += 2;
    return bytes.u16(cursor - 2);
  }
  std::uint32_t next32() {
    cursor += 4;
    return bytes.u32(cursor - 4);
  }
  // Hint masks are skipped; one that reaches past the end leaves the program without endchar.
  void skip(std::size_t count) {
    bytes.require(bytes.holds(cursor, count), "has a glyph program that ends inside a hint mask");
    cursor += count;
  }
};

// The subroutine `number` of `index` with the bias its count gives.
FontFileSpan subroutine(const FontFileSpan& caller, const CffIndex& index, int number) {
  const std::uint32_t count = index.count();
  // A count of 1240 gives a bias of 1131, so number -1131 selects element 0.
  const int bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
  // The sum is taken in long long, so a large number plus the bias cannot overflow int.
  const long long biased = static_cast<long long>(number) + bias;
  caller.require(biased >= 0 && biased < count,
                 "has a glyph program that calls a missing subroutine");
  const FontFileSpan bytes = index.element(static_cast<std::uint32_t>(biased));
  caller.require(bytes.size() > 0, "has a glyph program that calls an empty subroutine");
  return bytes;
}

// One glyph's run: the interpreter's state, and the pen that its outline operators move.
class CharstringRun {
 public:
  CharstringRun(const CffOutlines& outlines, std::uint32_t glyph, std::uint64_t& fontSteps)
      : _outlines(outlines),
        _glyph(glyph),
        _charstring(outlines.charstrings.element(glyph)),
        _fontSteps(fontSteps),
        _localSubrs(&outlines.localSubrs) {}

  void run() {
    Program program{_charstring};
    for (;;) {
      // The end is checked before each token, so a program or subroutine that runs out without
      // endchar or return fails here.
      require(!program.atEnd(), "has a glyph program that ends without endchar");
      // Each operator and each operand costs one step, whether it comes from the glyph itself or
      // from a subroutine.
      step();
      const std::uint8_t b0 = program.next();
      if (b0 == 0x0E) {  // endchar
        closeShape();
        return;
      }
      if (b0 == 0x0A || b0 == 0x1D) {  // callsubr, callgsubr
        call(b0 == 0x0A, program);
        continue;
      }
      if (b0 == 0x0B) {  // return
        require(_callDepth > 0, "has a glyph program that returns from no subroutine");
        // The stack is not cleared on call or return, because a subroutine and its caller share
        // operands.
        program = _callers[--_callDepth];
        continue;
      }
      // Byte 28 and bytes 32 and above are numbers; the remaining bytes below 32 are operators.
      if (b0 == 255 || b0 == 28 || b0 >= 32) {
        push(b0, program);
        continue;
      }
      operate(b0, program);
      // Every other operator clears the stack, including the stem hints, which count their
      // operands before this line runs.
      _sp = 0;
    }
  }

 private:
  void require(bool condition, const char* problem) const {
    _charstring.require(condition, problem);
  }

  void step() {
    require(++_steps <= kMostStepsPerGlyph, "has a glyph program that runs too long");
    require(++_fontSteps <= kMostStepsPerFont, "has glyph programs that run too long together");
  }

  void need(int operands) const {
    require(_sp >= operands, "has a glyph program that takes more operands than it pushed");
  }

  void call(bool local, Program& program) {
    // The local subroutines are picked on the first local call: for a CID-keyed font, that is the
    // glyph's own font DICT's set.
    if (local && !_localSubrsChosen) {
      if (!_outlines.fontDictOfGlyph.empty()) {
        _localSubrs = &_outlines.fontDictSubrs[_outlines.fontDictOfGlyph[_glyph]];
      }
      _localSubrsChosen = true;
    }
    need(1);
    const int number = static_cast<int>(_stack[--_sp]);
    require(_callDepth < kDeepestSubroutineCall, "has subroutine calls nested too deep");
    _callers[_callDepth++] = program;
    program =
        Program{subroutine(_charstring, local ? *_localSubrs : _outlines.globalSubrs, number)};
  }

  void push(std::uint8_t b0, Program& program) {
    float value = 0;
    if (b0 == 255) {
      // Byte 255 holds a 16.16 fixed-point value, so 0x00018000 gives 1.5.
      value = static_cast<float>(static_cast<std::int32_t>(program.next32())) / 0x10000;
    } else if (b0 == 28) {
      value = static_cast<float>(static_cast<std::int16_t>(program.next16()));
    } else if (b0 <= 246) {
      // One byte holds b0 - 139, so byte 139 gives 0.
      value = static_cast<float>(b0 - 139);
    } else if (b0 <= 250) {
      // Byte 247 followed by 0 gives 108, and byte 250 followed by 255 gives 1131.
      value = static_cast<float>((b0 - 247) * 256 + program.next() + 108);
    } else {
      value = static_cast<float>(-(b0 - 251) * 256 - program.next() - 108);
    }
    require(_sp < kStackDepth, "has a glyph program that overflows the operand stack");
    _stack[_sp++] = value;
  }

  void operate(std::uint8_t op, Program& program) {
    const auto& s = _stack;
    switch (op) {
      case 0x13:  // hintmask
      case 0x14:  // cntrmask
        if (_inHeader) {
          // Operands left on the stack before a mask in the header stand for a vstem, so they
          // count as stems.
          _maskBits += _sp / 2;  // the stems of a vstem the mask stands in for
        }
        _inHeader = false;
        // The mask holds one bit per stem, rounded up to whole bytes: 9 stems take 2 bytes.
        program.skip(static_cast<std::size_t>((_maskBits + 7) / 8));
        return;
      case 0x01:  // hstem
      case 0x03:  // vstem
      case 0x12:  // hstemhm
      case 0x17:  // vstemhm
        // Halving drops an odd operand, so with 5 operands (a width and 2 stems) 2 stems are
        // counted.
        _maskBits += _sp / 2;
        return;
      case 0x15:  // rmoveto
        _inHeader = false;
        need(2);
        // The top operands are used, so an optional width below them is skipped.
        moveTo(s[_sp - 2], s[_sp - 1]);
        return;
      case 0x04:  // vmoveto
        _inHeader = false;
        need(1);
        moveTo(0, s[_sp - 1]);
        return;
      case 0x16:  // hmoveto
        _inHeader = false;
        need(1);
        moveTo(s[_sp - 1], 0);
        return;
      case 0x05:  // rlineto
        need(2);
        for (int i = 0; i + 1 < _sp; i += 2) {
          lineTo(s[i], s[i + 1]);
        }
        return;
      case 0x06:  // hlineto
      case 0x07:  // vlineto
        need(1);
        alternatingLines(op == 0x06);
        return;
      case 0x1E:  // vhcurveto
      case 0x1F:  // hvcurveto
        need(4);
        alternatingCurves(op == 0x1F);
        return;
      case 0x08:  // rrcurveto
        need(6);
        for (int i = 0; i + 5 < _sp; i += 6) {
          curveTo(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
        }
        return;
      case 0x18:  // rcurveline
        curvesThenLine();
        return;
      case 0x19:  // rlinecurve
        linesThenCurve();
        return;
      case 0x1A:  // vvcurveto
      case 0x1B:  // hhcurveto
        need(4);
        straightCurves(op == 0x1B);
        return;
      case 0x0C:
        // Byte 12 escapes: the next byte selects the flex operator.
        flex(program.next());
        return;
      default:
        require(false, "has a glyph program with an operator the reader does not know");
    }
  }

  void alternatingLines(bool horizontal) {
    for (int i = 0; i < _sp; ++i, horizontal = !horizontal) {
      horizontal ? lineTo(_stack[i], 0) : lineTo(0, _stack[i]);
    }
  }

  void alternatingCurves(bool horizontal) {
    const auto& s = _stack;
    for (int i = 0; i + 3 < _sp; i += 4, horizontal = !horizontal) {
      // A fifth operand is used only for the last curve, as its final coordinate: with 9 operands,
      // the curve at i = 4 takes s[8].
      const float last = _sp - i == 5 ? s[i + 4] : 0.0f;
      if (horizontal) {
        curveTo(s[i], 0, s[i + 1], s[i + 2], last, s[i + 3]);
      } else {
        curveTo(0, s[i], s[i + 1], s[i + 2], s[i + 3], last);
      }
    }
  }

  void curvesThenLine() {
    const auto& s = _stack;
    need(8);
    int i = 0;
    // The loop draws curves while 2 operands still remain for the line: with 8 operands, it draws
    // one curve from s[0..5] and then a line from s[6], s[7].
    for (; i + 5 < _sp - 2; i += 6) {
      curveTo(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
    }
    require(i + 1 < _sp, "has a glyph program that takes more operands than it pushed");
    lineTo(s[i], s[i + 1]);
  }

  void linesThenCurve() {
    const auto& s = _stack;
    need(8);
    int i = 0;
    // The loop draws lines while 6 operands still remain for the curve: with 8 operands, it draws
    // one line from s[0], s[1] and then a curve from s[2..7].
    for (; i + 1 < _sp - 6; i += 2) {
      lineTo(s[i], s[i + 1]);
    }
    require(i + 5 < _sp, "has a glyph program that takes more operands than it pushed");
    curveTo(s[i], s[i + 1], s[i + 2], s[i + 3], s[i + 4], s[i + 5]);
  }

  void straightCurves(bool horizontal) {
    const auto& s = _stack;
    int i = 0;
    float across = 0;
    // An odd count puts the first operand across the first curve only, as its dy1 for hhcurveto or
    // its dx1 for vvcurveto.
    if (_sp & 1) {
      across = s[i++];
    }
    for (; i + 3 < _sp; i += 4) {
      if (horizontal) {
        curveTo(s[i], across, s[i + 1], s[i + 2], s[i + 3], 0);
      } else {
        curveTo(across, s[i], s[i + 1], s[i + 2], 0, s[i + 3]);
      }
      across = 0;
    }
  }

  void flex(std::uint8_t op) {
    const auto& s = _stack;
    switch (op) {
      case 0x22:  // hflex
        need(7);
        curveTo(s[0], 0, s[1], s[2], s[3], 0);
        // -s[2] brings the second curve back to the starting height.
        curveTo(s[4], 0, s[5], -s[2], s[6], 0);
        return;
      case 0x23:  // flex
        need(13);
        curveTo(s[0], s[1], s[2], s[3], s[4], s[5]);
        curveTo(s[6], s[7], s[8], s[9], s[10], s[11]);
        return;
      case 0x24:  // hflex1
        need(9);
        curveTo(s[0], s[1], s[2], s[3], s[4], 0);
        // The last dy sums the other dy values negated, so the flex ends at the height it started
        // from.
        curveTo(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
        return;
      case 0x25: {  // flex1
        need(11);
        const float dx = s[0] + s[2] + s[4] + s[6] + s[8];
        const float dy = s[1] + s[3] + s[5] + s[7] + s[9];
        const bool wide = std::fabs(dx) > std::fabs(dy);
        curveTo(s[0], s[1], s[2], s[3], s[4], s[5]);
        // When the flex runs wider than high, s[10] is the last dx and y returns to its start;
        // otherwise s[10] is the last dy and x returns to its start.
        curveTo(s[6], s[7], s[8], s[9], wide ? s[10] : -dx, wide ? -dy : s[10]);
        return;
      }
      default:
        require(false, "has a glyph program with an operator the reader does not know");
    }
  }

  void moveTo(float dx, float dy) {
    closeShape();
    _firstX = _x = _x + dx;
    _firstY = _y = _y + dy;
    vertex({_x, _y});
  }

  void lineTo(float dx, float dy) {
    _x += dx;
    _y += dy;
    vertex({_x, _y});
  }

  void curveTo(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3) {
    const float cx1 = _x + dx1;
    const float cy1 = _y + dy1;
    const float cx2 = cx1 + dx2;
    const float cy2 = cy1 + dy2;
    _x = cx2 + dx3;
    _y = cy2 + dy3;
    vertex({_x, _y, cx1, cy1, cx2, cy2});
  }

  void closeShape() {
    // A shape that already ends at its start adds no closing point.
    if (_firstX != _x || _firstY != _y) {
      vertex({_firstX, _firstY});
    }
  }

  void vertex(std::initializer_list<float> coordinates) {
    // Each point counts once, but all of its coordinates, control points included, must lie within
    // kFarthestCoordinate.
    require(++_vertices <= kMostOutlineVertices, "has a glyph with too many outline points");
    for (const float coordinate : coordinates) {
      require(std::fabs(coordinate) <= kFarthestCoordinate,
              "has a glyph outline outside 16-bit coordinates");
    }
  }

  const CffOutlines& _outlines;
  std::uint32_t _glyph;
  FontFileSpan _charstring;
  std::uint64_t& _fontSteps;
  const CffIndex* _localSubrs;
  bool _localSubrsChosen = false;

  std::array<float, kStackDepth> _stack{};
  int _sp = 0;
  std::array<Program, kDeepestSubroutineCall> _callers{};
  int _callDepth = 0;
  // The header lasts until the first moveto or mask, and only stems pushed within it count toward
  // an implicit vstem.
  bool _inHeader = true;
  long long _maskBits = 0;
  std::uint32_t _steps = 0;

  float _x = 0;
  float _y = 0;
  float _firstX = 0;
  float _firstY = 0;
  std::uint32_t _vertices = 0;
};

}  // namespace

void checkCharstrings(const CffOutlines& outlines, std::uint32_t glyphCount) {
  std::uint64_t fontSteps = 0;
  for (std::uint32_t glyph = 0; glyph < glyphCount; ++glyph) {
    CharstringRun(outlines, glyph, fontSteps).run();
  }
}

}  // namespace toolkit
