# Header-only packages live in /usr/include. The cross compiler must never see /usr/include itself
# (it would pull in Linux headers), so just their folders are exposed through a build-local copy.
set(PIMLET_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
foreach(package stb nlohmann)
  if(NOT EXISTS /usr/include/${package})
    message(FATAL_ERROR "/usr/include/${package} is missing; run scripts/setup.sh")
  endif()
  file(COPY /usr/include/${package} DESTINATION ${PIMLET_THIRD_PARTY_INCLUDE})
endforeach()

add_library(pimlet_third_party INTERFACE)
target_include_directories(pimlet_third_party SYSTEM INTERFACE ${PIMLET_THIRD_PARTY_INCLUDE})
