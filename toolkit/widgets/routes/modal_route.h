#pragma once

#include <memory>

namespace toolkit {

class BuildContext;

// A screen of the application that its views can find above them.
class ModalRoute {
 public:
  virtual ~ModalRoute() = default;
  ModalRoute(const ModalRoute&) = delete;
  ModalRoute& operator=(const ModalRoute&) = delete;

  // The route enclosing `context`, or none; `context` depends on it.
  static std::shared_ptr<ModalRoute> of(BuildContext& context);

 protected:
  ModalRoute() = default;
};

}  // namespace toolkit
