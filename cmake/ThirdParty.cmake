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

# The Unicode Character Database of Debian's unicode-data package: the grapheme tables are
# generated from it and the conformance tests read it.
set(PIMLET_UNICODE_DATA_DIR /usr/share/unicode CACHE PATH "The Unicode Character Database")
foreach(file auxiliary/GraphemeBreakProperty.txt auxiliary/GraphemeBreakTest.txt
             emoji/emoji-data.txt)
  if(NOT EXISTS ${PIMLET_UNICODE_DATA_DIR}/${file})
    message(FATAL_ERROR "${PIMLET_UNICODE_DATA_DIR}/${file} is missing; run scripts/setup.sh")
  endif()
endforeach()
