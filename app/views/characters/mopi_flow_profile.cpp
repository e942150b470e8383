/*
 * Defines two profile parts that several characters' profiles can share: an eating play of three
 * bites followed by a chewing state that plays "eating_chewing" once, and one set of walking and
 * running clip names.
 */
#include "app/views/characters/mopi_flow_profile.h"

#include "app/views/characters/mopi_flow_parts.h"

namespace app {

const EatingPlay kThreeBitesThenOneChew{
    .bites = 3, .chewingState = "eating_chewing", .chewing = playUntilLoops("eating_chewing", 1)};

const LocomotionClips kWalkingAndRunningClips{.walk = "walking",
                                              .walkBlink = "walking_blinking",
                                              .walkOffset = "walking_offset",
                                              .walkOffsetIntro = "walking_offset_intro",
                                              .walkBlinkOffset = "walking_blinking_offset",
                                              .walkLeft = "walking_left",
                                              .run = "running",
                                              .runOffset = "running_offset"};

}  // namespace app
