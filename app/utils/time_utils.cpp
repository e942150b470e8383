/*
 * Forwards the free `getMopiTime` to the one TimeOffsetService, whose reference is bound once on
 * the first call.
 */
#include "app/utils/time_utils.h"

#include "app/services/time_offset_service.h"

namespace app {
namespace {

TimeOffsetService& _timeOffsetRepository() {
  static TimeOffsetService& repository = TimeOffsetService::getInstance();
  return repository;
}

}  // namespace

toolkit::WallClockReading getMopiTime() {
  return _timeOffsetRepository().getMopiTime();
}

}  // namespace app
