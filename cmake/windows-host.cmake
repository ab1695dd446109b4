# The host tool for Windows, k72058.exe: the cli's sources, where a file X_win.cpp takes the place
# of X.cpp (the Windows side of the host's set-up: COM's apartment, the registration of the
# library and of the Word server beside the tool, Ctrl-C), on the Windows side of the platform
# layer (with its scratch folders). It reaches the component and Word through the system's COM only.
file(GLOB_RECURSE K72058_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/cli/*.cpp)
list(FILTER K72058_TOOL_SOURCES EXCLUDE REGEX "/src/cli/main\\.cpp$")
foreach(win ${K72058_TOOL_SOURCES})
  if(win MATCHES "_win\\.cpp$")
    string(REGEX REPLACE "_win\\.cpp$" ".cpp" replaced ${win})
    list(REMOVE_ITEM K72058_TOOL_SOURCES ${replaced})
  endif()
endforeach()

# The header-only libraries the tool uses (JSON, the command line), taken from the build
# machine's include folder alone, not with the rest of it.
set(K72058_TOOL_INCLUDE ${CMAKE_BINARY_DIR}/include/tool)
file(MAKE_DIRECTORY ${K72058_TOOL_INCLUDE})
foreach(lib nlohmann CLI)
  if(NOT EXISTS ${K72058_TOOL_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${K72058_TOOL_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

# What the tool takes beside the platform: the type library it prints (`typelib`) from the
# contract, and the names of Word's constants its script language knows.
add_library(k72058_tool_platform OBJECT
            ${CMAKE_SOURCE_DIR}/src/contract/type_library.cpp
            ${CMAKE_SOURCE_DIR}/src/contract/question_ids.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/automation/type_info_format.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/word/constants/word_constants.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/win32/machine/scratch_folders.cpp)
target_include_directories(k72058_tool_platform PRIVATE ${CMAKE_SOURCE_DIR}/src
                           ${K72058_TOOL_INCLUDE})

add_executable(k72058 ${K72058_TOOL_SOURCES} $<TARGET_OBJECTS:k72058_tool_platform>
               $<TARGET_OBJECTS:k7platform_win>)
target_include_directories(k72058 PRIVATE ${CMAKE_SOURCE_DIR}/src ${K72058_TOOL_INCLUDE})
target_compile_definitions(k72058 PRIVATE K72058_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# The command line arrives as UTF-16 (wmain), as the system keeps it.
target_link_options(k72058 PRIVATE ${K72058_STATIC_RUNTIME} -municode)
target_link_libraries(k72058 PRIVATE k7word_sim_channel ${K72058_WIN_LIBS} shell32)
