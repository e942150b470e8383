/*
 * Matches a new description to an existing element only when the exact dynamic types and the keys
 * are equal.
 */
#include "toolkit/widgets/framework/widget.h"

#include <typeinfo>

namespace toolkit {

bool Widget::canUpdate(const Widget& oldWidget, const Widget& newWidget) {
  return typeid(oldWidget) == typeid(newWidget) && keysEqual(oldWidget.key(), newWidget.key());
}

}  // namespace toolkit
