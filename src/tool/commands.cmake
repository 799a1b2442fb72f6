target_sources(tamsel-tool PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ConvertCommand.cpp)
