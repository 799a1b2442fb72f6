# The rich-text editor and its RTF reader and writer. The reader's sources are listed on
# their own so the fuzz targets can build them with the fuzzer's instrumentation.
set(TAMSEL_RTF_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RtfCodePages.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfCodePages.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfTokenizer.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfTokenizer.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfKeywords.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfKeywords.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfDocumentBuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfDocumentBuilder.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfReader.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfReader.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfWriter.cpp ${CMAKE_CURRENT_LIST_DIR}/RtfWriter.h
  ${CMAKE_CURRENT_LIST_DIR}/RtfUnits.h
)
set(TAMSEL_RICHTEXT_SOURCES
  ${TAMSEL_RTF_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/RichEdit.cpp ${CMAKE_CURRENT_LIST_DIR}/RichEdit.h
)
