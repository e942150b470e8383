#pragma once

namespace toolkit {

// Whether a box cuts off what its children paint outside it.
enum class Clip { none, hardEdge };

}  // namespace toolkit
