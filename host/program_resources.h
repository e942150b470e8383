#pragma once

// Identifiers shared by the program's resource script and its code.
#define PIMLET_PROGRAM_ICON_ID 101

#ifdef __cplusplus
namespace host {
inline constexpr int kProgramIconId = PIMLET_PROGRAM_ICON_ID;
}  // namespace host
#endif
