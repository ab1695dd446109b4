# The embedded Word's document layer for Windows (its model, its file formats, its constants and
# errors), as a static library for the programs built on it: k7word_documents. The libraries it
# rests on are cross-built from Debian's sources by scripts/windows-deps.sh into
# build-win-deps/<processor>/ (libzip, pugixml), zlib is Debian's libz-mingw-w64-dev; the system
# gives the rest (bcrypt for the cryptography, ole32's structured storage for compound files,
# kernel32 for files and processes).
set(K72058_WIN_DEPS "${CMAKE_SOURCE_DIR}/build-win-deps/${CMAKE_SYSTEM_PROCESSOR}" CACHE PATH
    "Where scripts/windows-deps.sh installed libzip and pugixml for this processor")
if(NOT EXISTS ${K72058_WIN_DEPS}/lib/libzip.a OR NOT EXISTS ${K72058_WIN_DEPS}/lib/libpugixml.a)
  message(FATAL_ERROR "No libzip or pugixml in ${K72058_WIN_DEPS}: run "
                      "scripts/windows-deps.sh ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(K72058_MINGW_ROOT /usr/${K72058_MINGW_TRIPLET})
if(NOT EXISTS ${K72058_MINGW_ROOT}/lib/libz.a)
  message(FATAL_ERROR "No zlib for ${K72058_MINGW_TRIPLET}: install libz-mingw-w64-dev")
endif()

add_library(k7win_zlib STATIC IMPORTED)
set_target_properties(k7win_zlib PROPERTIES IMPORTED_LOCATION ${K72058_MINGW_ROOT}/lib/libz.a)
add_library(k7win_libzip STATIC IMPORTED)
set_target_properties(k7win_libzip PROPERTIES
  IMPORTED_LOCATION ${K72058_WIN_DEPS}/lib/libzip.a
  INTERFACE_INCLUDE_DIRECTORIES ${K72058_WIN_DEPS}/include
  INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC  # linked in, not imported from a DLL
  INTERFACE_LINK_LIBRARIES "k7win_zlib;advapi32")
add_library(k7win_pugixml STATIC IMPORTED)
set_target_properties(k7win_pugixml PROPERTIES
  IMPORTED_LOCATION ${K72058_WIN_DEPS}/lib/libpugixml.a
  INTERFACE_INCLUDE_DIRECTORIES ${K72058_WIN_DEPS}/include)

# nlohmann/json is a header library: the build machine's copy, alone in an include tree of its own
# (the machine's /usr/include is not a Windows include folder).
find_path(K72058_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT K72058_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "No nlohmann/json.hpp: install nlohmann-json3-dev")
endif()
set(K72058_WIN_JSON_INCLUDE ${CMAKE_BINARY_DIR}/include/json)
file(MAKE_DIRECTORY ${K72058_WIN_JSON_INCLUDE})
if(NOT EXISTS ${K72058_WIN_JSON_INCLUDE}/nlohmann)
  file(CREATE_LINK ${K72058_NLOHMANN_INCLUDE}/nlohmann ${K72058_WIN_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()

set(K72058_WORD ${CMAKE_SOURCE_DIR}/src/platform/word)
file(GLOB_RECURSE K72058_WORD_DOCUMENT_SOURCES CONFIGURE_DEPENDS
     ${K72058_WORD}/model/*.cpp ${K72058_WORD}/format/*.cpp)
# The system's side of what Linux takes from libraries and POSIX: src/platform/win32/word/ holds,
# under the same names, the files that take the place of crypto/crypto.cpp (OpenSSL),
# files/*.cpp (POSIX) and format/compound_storage.cpp (libgsf).
file(GLOB_RECURSE K72058_WORD_WIN32_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/win32/word/crypto/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/win32/word/files/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/win32/word/format/*.cpp)
list(FILTER K72058_WORD_DOCUMENT_SOURCES EXCLUDE REGEX "/format/compound_storage\\.cpp$")
list(APPEND K72058_WORD_DOCUMENT_SOURCES ${K72058_WORD_WIN32_SOURCES}
     ${K72058_WORD}/constants/word_constants.cpp ${K72058_WORD}/word_errors.cpp
     ${K72058_WORD}/open_document.cpp)
# A source holding a static registrar (a part codec registering itself) would be left out of a
# program by the linker, which takes from an archive only the objects something refers to: those
# go into every program that links the library, as objects of their own.
set(K72058_WORD_REGISTRARS)
foreach(source ${K72058_WORD_DOCUMENT_SOURCES})
  file(STRINGS ${source} registrar REGEX "registerPartCodec\\(PartCodec")
  if(registrar)
    list(APPEND K72058_WORD_REGISTRARS ${source})
  endif()
endforeach()
list(REMOVE_ITEM K72058_WORD_DOCUMENT_SOURCES ${K72058_WORD_REGISTRARS})
add_library(k7word_registrars OBJECT ${K72058_WORD_REGISTRARS})
target_include_directories(k7word_registrars PRIVATE ${CMAKE_SOURCE_DIR}/src
                           ${K72058_WIN_JSON_INCLUDE})
target_link_libraries(k7word_registrars PRIVATE k7win_libzip k7win_pugixml)

add_library(k7word_documents STATIC ${K72058_WORD_DOCUMENT_SOURCES})
target_include_directories(k7word_documents PUBLIC ${CMAKE_SOURCE_DIR}/src
                           ${K72058_WIN_JSON_INCLUDE})
target_link_libraries(k7word_documents PUBLIC k7platform_win k7win_libzip k7win_pugixml
                      ole32 oleaut32 uuid bcrypt)
target_sources(k7word_documents INTERFACE $<TARGET_OBJECTS:k7word_registrars>)

# The document layer from the command line, which scripts/test-windows.sh compares with the Linux
# build's.
add_executable(document_check ${CMAKE_SOURCE_DIR}/tests/windows/document_check.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/machine/machine.cpp)
target_link_options(document_check PRIVATE ${K72058_STATIC_RUNTIME})
target_link_libraries(document_check PRIVATE k7word_documents)
