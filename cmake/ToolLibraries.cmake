# The libraries of the tree that the host tools link as well as the main build, each defined once
# here: the main build includes this file before its host tools, and the host tools' build of
# their own (tools/CMakeLists.txt, when the main build cross compiles) includes it too.
include_guard(GLOBAL)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH pimlet_tool_libraries_root)

# A static library of the tree's sources, included as from the tree's root. In the main build its
# sources are compiled with the project's settings (warnings, sanitizers) like every other library.
function(pimlet_tool_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${pimlet_tool_libraries_root})
  if(TARGET pimlet_settings)
    target_link_libraries(${name} PRIVATE pimlet_settings)
  endif()
endfunction()

# PNG encoding (stb_image_write), for the toolkit, the tests and the asset generator.
pimlet_tool_library(toolkit_rgba_png_encoder
                    ${pimlet_tool_libraries_root}/toolkit/painting/rgba_png_encoder.cpp)
# stb's headers: the main build's third-party folder, or the system's in a build of its own.
if(PIMLET_THIRD_PARTY_INCLUDE)
  target_include_directories(toolkit_rgba_png_encoder SYSTEM PRIVATE ${PIMLET_THIRD_PARTY_INCLUDE})
endif()

# The characters' data, which the app animates with and the asset generator draws from: the clip
# types, the notation the clip tables are written in, each character's clip rows, the colour
# variants and the sheet table (app/views/characters/character_sheets.txt).
#
# The sheet table is read here: the asset build takes from it the files the generator writes
# (PIMLET_SHEET_FOLDERS, and PIMLET_CHARACTERS for the contact sheets), and the library gets a
# source made from it.
set(PIMLET_CHARACTER_SHEET_TABLE
    ${pimlet_tool_libraries_root}/app/views/characters/character_sheets.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PIMLET_CHARACTER_SHEET_TABLE})
file(STRINGS ${PIMLET_CHARACTER_SHEET_TABLE} sheet_lines REGEX "^[^#]")
set(PIMLET_SHEET_FOLDERS)
set(PIMLET_CHARACTERS)
set(PIMLET_CHARACTER_SHEET_ROWS)
foreach(line IN LISTS sheet_lines)
  string(REGEX MATCHALL "[^ \t]+" fields "${line}")
  list(LENGTH fields field_count)
  if(field_count EQUAL 0)
    continue()
  elseif(NOT field_count EQUAL 3)
    message(FATAL_ERROR "${PIMLET_CHARACTER_SHEET_TABLE}: \"${line}\" is not a character, its "
                        "colours and a folder")
  endif()
  list(GET fields 0 character)
  list(GET fields 1 colours)
  list(GET fields 2 folder)
  if(colours STREQUAL "negative")
    set(colours "SheetColours::negative, CharacterVariant::defaultt")
  else()
    set(colours "SheetColours::variant, CharacterVariant::${colours}")
  endif()
  string(APPEND PIMLET_CHARACTER_SHEET_ROWS "    {\"${character}\", ${colours}, \"${folder}\"},\n")
  list(APPEND PIMLET_SHEET_FOLDERS ${folder})
  if(NOT character IN_LIST PIMLET_CHARACTERS)
    list(APPEND PIMLET_CHARACTERS ${character})
  endif()
endforeach()
set(character_sheets_source ${CMAKE_BINARY_DIR}/generated/character_sheets.cpp)
configure_file(${pimlet_tool_libraries_root}/app/views/characters/character_sheets.cpp.in
               ${character_sheets_source} @ONLY)

set(PIMLET_CHARACTER_DATA_SOURCES)
foreach(source core/animations/sprite_clip.cpp models/character_variant.cpp
               views/characters/clip_notation.cpp views/characters/rimola_clip_rows.cpp
               views/characters/oblin_clip_rows.cpp views/characters/fusto_clip_rows.cpp)
  list(APPEND PIMLET_CHARACTER_DATA_SOURCES ${pimlet_tool_libraries_root}/app/${source})
endforeach()
pimlet_tool_library(character_data ${PIMLET_CHARACTER_DATA_SOURCES} ${character_sheets_source})
