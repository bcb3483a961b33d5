# What a Windows build adds to the programs: the libraries' DLLs beside
# them in bin/, where Windows looks first (from SKYFALL_WINDOWS_DEPS, which
# scripts/windows-deps.sh fills); an icon and version information in each;
# and the game as a GUI program, which opens no console window.
enable_language(RC)
set(SKYFALL_WINDOWS_DEPS "" CACHE PATH "The prefix holding the Windows build's libraries")
if(SKYFALL_WINDOWS_DEPS)
  file(GLOB SKYFALL_WINDOWS_DLLS ${SKYFALL_WINDOWS_DEPS}/bin/*.dll)
  file(COPY ${SKYFALL_WINDOWS_DLLS} DESTINATION ${BIN_DIR})
endif()

# The artwork's icon at the sizes Explorer asks for (ImageMagick).
find_program(CONVERT convert REQUIRED)
set(windows_icon ${CMAKE_BINARY_DIR}/skyfall.ico)
add_custom_command(OUTPUT ${windows_icon}
  COMMAND ${CONVERT} ${ART_DIR}/icon-512.png -define icon:auto-resize=256,64,48,32,16 ${windows_icon}
  DEPENDS skyfall_artwork)
add_custom_target(skyfall_windows_icon DEPENDS ${windows_icon})

function(skyfall_windows_program target description)
  get_target_property(name ${target} OUTPUT_NAME)
  set(icon ${windows_icon})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${CMAKE_BINARY_DIR}/${name}.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/${name}.rc)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/${name}.rc APPEND PROPERTY OBJECT_DEPENDS ${windows_icon})
  add_dependencies(${target} skyfall_windows_icon)
endfunction()

if(TARGET skyfall_game_sim)
  skyfall_windows_program(skyfall_game_sim "Skyfall's scripted simulator")
endif()
if(TARGET skyfall_game)
  skyfall_windows_program(skyfall_game "Skyfall")
  set_target_properties(skyfall_game PROPERTIES WIN32_EXECUTABLE ON)
endif()
