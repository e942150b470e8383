#pragma once

#include <vector>

#include "engine/engine.h"
#include "host/engine_project.h"

namespace host {

// The engine interface's form of a project. It points into the project it was made from, which
// must outlive it.
class EngineProjectDescriptor {
 public:
  explicit EngineProjectDescriptor(const EngineProject& project);
  EngineProjectDescriptor(const EngineProjectDescriptor&) = delete;
  EngineProjectDescriptor& operator=(const EngineProjectDescriptor&) = delete;

  const PimletEngineProject* Get() const { return &descriptor; }

 private:
  std::vector<const char*> argument_pointers;
  PimletEngineProject descriptor{};
};

}  // namespace host
