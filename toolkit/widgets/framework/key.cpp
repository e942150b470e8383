/*
 * Compares optional keys: two absent are equal, one absent is not, otherwise identity or `equals`.
 */
#include "toolkit/widgets/framework/key.h"

namespace toolkit {

bool keysEqual(const KeyRef& a, const KeyRef& b) {
  if (!a || !b) {
    return !a && !b;
  }
  return a == b || a->equals(*b);
}

}  // namespace toolkit
