/*
 * Specialises Align to always centre, forwarding only a key and a child and leaving both size
 * factors unset.
 */
#pragma once

#include "toolkit/widgets/align.h"

namespace toolkit {

// Centres its child.
class Center final : public Align {
 public:
  struct Options {
    KeyRef key;
    WidgetRef child;
  };
  explicit Center(Options options)
      : Align({.key = std::move(options.key),
               .alignment = Alignment::center,
               .child = std::move(options.child)}) {}
  static WidgetRef make(Options options) {
    return std::make_shared<const Center>(std::move(options));
  }
};

}  // namespace toolkit
