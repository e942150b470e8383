/*
 * Declares the element for a parent-data description, which applies its data to the nearest render
 * objects below it.
 */
#pragma once

#include "toolkit/widgets/framework/proxy_element.h"

namespace toolkit {

class ParentDataElement final : public ProxyElement {
 public:
  void applyParentData(RenderBox& renderObject) const;

 protected:
  void updated(const ProxyWidget& oldWidget) override;
};

}  // namespace toolkit
