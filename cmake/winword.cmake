# The embedded Word for Windows (included by cmake/windows.cmake):
# - k7word_sim_channel: the client side of the Word's side channel (sim controls without COM)
#   and another program's windows beside Word's, for the host tool; it needs the portable automation layer of k7platform_win beside it;
# - WINWORD.EXE: the embedded Word as a COM local server (src/platform/win32/word), on the Word's
#   own sources and the document layer for Windows (k7word_documents), once that library is there;
# - word_window_check: the test program of the Word's window system on user32.
set(K72058_WIN32 ${CMAKE_SOURCE_DIR}/src/platform/win32)

add_library(k7word_sim_channel STATIC ${K72058_WIN32}/sim/word_sim_channel.cpp
                                      ${K72058_WIN32}/sim/other_program.cpp)
target_include_directories(k7word_sim_channel PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(k7word_sim_channel PUBLIC user32 advapi32)

# What the Word takes from the machine: the machine's services, its scratch folders, its window
# system on user32.
add_library(k7word_machine_win OBJECT ${CMAKE_SOURCE_DIR}/src/platform/machine/machine.cpp
            ${K72058_WIN32}/machine/scratch_folders.cpp
            ${K72058_WIN32}/word/window_system.cpp)
target_include_directories(k7word_machine_win PRIVATE ${CMAKE_SOURCE_DIR}/src)

add_executable(word_window_check ${CMAKE_SOURCE_DIR}/tests/windows/word_window_check.cpp
               $<TARGET_OBJECTS:k7word_machine_win> $<TARGET_OBJECTS:k7platform_win>)
target_include_directories(word_window_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(word_window_check PRIVATE ${K72058_STATIC_RUNTIME})
target_link_libraries(word_window_check PRIVATE k7word_sim_channel ${K72058_WIN_LIBS})

if(TARGET k7word_documents)
  file(GLOB_RECURSE K72058_WORD_APP_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/platform/word/app/*.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/word/objects/*.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/word/sim/*.cpp)
  add_executable(WINWORD ${K72058_WIN32}/word/word_server.cpp ${K72058_WIN32}/word/registration.cpp
                 ${K72058_WIN32}/word/channel_server.cpp ${K72058_WORD_APP_SOURCES}
                 $<TARGET_OBJECTS:k7word_machine_win>)
  set_target_properties(WINWORD PROPERTIES OUTPUT_NAME WINWORD SUFFIX .EXE)
  target_include_directories(WINWORD PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_options(WINWORD PRIVATE ${K72058_STATIC_RUNTIME} -mwindows)
  target_link_libraries(WINWORD PRIVATE k7word_sim_channel k7word_documents ${K72058_WIN_LIBS}
                        shell32)
endif()

# A client of the Word server for the tests: automation through IDispatch, the side channel.
add_executable(word_client_check ${CMAKE_SOURCE_DIR}/tests/windows/word_client_check.cpp
               $<TARGET_OBJECTS:k7platform_win>)
target_include_directories(word_client_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_options(word_client_check PRIVATE ${K72058_STATIC_RUNTIME})
target_link_libraries(word_client_check PRIVATE k7word_sim_channel ${K72058_WIN_LIBS})
