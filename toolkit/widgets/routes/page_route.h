#pragma once

#include "toolkit/widgets/routes/modal_route.h"

namespace toolkit {

// A route that fills the view with one page.
class PageRoute final : public ModalRoute {
 public:
  PageRoute() = default;
};

}  // namespace toolkit
