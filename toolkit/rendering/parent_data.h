#pragma once

namespace toolkit {

// What a parent keeps on each child for its layout (a stack's positioning, say). The child's
// offset inside its parent is kept by the child itself.
class ParentData {
 public:
  virtual ~ParentData() = default;
};

}  // namespace toolkit
