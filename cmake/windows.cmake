# The Windows build (mingw-w64, see cmake/toolchain-*.cmake and scripts/build-windows.sh):
# K72058.dll from the component's sources, on the Windows side of the platform layer (ole32 and
# oleaut32, user32, imagehlp, kernel32), with its type library as TYPELIB resource, a version
# resource and the four exports of an in-process server. Linked statically: nothing of the
# compiler's run time is needed beside it.
enable_language(RC)

set(K72058_IDL "" CACHE FILEPATH "The type library's IDL, as `k72058 typelib --idl` writes it")
if(NOT K72058_IDL)
  message(FATAL_ERROR "K72058_IDL names the IDL of the type library (scripts/build-windows.sh "
                      "writes it with the host tool)")
endif()
if(NOT K72058_WIDL)
  set(K72058_WIDL widl)
endif()

# The type library, compiled by widl.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/K72058.tlb
                   COMMAND ${K72058_WIDL} -t -o ${CMAKE_BINARY_DIR}/K72058.tlb ${K72058_IDL}
                   DEPENDS ${K72058_IDL}
                   COMMENT "widl: the type library of K72058.dll")
add_custom_target(k72058_tlb DEPENDS ${CMAKE_BINARY_DIR}/K72058.tlb)

# What the component uses of the platform: the portable parts of the automation layer and the
# Windows side.
set(K72058_WIN_PLATFORM_SOURCES
    automation/alloc_bstr.cpp automation/create_object.cpp automation/dispatch.cpp
    automation/error.cpp automation/guid.cpp automation/late.cpp automation/record_info.cpp
    automation/type_info.cpp automation/variant.cpp unicode/ascii.cpp)
list(TRANSFORM K72058_WIN_PLATFORM_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/platform/)
file(GLOB K72058_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
add_library(k7platform_win OBJECT ${K72058_WIN_PLATFORM_SOURCES} ${K72058_WIN32_SOURCES})
target_include_directories(k7platform_win PRIVATE ${CMAKE_SOURCE_DIR}/src)

# The component's sources: FLOORS_SOURCES and COMPONENT_SOURCES (CMakeLists.txt).
add_library(k72058_floors OBJECT ${FLOORS_SOURCES})
target_include_directories(k72058_floors PRIVATE ${K72058_FLOORS_INCLUDE})

add_library(k72058_component OBJECT ${COMPONENT_SOURCES})
target_include_directories(k72058_component PRIVATE ${K72058_COMPONENT_INCLUDE})

set(K72058_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(K72058_WIN_LIBS ole32 oleaut32 uuid user32 imagehlp advapi32)

set(EXPORTS ${CMAKE_SOURCE_DIR}/src/host/exports)
add_library(K72058 SHARED ${EXPORTS}/dll_exports_win.cpp ${EXPORTS}/module_path_win.cpp
            ${EXPORTS}/K72058.def ${EXPORTS}/K72058.rc
            $<TARGET_OBJECTS:k72058_component> $<TARGET_OBJECTS:k72058_floors>
            $<TARGET_OBJECTS:k7platform_win>)
add_dependencies(K72058 k72058_tlb)
set_target_properties(K72058 PROPERTIES PREFIX "" OUTPUT_NAME K72058)
target_include_directories(K72058 PRIVATE ${K72058_COMPONENT_INCLUDE})
# The resource compiler finds the compiled type library in the build tree.
set_property(SOURCE ${EXPORTS}/K72058.rc APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/K72058.tlb)
target_include_directories(K72058 PRIVATE ${CMAKE_BINARY_DIR})
target_link_options(K72058 PRIVATE ${K72058_STATIC_RUNTIME} -Wl,--enable-stdcall-fixup)
target_link_libraries(K72058 PRIVATE ${K72058_WIN_LIBS})

# The programs the tests under Wine run (scripts/test-windows.sh).
add_executable(typelib_check ${CMAKE_SOURCE_DIR}/tests/windows/typelib_check.cpp)
target_link_options(typelib_check PRIVATE ${K72058_STATIC_RUNTIME})
target_link_libraries(typelib_check PRIVATE ole32 oleaut32 uuid)
add_executable(case_map ${CMAKE_SOURCE_DIR}/tests/windows/case_map.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/win32/unicode.cpp)
target_include_directories(case_map PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(case_map PRIVATE ${K72058_STATIC_RUNTIME})
add_executable(platform_check ${CMAKE_SOURCE_DIR}/tests/windows/platform_check.cpp
               $<TARGET_OBJECTS:k7platform_win>)
target_include_directories(platform_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(platform_check PRIVATE ${K72058_STATIC_RUNTIME})
target_link_libraries(platform_check PRIVATE ${K72058_WIN_LIBS})
add_executable(vtable_host ${CMAKE_SOURCE_DIR}/tests/windows/vtable_host.cpp)
target_link_options(vtable_host PRIVATE ${K72058_STATIC_RUNTIME})
target_link_libraries(vtable_host PRIVATE ole32 oleaut32 uuid advapi32 version)

# The embedded Word's document layer (a static library for the programs built on it).
include(${CMAKE_SOURCE_DIR}/cmake/windows-word-documents.cmake)

# The embedded Word for Windows: its local server, its side channel.
include(${CMAKE_SOURCE_DIR}/cmake/winword.cmake)

# The host tool (cmake/windows-host.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/windows-host.cmake)
